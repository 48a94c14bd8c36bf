/*
 * Flattens the tree into a list in drawing order. `Visit` walks one layer depth first, passing
 * screen transform, clip and alpha down, and puts each child with an enabled canvas aside as a
 * layer of its own. `BackToFront` visits those layers in turn and then joins their stretches of
 * `_nodes` by order.
 */
#include "engine/scene/scene_walk.h"

#include <numeric>

#include "engine/scene/canvas.h"
#include "engine/scene/node.h"

namespace Velmor {

const std::vector<PlacedNode>& SceneWalk::BackToFront(Node& root) {
    _nodes.clear();
    _starts.clear();
    _layers.assign({{0, &root, {nullptr, {}, SCREEN_RECT, SCREEN_RECT, 1, false}}});
    // Visiting a layer finds the layers within it, which in the order of the tree come next.
    for (std::size_t i = 0; i < _layers.size(); ++i) {
        // A copy, because `Visit` appends to `_layers` and may reallocate it.
        const Layer layer = _layers[i];
        _starts.push_back(_nodes.size());
        const std::size_t known = _layers.size();
        Visit(*layer.Root, layer.Parent);
        // Moves the layers just found to right behind this one: if visiting X in root, X, Y finds
        // X1, the list becomes root, X, X1, Y.
        std::rotate(_layers.begin() + i + 1, _layers.begin() + known, _layers.end());
    }
    _starts.push_back(_nodes.size());

    std::vector<std::size_t> order(_layers.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so layers of equal order keep the order of the tree. The root layer has order 0, and
    // a canvas with a negative order lies behind it.
    std::ranges::stable_sort(order, {}, [this](std::size_t i) { return _layers[i].Order; });
    _sorted.clear();
    for (const std::size_t i : order) {
        _sorted.insert(_sorted.end(), _nodes.begin() + _starts[i], _nodes.begin() + _starts[i + 1]);
    }
    return _sorted;
}

void SceneWalk::Visit(Node& node, const PlacedNode& parent) {
    const Vec2 size = node.SizeIn(parent.LocalRect.Size());
    PlacedNode placed{&node,
                      parent.ToScreen * node.ToParent(parent.LocalRect),
                      Rect{{}, size}.Moved(-size * node._pivot),
                      parent.Clip,
                      parent.Alpha * node._alpha,
                      parent.SeeThrough || node._pointerRole == PointerRole::SeeThrough};
    if (node._clips || node._culled) {
        const Rect bounds = placed.ToScreen.Bounds(placed.LocalRect);
        // Leaves out the descendants too, including any canvas among them.
        if (!bounds.Overlaps(placed.Clip)) return;
        if (node._clips) placed.Clip = placed.Clip.Intersection(bounds);
    }
    _nodes.push_back(placed);

    for (const auto& child : node._children) {
        if (!child->_active) continue;
        if (const Canvas* canvas = child->_canvas; canvas && canvas->Enabled()) {
            PlacedNode inLayer = placed;
            // The canvas may see the world differently, so the transform is rebuilt from world
            // space; clip, alpha and `SeeThrough` still come from the parent.
            inLayer.ToScreen = canvas->WorldToScreen() * node.ToWorld();
            _layers.push_back({canvas->Order, child.get(), inLayer});
        } else {
            Visit(*child, placed);
        }
    }
}

}  // namespace Velmor
