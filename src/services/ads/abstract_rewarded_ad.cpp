/*
 * Runs a rewarded show from request to result. `Show` starts a fresh `ShowState`, the handlers
 * mark in it what has happened, and `FinalizeShow` reports the outcome and loads the next
 * advertisement. A reward finalizes at once; a close without one, or a failed show, first waits
 * 500 ms for a late reward.
 */
#include "services/ads/abstract_rewarded_ad.h"

#include "base/log.h"
#include "base/numbers.h"
#include "platform/storage/preferences.h"
#include "services/ads/ad_time_scale_controller.h"

namespace Velmor::Framework {
namespace {

constexpr Duration WAIT_FOR_LATE_REWARD = 500ms;

}  // namespace

AbstractBaseRewardedAd::AbstractBaseRewardedAd(IInterstitialAd* interstitialAd, IAdAnalyticsTracker* analyticsTracker)
    : AbstractFullscreenAd(analyticsTracker),
      _interstitialAd(interstitialAd),
      _rewardedAdsCount(Preferences::GetInt(PREFS_REWARDED_ADS_COUNT)) {}

bool AbstractBaseRewardedAd::Show(std::string_view reward, AdLocation location, ResultCallback callback) {
    Log::Info("[AbstractRewardedAd] Show");
    // A copy, as the view does not own its text and callbacks may run before it is stored.
    std::string name(reward);

    // The last show may still be waiting for a late reward. Its failure must not fall on the new one.
    if (!_isBeingShown && _finalization.Running() && IsReady()) FinalizeShow();

    if (_isBeingShown) {
        Log::Info("[AbstractRewardedAd] Being shown already. Returning");
        if (callback != _show.Callback) callback(false, name);
        return false;
    }
    if (!IsReady()) {
        Log::Info("[AbstractRewardedAd] is NOT READY");
        callback(false, name);
        EventDispatcher::Dispatch(RewardedAdNotAvailableEvent{});
        Load();
        return false;
    }

    Log::Info("[AbstractRewardedAd] is READY");
    _isBeingShown = true;
    _location = std::move(location);
    // Replaces the whole state, so flags of the last show do not leak into this one. The new
    // number lets `FinalizeShow` see that another show has begun while it was reporting.
    _show = {.Number = _show.Number + 1, .Reward = std::move(name), .Callback = std::move(callback)};
    if (_interstitialAd) _interstitialAd->SetTriggerOnAppUnpaused(false);
    InvokeInternalShow();
    // True even if the show failed at once: the callback hears of that later, from the delayed
    // finalization.
    return true;
}

void AbstractBaseRewardedAd::OnAdLoaded() {
    AbstractFullscreenAd::OnAdLoaded();
    if (_analyticsTracker) _analyticsTracker->TrackRewardedAdLoaded();
    EventDispatcher::Dispatch(RewardedAdReadyEvent{});
}

void AbstractBaseRewardedAd::OnAdShowFailed(const std::string& error) {
    AbstractFullscreenAd::OnAdShowFailed(error);
    // Not at once: this may be inside `Show`, whose caller starts to listen only afterwards.
    DelayedFinalizeShow();
}

void AbstractBaseRewardedAd::OnAdOpened() {
    Log::Info("[AbstractRewardedAd] OnAdOpened");
    if (!_isBeingShown) {
        Log::Info("[AbstractRewardedAd] Not being shown - force finalizing");
        return FinalizeShow();
    }

    _show.Opened = true;
    AdTimeScaleController::Zero();
    // The application had returned before this report, so the wait for a result starts here.
    if (_show.Unpaused) DelayedFinalizeShow();
}

void AbstractBaseRewardedAd::OnAdClicked() {
    Log::Info("[AbstractRewardedAd] OnAdClicked");
}

void AbstractBaseRewardedAd::OnAdRewarded() {
    Log::Info("[AbstractRewardedAd] OnAdRewarded {0}", _show.Reward);
    _show.Success = true;
    FinalizeShow();
}

void AbstractBaseRewardedAd::OnAdClosed() {
    Log::Info("[AbstractRewardedAd] OnAdClosed");
    EndShow();
    if (!_show.Success) DelayedFinalizeShow();
}

void AbstractBaseRewardedAd::OnApplicationPause(bool pause) {
    if (pause) return;
    Log::Info("[AbstractRewardedAd] Application unpaused");
    // A later return must leave time alone: the interstitial that it brings has just stopped it.
    if (!_isBeingShown) return;

    _show.Unpaused = true;
    if (_show.Opened) EndShow();
}

void AbstractBaseRewardedAd::DelayedFinalizeShow() {
    // A second report does not extend a wait that has begun.
    if (_finalization.Running()) return;
    _finalization = DelayedInvoke(WAIT_FOR_LATE_REWARD, {this, &AbstractBaseRewardedAd::FinalizeShow});
}

// Reports a result only when it differs from the last one. `Reported` starts empty, so a first
// failure is told; a second failure equals it and is dropped; a reward then changes false to true
// and is told; another reward is dropped.
void AbstractBaseRewardedAd::FinalizeShow() {
    Log::Info("[AbstractRewardedAd] FinalizeShow");
    _finalization.Cancel();
    // Only news is reported: a late reward may follow a failure, but nothing is told twice.
    if (std::exchange(_show.Reported, _show.Success) == _show.Success) return;

    // Whoever hears the result may start the next show.
    const ShowState show = _show;
    const AdLocation location = _location;
    std::exchange(_show.Callback, {})(show.Success, show.Reward);
    EventDispatcher::Dispatch(RewardedAdResultEvent{show.Success, show.Reward});

    if (show.Success) {
        _rewardedAdsCount = SaturatingAdd(_rewardedAdsCount, 1);
        Preferences::SetInt(PREFS_REWARDED_ADS_COUNT, _rewardedAdsCount);
        if (_analyticsTracker) _analyticsTracker->TrackRewardedAdShown(_rewardedAdsCount, location);
    } else {
        // If the callback or a listener has started another show, the numbers differ and that show
        // must not be ended.
        if (_show.Number == show.Number) EndShow();
        if (_analyticsTracker) _analyticsTracker->TrackRewardedAdCancelled(location);
    }
    Load();
}

}  // namespace Velmor::Framework
