/*
 * Shows values as the length of a fill, set through its anchors. The progress bar runs a tween
 * that calls `Show` at each step, while the slider takes its value straight from the pointer and
 * signals only real changes.
 */
#include "engine/ui/progress_bar.h"

#include "engine/scene/node.h"

namespace Velmor {
namespace {

void StretchFill(const Handle<Node>& fill, float share) {
    if (!fill) return;
    fill->SetActive(share > 0);
    // A round-ended fill cannot be shorter than it is high, so it starts at that length.
    const Vec2 track = fill->Parent()->Size();
    // On a track of 200 by 20 this is 0.1, so a share of 0.03 is drawn as 0.1; a share of 0 hides
    // the fill.
    const float shortest = track.X > track.Y ? track.Y / track.X : 0;
    fill->SetAnchors(Anchor::BottomLeft, {std::max(share, shortest), 1});
}

}  // namespace

void ProgressBar::SetMax(float max) {
    _max = max;
    StretchFill(Fill, Progress());
}

Tween ProgressBar::SetValue(float value) {
    return RunTo(value, Seconds).UseRealTime();
}

Tween ProgressBar::RunTo(float value, float seconds) {
    // Otherwise two tweens would write the value in turn.
    _tween.Kill();
    _tween = Tweens::Value(*this, _value, value, seconds, std::bind_front(&ProgressBar::Show, this));
    return _tween;
}

void ProgressBar::InstantSetValue(float value) {
    _tween.Kill();
    Show(value);
}

void ProgressBar::Awake() {
    StretchFill(Fill, Progress());
}

void ProgressBar::Show(float value) {
    _value = value;
    StretchFill(Fill, Progress());
    ValueChanged.Raise(value);
}

void Slider::SetValue(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (std::exchange(_value, value) == value) return;
    Show();
    Changed.Raise(value);
}

void Slider::OnDrag(const PointerEvent& event) {
    const Rect track = GetNode().ScreenRect();
    // Beyond the ends of the track this leaves 0 to 1, and `SetValue` clamps it.
    SetValue((event.Position.X - track.Min.X) / track.Width());
}

void Slider::Awake() {
    // `SetValue` shows nothing for an unchanged value, so the first one is shown here.
    Show();
}

void Slider::Show() {
    StretchFill(Fill, _value);
    if (Knob) Knob->SetAnchors({_value, 0.5f}, {_value, 0.5f});
}

}  // namespace Velmor
