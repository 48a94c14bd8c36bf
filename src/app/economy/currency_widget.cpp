#include "app/economy/currency_widget.h"

#include "base/clock.h"
#include "base/format.h"
#include "base/numbers.h"
#include "engine/scene/scenes.h"

namespace App {
namespace {

/// How far a "+N" label rises before it flies to its counter, in its own heights; it doubles its size meanwhile.
constexpr float LABEL_RISE = 2.5f;

}  // namespace

// A label goes over all those that set off from its point before it in this frame, by as much as keeps it clear both
// where they set off and where they have risen to: their distance changes evenly in between.
Vec2 LabelSpacing::ClearStart(Vec2 start, float height) {
    if (std::exchange(_frame, Clock::Frame()) != Clock::Frame()) _setOffs.clear();
    float lift = 0;
    for (const SetOff& other : _setOffs) {
        if ((other.From - start).Length() > std::min(other.Height, height) / 2) continue;
        const float sum = other.Height + height;
        const float clearance = std::max(sum / 2, sum + LABEL_RISE * (other.Height - height)) + height / 4;
        lift = std::max(lift, other.Y - start.Y + clearance);
    }
    _setOffs.push_back({start, start.Y + lift, height});
    return {start.X, start.Y + lift};
}

void CurrencyWidget::SetValue(int value, bool instantly) {
    _inFlight = 0;
    if (std::exchange(_value, value) == value || instantly) return RefreshText(value);
    TweenText(_shown, value, 1);
}

void CurrencyWidget::SetValue(int value, Vec2 startPosition) {
    if (value <= _value) return SetValue(value, false);
    AddValue(ClampToInt(std::int64_t{value} - _value), startPosition);
}

void CurrencyWidget::AddValue(int value, Vec2 startPosition) {
    if (value <= 0 || !ItemTemplate) return AddValue(value, nullptr);
    Text& label = ItemTemplate.Instantiate();
    label.SetText(Format("+{0}", value));
    Node& node = label.GetNode();
    LabelSpacing* spacing = GetNode().FindAbove<LabelSpacing>();
    node.SetPosition(spacing ? spacing->ClearStart(startPosition, node.Size().Y * node.Scale().Y) : startPosition);
    Fly(node, LABEL_RISE, value);
}

void CurrencyWidget::AddValue(int value, Node* item) {
    if (!item) return SetValue(SaturatingAdd(_value, value), false);
    item->SetParent(Scenes::Root());
    Fly(*item, 3, value);
}

void CurrencyWidget::TweenText(int startValue, int endValue, float duration) {
    Count(startValue, endValue, duration);
}

void CurrencyWidget::RefreshText(int value) {
    _count.Kill();
    Show(value);
}

void CurrencyWidget::Count(int startValue, int endValue, float duration) {
    _count.Kill();
    _count = Tweens::Count(*this, startValue, endValue, duration, std::bind_front(&CurrencyWidget::Show, this));
}

void CurrencyWidget::ShowNumber(int value) {
    if (ValueText) ValueText->SetText(std::to_string(value));
}

void CurrencyWidget::Show(int value) {
    ShowNumber(_shown = value);
}

void CurrencyWidget::Fly(Node& item, float rise, int value) {
    _value = SaturatingAdd(_value, value);
    _inFlight = SaturatingAdd(_inFlight, value);
    const bool firstOfBurst = _tweensInProgress++ == 0;
    const auto land = [this, value, firstOfBurst] {
        --_tweensInProgress;
        // Reckoned from the value as it is now, since some may have been spent meanwhile.
        _inFlight = std::max(_inFlight - value, 0);
        TweenText(_shown, SaturatingAdd(_value, -_inFlight), 0.3f);
        if (firstOfBurst) Tweens::Punch(Target(), 1.2f, 0.5f);
    };

    const float scale = item.Scale().Y;
    Sequence(item)
        .Append(Tweens::LocalMoveY(item, item.LocalPosition().Y + rise * scale * item.Size().Y, 0.5f))
        .Join(Tweens::Scale(item, 2 * scale, 0.5f))
        .Append(Tweens::Move(item, Target().Position(), 0.5f))
        .Join(Tweens::Scale(item, scale, 0.4f))
        .AppendCallback({this, land})
        .AppendCallback({&item, &Node::Destroy});
}

void CurrencyProgessorWidget::SetMaxValue(int maxValue) {
    _maxValue = maxValue;
    if (Progressor) Progressor->SetMax(maxValue);
    ShowNumber(Shown());
}

void CurrencyProgessorWidget::TweenText(int startValue, int endValue, float duration) {
    if (Progressor) Progressor->RunTo(endValue, duration);
    Count(startValue, endValue, 0.5f);
}

void CurrencyProgessorWidget::RefreshText(int value) {
    if (Progressor) Progressor->InstantSetValue(value);
    CurrencyWidget::RefreshText(value);
}

void CurrencyProgessorWidget::ShowNumber(int value) {
    if (ProgressText) ProgressText->SetText(Format("{0}/{1}", value, _maxValue));
}

}  // namespace App
