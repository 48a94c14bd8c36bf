#pragma once

#include "base/signal.h"
#include "engine/input/pointer_handler.h"
#include "engine/tween/tween.h"

namespace Velmor {

/// Shows a value between 0 and a maximum by stretching a fill across its parent.
class ProgressBar : public Component {
public:
    Handle<Node> Fill;
    /// How long `SetValue` takes, in real time.
    float Seconds = 0.4f;

    /// Each step of the value that is shown.
    Signal<float> ValueChanged;

    float Max() const { return _max; }
    void SetMax(float max);

    /// What is shown at this moment, and the same as a share of the maximum.
    float Value() const { return _value; }
    float Progress() const { return _max > 0 ? std::clamp(_value / _max, 0.0f, 1.0f) : 0; }

    /// Runs to the value from the one shown; returns the tween that does it.
    Tween SetValue(float value);
    /// The same over `seconds` of scaled time, so that the bar stands still while the game does.
    Tween RunTo(float value, float seconds);
    void InstantSetValue(float value);

private:
    void Awake() override;
    void Show(float value);

    float _max = 1;
    float _value = 0;
    Tween _tween;
};

/// A value from 0 to 1 that the player sets by pressing or dragging along the node's width.
class Slider : public PointerHandler {
public:
    Handle<Node> Fill;
    Handle<Node> Knob;

    Signal<float> Changed;

    float Value() const { return _value; }
    void SetValue(float value);

    bool TakesDrags() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override { OnDrag(event); }
    void OnDrag(const PointerEvent& event) override;

private:
    void Awake() override;
    void Show();

    float _value = 0;
};

}  // namespace Velmor
