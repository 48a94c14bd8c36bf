#pragma once

#include "engine/scene/component.h"

namespace Velmor {

/// Looks straight at the world from its node's position, which appears in the middle of the screen.
class Camera : public Component {
public:
    /// Half the height of what it sees, in world units.
    float OrthographicSize = 5;
    /// With this, the camera's position appears where this node is instead, and the whole view moves with it.
    Handle<Node> ScreenCenter;

    Transform ViewTransform() const;
    Vec2 WorldToScreen(Vec2 point) const { return ViewTransform().Apply(point); }
    Vec2 ScreenToWorld(Vec2 point) const { return ViewTransform().Inverse().Apply(point); }
};

/// Makes its node's descendants a layer of their own. Layers are drawn in rising `Order`, equal ones in the order of
/// the tree; whatever is under no canvas has order 0. While it is disabled its node lies in its parent's layer, in the
/// order of the tree, as if it had none: so a part of a screen can be lifted over something for a while.
///
/// With a camera, the layer is part of that camera's world. Put the node at the world's origin and scale it to make
/// its own units (say, those of the pictures) into world units.
class Canvas : public Component {
public:
    explicit Canvas(int order = 0) : Order(order) {}

    int Order;
    Handle<Camera> WorldCamera;

    Transform WorldToScreen() const { return WorldCamera ? WorldCamera->ViewTransform() : Transform{}; }
};

}  // namespace Velmor
