/*
 * Describes nodes as chains of steps and builds them on demand. Each modifier returns a new Widget
 * whose last link points back to the earlier ones, and no node is touched until Node::Add runs the
 * chain. Steps run oldest first, so a later one overrides an earlier one that sets the same thing.
 * One Widget can be added many times, with a new node for each.
 */
#include "engine/ui/widget.h"

#include "engine/scene/canvas.h"
#include "engine/ui/graphic.h"

namespace Velmor {
namespace {

Widget Stacked(Axis axis, std::vector<Widget> children) {
    // The stack is added before the children and before the steps chained on later, such as Gap
    // and Pad, which set its fields.
    return Widget().Do([axis](Node& node) { node.AddComponent<Stack>(axis); }).Holding(std::move(children));
}

}  // namespace

Node& Node::Add(const Widget& widget) {
    auto node = std::make_unique<Node>();
    node->_hints.FitWidth = node->_hints.FitHeight = true;
    // The steps run, children included, while the node has no parent yet, so a step cannot rely on
    // what will lie above it.
    widget.ApplyTo(*node);
    return Add(std::move(node));
}

void Widget::ApplyTo(Node& node) const {
    Apply(_last.get(), node);
}

void Widget::Apply(const Link* link, Node& node) {
    if (!link) return;
    // Links point from newest to oldest, so the recursion goes to the far end first and acts on
    // the way back.
    Apply(link->Before.get(), node);
    link->Action(node);
}

Widget Widget::Do(Step step) const {
    Widget longer;
    // The old chain is shared and left as it was: two widgets made from the same row with
    // different gaps do not affect each other.
    longer._last = std::make_shared<Link>(Link{_last, std::move(step)});
    return longer;
}

Widget Widget::Named(std::string name) const {
    return Do([name = std::move(name)](Node& node) { node.SetName(name); });
}

Widget Widget::Holding(std::vector<Widget> children) const {
    return Do([children = std::move(children)](Node& node) {
        // Children are built here in the order given, and a second Holding on the same chain adds
        // its children after these.
        for (const Widget& child : children) node.Add(child);
    });
}

Widget Widget::Size(float width, float height) const {
    return Do([=](Node& node) { node.SetSize({width, height}); });
}

Widget Widget::Width(float width) const {
    return Do([=](Node& node) {
        // Only the width stops following the content; the height keeps its hint and its present
        // value.
        node.EditHints().FitWidth = false;
        node.SetSizeDelta({width, node.SizeDelta().Y});
    });
}

Widget Widget::Height(float height) const {
    return Do([=](Node& node) {
        node.EditHints().FitHeight = false;
        node.SetSizeDelta({node.SizeDelta().X, height});
    });
}

Widget Widget::MinSize(float width, float height) const {
    return Do([=](Node& node) { node.EditHints().MinSize = {width, height}; });
}

Widget Widget::MaxWidth(float width) const {
    return Do([=](Node& node) { node.EditHints().MaxWidth = width; });
}

Widget Widget::Grow(float share) const {
    return Do([=](Node& node) { node.EditHints().Grow = share; });
}

Widget Widget::At(Vec2 anchor, Vec2 offset, Vec2 pivot) const {
    return Do([=](Node& node) {
        node.EditHints().Ignore = true;
        node.SetAnchors(anchor, anchor);
        node.SetPivot(pivot);
        node.SetAnchoredPosition(offset);
    });
}

Widget Widget::Stretch(Margins margins) const {
    return Do([=](Node& node) { node.Stretch(margins); });
}

Widget Widget::DockTop(float inset, float side) const {
    // Y points up, so an inset from the top edge is negative and one from the bottom is positive.
    return Dock(1, -inset, side);
}

Widget Widget::DockBottom(float inset, float side) const {
    return Dock(0, inset, side);
}

Widget Widget::Dock(float edge, float y, float side) const {
    return At({0.5f, edge}, {0, y}).Do([=](Node& node) {
        // This must follow At, whose anchors are a single point, and spreads them over the whole
        // edge. The size delta counts from that span: in a parent 1000 wide, a side of 20 leaves
        // 960. A later Width would overwrite this inset.
        node.SetAnchors({0, edge}, {1, edge});
        node.SetSizeDelta({-2 * side, node.SizeDelta().Y});
    });
}

Widget Widget::Gap(float gap) const {
    return With<Stack>([=](Stack& stack) { stack.Gap = gap; });
}

Widget Widget::Pad(Margins padding) const {
    return With<Stack>([=](Stack& stack) { stack.Padding = padding; });
}

Widget Widget::Across(Align align) const {
    return With<Stack>([=](Stack& stack) { stack.Across = align; });
}

Widget Widget::Along(Align align) const {
    return With<Stack>([=](Stack& stack) { stack.Along = align; });
}

Widget Widget::Tint(Color color) const {
    return Do([=](Node& node) { Pick<Graphic>(node).SetColor(color); });
}

Widget Widget::Alpha(float alpha) const {
    return Do([=](Node& node) { node.SetAlpha(alpha); });
}

Widget Widget::Scaled(float scale) const {
    return Do([=](Node& node) { node.SetScale(scale); });
}

Widget Widget::Rotated(float degrees) const {
    return Do([=](Node& node) { node.SetRotation(degrees); });
}

Widget Widget::Inactive() const {
    // As this runs before the node joins its parent, the node is already inactive when it gets
    // there.
    return Do([](Node& node) { node.SetActive(false); });
}

Widget Widget::Clipped() const {
    return Do([](Node& node) { node.SetClips(true); });
}

Widget Widget::Pointer(PointerRole role) const {
    return Do([=](Node& node) { node.SetPointerRole(role); });
}

Widget Widget::Layer(int order) const {
    return With<Canvas>([=](Canvas& canvas) { canvas.Order = order; });
}

Widget Group(std::vector<Widget> children) {
    // No Stack is added, so the children keep the places that their own steps give them.
    return Widget().Holding(std::move(children));
}

Widget Row(std::vector<Widget> children) {
    return Stacked(Axis::Row, std::move(children));
}

Widget Column(std::vector<Widget> children) {
    return Stacked(Axis::Column, std::move(children));
}

Widget Pile(std::vector<Widget> children) {
    return Stacked(Axis::Pile, std::move(children));
}

Widget Space(float length) {
    return Widget().Size(length);
}

Widget Spring() {
    // An empty node that takes spare room in a stack: placed between two children of a row, it
    // pushes them apart.
    return Widget().Grow();
}

}  // namespace Velmor
