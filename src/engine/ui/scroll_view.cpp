/*
 * Scrolls content and, in the list, keeps rows just for the part in view. Drags, tweens and the
 * momentum in `Update` all go through `MoveTo`, which clamps the position and reports a change.
 * `RecyclingList` answers by releasing the rows that left the window and filling spare ones for
 * those that entered.
 */
#include "engine/ui/scroll_view.h"

#include "base/clock.h"
#include "engine/scene/node.h"

namespace Velmor {
namespace {

constexpr float WHEEL_STEP = 140;
// The speed falls to about 37 % in a quarter of a second.
constexpr float FRICTION = 4;

}  // namespace

float ScrollView::MaxPosition() const {
    return Content ? std::max(Content->Size().Y - GetNode().Size().Y, 0.0f) : 0;
}

void ScrollView::ScrollTo(float position, float seconds) {
    _tween.Kill();
    _speed = 0;
    if (seconds <= 0) return MoveTo(position);
    _tween = Tweens::Value(*this, _position, std::clamp(position, 0.0f, MaxPosition()), seconds,
                           std::bind_front(&ScrollView::MoveTo, this))
                 .SetEase(Ease::OutCirc)
                 .UseRealTime();
}

void ScrollView::OnPointerDown(const PointerEvent&) {
    // Going to the present position stops a flick or a running tween.
    ScrollTo(_position);
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
    ScrollTo(_position);
    _dragging = true;
}

void ScrollView::OnDrag(const PointerEvent& event) {
    MoveTo(_position + event.Step.Y);
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    _dragging = false;
}

bool ScrollView::OnScroll(float notches) {
    ScrollTo(_position - notches * WHEEL_STEP);
    return true;
}

void ScrollView::Awake() {
    GetNode().SetClips(true);
}

void ScrollView::Update() {
    const float seconds = ToSeconds(Clock::RealDelta());
    if (_dragging) {
        // Blended over several frames, so that one uneven frame does not decide the speed of a
        // flick.
        if (seconds > 0) _speed = Lerp(_speed, (_position - _lastPosition) / seconds, 0.4f);
    } else {
        _speed = std::abs(_speed) < 10 ? 0 : _speed * std::exp(-FRICTION * seconds);
        // Runs at rest too, which brings the position back into range when the content or window
        // changes size.
        MoveTo(_position + _speed * seconds);
    }
    _lastPosition = _position;
}

void ScrollView::MoveTo(float position) {
    position = std::clamp(position, 0.0f, MaxPosition());
    if (std::exchange(_position, position) == position) return;
    Content->SetOffset({0, position});
    OnMoved();
    Scrolled.Raise();
}

void RecyclingList::Reload(Source source) {
    _source = std::move(source);
    // An empty range, so every row is released and then filled from the new source. Spare rows
    // made by an earlier source are used again.
    Release(0, -1);
    Content->EditHints().FitHeight = false;
    Content->SetSizeDelta({Content->SizeDelta().X, _source.Count * _source.RowHeight});
    GetNode().UpdateLayout();
    ScrollTo(Position());
    // Called directly, because `MoveTo` does not report an unchanged position.
    OnMoved();
}

void RecyclingList::JumpTo(int index, float place, float seconds) {
    // With rows of 100 in a window of 500, row 10 at 0.5 gives 1000 - 400 * 0.5 = 800, which
    // centres it.
    ScrollTo(index * _source.RowHeight - (GetNode().Size().Y - _source.RowHeight) * place, seconds);
}

void RecyclingList::Update() {
    ScrollView::Update();
    // The window may have changed its size.
    OnMoved();
}

void RecyclingList::OnMoved() {
    const float height = _source.RowHeight;
    // At position 250 in a window of 500, rows of 100 run from 2 to 7.
    const int first = static_cast<int>(Position() / height);
    const int last =
        std::min(static_cast<int>(std::ceil((Position() + GetNode().Size().Y) / height)), _source.Count) - 1;
    // Comes before the loop, so that rows going out of view serve those coming in.
    Release(first, last);

    for (int index = first; index <= last; ++index) {
        if (_rows.contains(index)) continue;
        if (_spare.empty()) _spare.emplace_back(_source.CreateRow(*Content));
        Node& row = *(_rows[index] = _spare.back());
        _spare.pop_back();
        row.EditHints().FitHeight = false;
        row.SetAnchors(Anchor::TopLeft, Anchor::TopRight);
        row.SetCornerOffsets({0, -(index + 1) * height}, {0, -index * height});
        row.SetActive(true);
        _source.FillRow(row, index);
    }
}

void RecyclingList::Release(int first, int last) {
    std::erase_if(_rows, [&](const auto& entry) {
        if (entry.first >= first && entry.first <= last) return false;
        _spare.emplace_back(entry.second)->SetActive(false);
        return true;
    });
}

}  // namespace Velmor
