#pragma once

#include "base/object.h"
#include "engine/geometry.h"

namespace Velmor {

class Node;
class Painter;

/// A piece of behaviour on a `Node`, which owns it. The engine calls the methods below on the main thread, and logs
/// what they throw. Its coroutines and tweens go on while it is disabled, and end when it is destroyed.
class Component : public Object {
public:
    /// Not yet in the constructor.
    Node& GetNode() const { return *_node; }

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);

    /// Enabled, on a node that is active in the scene.
    bool IsRunning() const { return _running; }

protected:
    /// Once, when its node is first active in the scene, even if the component is disabled. Parents come before their
    /// children, and the whole template or scene has been built by then.
    virtual void Awake() {}
    virtual void OnEnable() {}

    /// Once, before its first `Update` and before it is first drawn.
    virtual void Start() {}

    /// Every frame while it runs. An override must not call this version, which takes the component off the list.
    virtual void Update() { _updates = false; }

    virtual void OnDisable() {}

    /// Only if `Awake` was called.
    virtual void OnDestroy() {}

    /// To running components. The first focus event follows the first scene's `Start` calls.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Node;
    friend class ComponentLoop;

    /// Makes the calls that are due after a change of the node's activity or of `Enabled`.
    void Refresh();
    void Retire();

    Node* _node = nullptr;
    bool _enabled = true;
    bool _awake = false;
    bool _running = false;
    bool _started = false;
    bool _updates = true;
    bool _listed = false;
};

/// A component that takes part in layout or drawing, while it is enabled.
class Element : public Component {
public:
    /// The size that the node needs for this element when it may be `maxWidth` wide.
    virtual Vec2 ContentSize(float /*maxWidth*/) { return {}; }

    /// Places the node's children within `rect`, the node's own rectangle.
    virtual void Arrange(const Rect& /*rect*/) {}

    /// Elements draw in the order they were added, and before the node's children.
    virtual void Draw(Painter& /*painter*/, const Rect& /*rect*/) {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// The engine's calls to all running components.
class ComponentLoop {
public:
    static void StartNew();
    static void Update();

    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    static void NotifyQuit();
};

}  // namespace Velmor
