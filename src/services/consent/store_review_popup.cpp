/*
 * Runs the one star-rating popup from Show until it is hidden again. Show hands the service to the
 * kept instance, and Open resets the stars. Moving the slider sets the rating and reveals the
 * submit button, and both buttons lead to Hide. Once the node is inactive, OnDisable clears the
 * state, so that Show can succeed again.
 */
#include "services/consent/store_review_popup.h"

#include <cmath>

#include "base/clock.h"
#include "base/log.h"
#include "engine/scene/canvas.h"
#include "engine/scene/scenes.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/ui_button.h"
#include "framework/util/ui_extensions.h"
#include "services/consent/store_review_service.h"

namespace Velmor::Framework {
namespace {

constexpr int SATISFIED_STARS = 4;

}  // namespace

bool StoreReviewPopup::Show(Handle<StoreReviewService> service) {
    if (!_instance || _instance->_shown) return false;
    _instance->_service = std::move(service);
    _instance->Open();
    return true;
}

void StoreReviewPopup::Awake() {
    Deactivate();
    // A further popup destroys itself and leaves the first one in place.
    if (_instance) return GetNode().Destroy();

    _instance = this;
    Scenes::KeepAcrossLoads(GetNode());
    if (!PopupCanvas) PopupCanvas = GetNode().GetComponent<Canvas>();
    if (PopupCanvas) PopupCanvas->SetEnabled(true);
}

void StoreReviewPopup::Start() {
    SubmitButton->Clicked.Add(this, &StoreReviewPopup::OnSubmitButtonPressed);
    CancelButton->Clicked.Add(this, &StoreReviewPopup::OnCancelButtonPressed);
}

void StoreReviewPopup::OnDisable() {
    CancelTasks();
    _tweenTime = 0;
    _service = nullptr;
    _shown = false;
}

void StoreReviewPopup::Open() {
    _ratingValue = 0;
    _shown = true;
    // The listeners go before the slider is set to 0, so the reset does not count as a choice and
    // reveal the submit button. Clear removes every listener of the slider, not just this one.
    StarsSlider->Changed.Clear();
    StarsSlider->SetValue(0);
    StarsSlider->Changed.Add(this, &StoreReviewPopup::OnStarsSliderValueChanged);

    SubmitButton->GetNode().SetActive(false);
    CancelButton->GetNode().SetActive(true);
    GetNode().SetActive(true);
    if (Content) Animate(ShowTweenCurve, {});
}

void StoreReviewPopup::OnStarsSliderValueChanged(float share) {
    // Rounds up to a whole star: a share of 0.5 gives 2.5, so 3 stars, and the slider is set to
    // 0.6.
    _ratingValue = static_cast<int>(std::ceil(share * MAX_STARS));
    App::UIEventSyncExtensions::SetValue(*StarsSlider, static_cast<float>(_ratingValue) / MAX_STARS);
    SubmitButton->GetNode().SetActive(true);
}

void StoreReviewPopup::OnSubmitButtonPressed() {
    SubmitButton->GetNode().SetActive(false);
    Log::Info("[{0}] OnSubmitButtonPressed - rating value = {1}", "StoreReviewPopup", _ratingValue);
    if (_service && _ratingValue > 0) {
        _service->SetRating(_ratingValue);
        if (_ratingValue >= SATISFIED_STARS) _service->ShowNativeReviewDialog();
    }
    Hide();
}

void StoreReviewPopup::Hide() {
    // In the first frame of a tween _tweenTime is still 0, so CancelTasks below has to end that
    // tween before the next one starts.
    if (_tweenTime > 0) return;
    SubmitButton->GetNode().SetActive(false);
    CancelButton->GetNode().SetActive(false);
    if (!Content) return Deactivate();

    CancelTasks();
    Animate(HideTweenCurve, {this, &StoreReviewPopup::Deactivate});
}

void StoreReviewPopup::Deactivate() {
    GetNode().SetActive(false);
}

Task StoreReviewPopup::Animate(Curve curve, Callback<> onEnd) {
    // Both directions last ShowTweenTime: at 0.2 seconds, a frame of 0.05 adds about 0.25, which
    // makes about four steps.
    for (_tweenTime = 0; _tweenTime < 1; _tweenTime += ToSeconds(Clock::ScaledDelta()) / ShowTweenTime) {
        Content->SetScale(curve(_tweenTime));
        co_await NextFrame();
    }
    _tweenTime = 0;
    onEnd();
}

}  // namespace Velmor::Framework
