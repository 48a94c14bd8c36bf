#include "app/economy/currency_widget.h"

#include "base/format.h"
#include "base/numbers.h"
#include "engine/scene/scenes.h"

namespace App {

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
    label.GetNode().SetPosition(startPosition);
    Fly(label.GetNode(), 2.5f, value);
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
