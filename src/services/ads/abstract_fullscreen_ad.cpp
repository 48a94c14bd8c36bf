/*
 * Drives loading for full-screen advertisements and retries after failures with a growing wait.
 * `Load` cancels a waiting retry and asks the binding, whose answer comes back through
 * `OnAdLoaded` or `OnAdLoadFailed`; a failure schedules `Load` again. A failed show ends the show
 * and loads anew.
 */
#include "services/ads/abstract_fullscreen_ad.h"

#include <algorithm>

#include "base/log.h"
#include "base/type_name.h"
#include "services/ads/ad_time_scale_controller.h"

namespace Velmor::Framework {

void AbstractFullscreenAd::Load() {
    LogStep("Load");
    // `Load` may itself be run by the retry. Unless that is cancelled first, `OnAdLoadFailed`
    // could find it still running and schedule nothing.
    _retry.Cancel();
    if (IsReady()) return LogStep("Ad is ready - not starting loading");
    InvokeInternalLoad();
}

// An SDK may throw anything at all, not only a standard exception.
void AbstractFullscreenAd::InvokeInternalLoad() {
    try {
        InternalLoad();
    } catch (...) {
        OnAdLoadFailed();
    }
}

bool AbstractFullscreenAd::InvokeInternalShow() {
    try {
        InternalShow();
        return true;
    } catch (...) {
        OnAdShowFailed(ExceptionText(std::current_exception()));
        return false;
    }
}

void AbstractFullscreenAd::OnAdLoaded() {
    _retryDelay = BASE_RETRY_DELAY;
    _retry.Cancel();
}

void AbstractFullscreenAd::OnAdLoadFailed() {
    LogStep("OnAdLoadFailed");
    // One retry waits at a time, so repeated failures do not double the delay again. Waits run 2,
    // 4, 8, 8 seconds until a load succeeds.
    if (_retry.Running()) return;

    // It doubles before it is used, so the first wait is two seconds.
    _retryDelay = std::min(2 * _retryDelay, MAX_RETRY_DELAY);
    Log::Info("[{0}] retryDelay = {1}ms", "AbstractFullscreenAd", _retryDelay.count());
    _retry = DelayedInvoke(_retryDelay, {this, &AbstractFullscreenAd::Load});
}

void AbstractFullscreenAd::OnAdShowFailed(const std::string& error) {
    LogStep("OnAdShowFailed: " + error);
    EndShow();
    Load();
}

void AbstractFullscreenAd::EndShow() {
    _isBeingShown = false;
    AdTimeScaleController::Restore();
}

Task AbstractFullscreenAd::DelayedInvoke(Duration delay, Callback<> action) {
    co_await Delay(delay);
    action();
}

void AbstractFullscreenAd::LogStep(std::string_view step) const {
    Log::Info("[AbstractFullscreenAd][{0}] {1}", ShortTypeName(typeid(*this)), step);
}

}  // namespace Velmor::Framework
