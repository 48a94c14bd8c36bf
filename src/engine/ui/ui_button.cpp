/*
 * Turns pointer events into presses, clicks and a short sinking tween, with an on/off switch built
 * on top. A press records in _held whether the button was interactable, and without that neither
 * release nor Clicked follows.
 */
#include "engine/ui/ui_button.h"

#include "engine/scene/node.h"

namespace Velmor {

void UIButton::SetInteractable(bool interactable) {
    _interactable = interactable;
    GetNode().SetAlpha(interactable ? 1 : DisabledAlpha);
}

void UIButton::OnPointerDown(const PointerEvent&) {
    _held = _interactable;
    if (!_held) return;
    Sink(true);
    AnyPressed.Raise(*this);
    PointerDown.Raise();
}

void UIButton::OnPointerUp(const PointerEvent&) {
    if (_held) Sink(false);
}

void UIButton::OnPointerClick(const PointerEvent&) {
    if (_held && _interactable) Clicked.Raise();
}

void UIButton::Sink(bool down) {
    const float seconds = down ? 0.05f : 0.12f;
    _tween.Kill();
    _tween = Face ? Tweens::Offset(*Face, {0, down ? -Depth : 0}, seconds)
                  : Tweens::Scale(GetNode(), down ? 0.95f : 1, seconds);
    _tween.UseRealTime();
}

void UIToggle::SetIsOn(bool on) {
    if (std::exchange(_on, on) == on) return;
    ShowLook();
    if (const auto* group = GetNode().FindAbove<ToggleGroup>(); group && on) {
        // The others go off, and raise their own Changed, before this one raises its own.
        for (UIToggle* other : group->GetNode().FindAllBelow<UIToggle>()) {
            if (other != this) other->SetIsOn(false);
        }
    }
    Changed.Raise(on);
}

void UIToggle::OnPointerClick(const PointerEvent& event) {
    // In a group a click asks for on, never off. The switch happens before Clicked is raised, so
    // its listeners see the new value.
    if (Interactable()) SetIsOn(!_on || GetNode().FindAbove<ToggleGroup>());
    UIButton::OnPointerClick(event);
}

void UIToggle::Awake() {
    ShowLook();
}

void UIToggle::ShowLook() {
    if (OnLook) OnLook->SetActive(_on);
    if (OffLook) OffLook->SetActive(!_on);
}

}  // namespace Velmor
