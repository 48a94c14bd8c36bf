/*
 * Works out where a node lies and how large it is. Positions and transforms are computed on demand
 * by walking up the parents, while sizes that depend on content or on a row or column are stored
 * in `_laidOutSize` by the last layout. Setters that affect layout mark the node and its ancestors
 * dirty, and `UpdateLayout` then runs `LayOut` from the root down, skipping clean branches whose
 * size is unchanged.
 */
#include "engine/scene/canvas.h"
#include "engine/scene/node.h"

namespace Velmor {
namespace {

Transform WorldToScreen(const Node& node) {
    const Canvas* canvas = node.FindAbove<Canvas>();
    return canvas ? canvas->WorldToScreen() : Transform{};
}

}  // namespace

void Node::SetAnchors(Vec2 min, Vec2 max) {
    if (min == _anchorMin && max == _anchorMax) return;
    _anchorMin = min;
    _anchorMax = max;
    InvalidateLayout();
}

void Node::SetPivot(Vec2 pivot) {
    _pivot = pivot;
    InvalidateLayout();
}

void Node::SetSizeDelta(Vec2 size) {
    if (size == _sizeDelta) return;
    _sizeDelta = size;
    InvalidateLayout();
}

void Node::SetSize(Vec2 size) {
    if (_hints.FitWidth || _hints.FitHeight) EditHints().FitWidth = _hints.FitHeight = false;
    SetSizeDelta(size);
}

void Node::SetCornerOffsets(Vec2 min, Vec2 max) {
    SetSizeDelta(max - min);
    // The position is the pivot's share of the way between the two offsets. Margins of 10 all
    // round give a size delta of -20 and, with a central pivot, a position of 0.
    _anchoredPosition = Rect{min, max}.At(_pivot);
}

void Node::Stretch(const Margins& margins) {
    EditHints().Ignore = true;
    SetAnchors(Anchor::BottomLeft, Anchor::TopRight);
    SetCornerOffsets({margins.Left, margins.Bottom}, {-margins.Right, -margins.Top});
}

Vec2 Node::Size() const {
    return SizeIn(ParentRect().Size());
}

Rect Node::LocalRect() const {
    const Vec2 size = Size();
    return Rect{{}, size}.Moved(-size * _pivot);
}

Vec2 Node::LocalPosition() const {
    return AnchorIn(ParentRect()) + _anchoredPosition;
}

void Node::SetLocalPosition(Vec2 position) {
    _anchoredPosition = position - AnchorIn(ParentRect());
}

Transform Node::ToWorld() const {
    const Transform toParent = ToParent(ParentRect());
    return _parent ? _parent->ToWorld() * toParent : toParent;
}

void Node::SetPosition(Vec2 position) {
    // `ToParent` adds the offset again, so it is taken off here for the node to end up at
    // `position`.
    SetLocalPosition((_parent ? _parent->ToWorld().Inverse().Apply(position) : position) - _offset);
}

Transform Node::ToScreen() const {
    return WorldToScreen(*this) * ToWorld();
}

void Node::SetScreenPosition(Vec2 position) {
    SetPosition(WorldToScreen(*this).Inverse().Apply(position));
}

Rect Node::ParentRect() const {
    return _parent ? _parent->LocalRect() : SCREEN_RECT;
}

Vec2 Node::SizeIn(Vec2 parentSize) const {
    // A size given by a row or column wins over anchors and fitting. Otherwise anchors from 0 to 1
    // in a parent 400 wide, with a delta of -20, give 380.
    if (_sizedByParent && !_hints.Ignore) return _laidOutSize;
    const Vec2 span = _anchorMax - _anchorMin;
    const Vec2 size = parentSize * span + _sizeDelta;
    return {_hints.FitWidth && span.X == 0 ? _laidOutSize.X : size.X,
            _hints.FitHeight && span.Y == 0 ? _laidOutSize.Y : size.Y};
}

Vec2 Node::AnchorIn(const Rect& parentRect) const {
    return parentRect.At(Rect{_anchorMin, _anchorMax}.At(_pivot));
}

Transform Node::ToParent(const Rect& parentRect) const {
    // Spin only narrows the node: 60 degrees halve its width, 90 leave none, and beyond that the
    // negative cosine mirrors it.
    const float turned = _spin == 0 ? 1 : std::cos(_spin * RADIANS_PER_DEGREE);
    return Transform::From(AnchorIn(parentRect) + _anchoredPosition + _offset, _rotation, _scale * Vec2{turned, 1});
}

LayoutHints& Node::EditHints() {
    InvalidateLayout();
    return _hints;
}

void Node::InvalidateLayout() {
    // Goes on past nodes that are already dirty: `LayOut` skips inactive children, so a dirty one
    // can sit below a clean parent.
    for (Node* node = this; node; node = node->_parent) node->_layoutDirty = true;
}

void Node::UpdateLayout() {
    if (_parent) return _parent->UpdateLayout();
    LayOut(SCREEN_SIZE);
}

Vec2 Node::PreferredSize(float maxWidth) {
    if (!_hints.FitWidth) return {_sizeDelta.X, HeightAt(_sizeDelta.X)};
    const float limit = std::min(maxWidth, _hints.MaxWidth);
    const Vec2 content = ContentSize(limit);
    // The minimum is applied last and so beats the limit: content 500 wide with a limit of 100 and
    // a minimum of 120 gives 120.
    return {std::max(std::min(content.X, limit), _hints.MinSize.X),
            _hints.FitHeight ? std::max(content.Y, _hints.MinSize.Y) : _sizeDelta.Y};
}

float Node::HeightAt(float width) {
    return _hints.FitHeight ? std::max(ContentSize(width).Y, _hints.MinSize.Y) : _sizeDelta.Y;
}

void Node::SetLaidOutSize(Vec2 size) {
    _laidOutSize = size;
    _sizedByParent = true;
}

Vec2 Node::ContentSize(float maxWidth) {
    Rect needed;
    for (Element* element : _elements) {
        // The union starts at the origin, so the result is the largest width and the largest
        // height: 100 by 20 and 60 by 50 need 100 by 50. Without enabled elements it is zero.
        if (element->Enabled()) needed = needed.Union({{}, element->ContentSize(maxWidth)});
    }
    return needed.Max;
}

void Node::LayOut(Vec2 parentSize) {
    if ((!_sizedByParent || _hints.Ignore) && (_hints.FitWidth || _hints.FitHeight)) {
        const bool stretched = _anchorMin.X != _anchorMax.X;
        // Between stretched anchors the width comes from the parent and only the height is
        // measured; `SizeIn` never reads the 0 there.
        _laidOutSize =
            stretched ? Vec2{0, HeightAt(SizeIn(parentSize).X)} : PreferredSize(std::max(parentSize.X, SCREEN_SIZE.X));
    }

    const Vec2 size = SizeIn(parentSize);
    if (!_layoutDirty && size == _arrangedSize) return;
    _arrangedSize = size;
    // Elements go before the children, since a row or column sets its children's sizes here and
    // their own `LayOut` reads them.
    for (Element* element : _elements) {
        if (element->Enabled()) element->Arrange(Rect{{}, size}.Moved(-size * _pivot));
    }
    for (const auto& child : _children) {
        if (child->_active) child->LayOut(size);
    }
    // Cleared last, so that invalidations which climb up from the work above do not leave this
    // node dirty.
    _layoutDirty = false;
}

}  // namespace Velmor
