#pragma once

#include <vector>

#include "engine/geometry.h"

namespace Velmor {

class Node;

/// A node as it lies on the screen.
struct PlacedNode {
    Node* Target;
    Transform ToScreen;
    Rect LocalRect;
    /// The part of the screen that it may draw on.
    Rect Clip;
    float Alpha;
    bool SeeThrough;
};

/// Lists the active nodes from back to front, for drawing, hit tests and triggers.
class SceneWalk {
public:
    /// The list holds until the tree is changed or the next call.
    const std::vector<PlacedNode>& BackToFront(Node& root);

private:
    struct Layer {
        int Order;
        Node* Root;
        PlacedNode Parent;
    };

    void Visit(Node& node, const PlacedNode& parent);

    std::vector<PlacedNode> _nodes;
    std::vector<Layer> _layers;
    /// Where each layer's nodes begin in `_nodes`.
    std::vector<std::size_t> _starts;
    std::vector<PlacedNode> _sorted;
};

}  // namespace Velmor
