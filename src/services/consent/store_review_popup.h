#pragma once

#include <functional>

#include "base/callback.h"
#include "base/task.h"
#include "engine/scene/component.h"

namespace Velmor {
class Canvas;
class Slider;
class UIButton;
}  // namespace Velmor

namespace Velmor::Framework {

class StoreReviewService;

/// Asks for one to five stars, and sends those who give four or more on to the store's dialog.
///
/// Build it active: it hides itself when it wakes, and outlasts scenes. It needs both buttons and the slider, whose
/// length stands for the five stars and which snaps to whole ones.
class StoreReviewPopup : public Component {
public:
    /// A scale for each moment from 0 to 1.
    using Curve = std::function<float(float)>;

    static constexpr int MAX_STARS = 5;

    /// What scales in and out; without it there is no animation.
    Handle<Node> Content;
    float ShowTweenTime = 0.2f;
    Curve ShowTweenCurve = [](float time) { return time; };
    Curve HideTweenCurve = [](float time) { return 1 - time; };

    /// Their nodes are active only while they can be used.
    Handle<UIButton> SubmitButton;
    Handle<UIButton> CancelButton;
    Handle<Slider> StarsSlider;

    /// If not the one on its own node.
    Handle<Canvas> PopupCanvas;

    /// False when there is no popup, or it is shown already.
    static bool Show(Handle<StoreReviewService> service);

private:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

    void Open();
    void Hide();
    void Deactivate();
    void OnStarsSliderValueChanged(float share);
    void OnSubmitButtonPressed();
    void OnCancelButtonPressed() { Hide(); }
    Task Animate(Curve curve, Callback<> onEnd);

    static inline Handle<StoreReviewPopup> _instance;

    bool _shown = false;
    /// From 0 to 1 while an animation runs, and 0 otherwise.
    float _tweenTime = 0;
    int _ratingValue = 0;
    Handle<StoreReviewService> _service;
};

}  // namespace Velmor::Framework
