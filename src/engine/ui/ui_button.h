#pragma once

#include "base/signal.h"
#include "engine/input/pointer_handler.h"
#include "engine/tween/tween.h"

namespace Velmor {

/// Something to press. It sinks while it is held, and fades and hears nothing while it is not interactable.
class UIButton : public PointerHandler {
public:
    /// Any button is pressed, before its own `PointerDown`.
    static inline Signal<UIButton&> AnyPressed;

    Signal<> PointerDown;
    Signal<> Clicked;

    /// What sinks by `Depth` while the button is held. Without one the button shrinks a little instead.
    Handle<Node> Face;
    float Depth = 0;
    float DisabledAlpha = 0.45f;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    void Sink(bool down);

    bool _interactable = true;
    bool _held = false;
    Tween _tween;
};

/// Lets at most one of the toggles below its node be on. Pressing the one that is on leaves it on.
class ToggleGroup : public Component {};

/// A button that a click switches on or off.
class UIToggle : public UIButton {
public:
    /// Active only while it is on, and only while it is off.
    Handle<Node> OnLook;
    Handle<Node> OffLook;

    Signal<bool> Changed;

    bool IsOn() const { return _on; }
    void SetIsOn(bool on);

    void OnPointerClick(const PointerEvent& event) override;

private:
    void Awake() override;
    void ShowLook();

    bool _on = false;
};

}  // namespace Velmor
