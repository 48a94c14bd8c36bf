/*
 * Decides when an interstitial may show and takes a show from request to result. `Show` checks the
 * allowance, readiness and interval, stops game time and stores the callback; the binding's
 * handlers then end the show, answer the callback and load the next advertisement. A return to the
 * application asks for an unforced show unless that is switched off.
 */
#include "services/ads/abstract_interstitial_ad.h"

#include "base/log.h"
#include "base/text.h"
#include "services/ads/ad_time_scale_controller.h"

namespace Velmor::Framework {
namespace {

constexpr std::string_view TAG = "AbstractInterstitialAd";

}  // namespace

void AbstractBaseInterstitialAd::Init() {
    Log::Info("[AbstractInterstitialAd] Init");
    _allowed ? Load() : Log::Info("[AbstractInterstitialAd] Init - Not allowed");
}

void AbstractBaseInterstitialAd::SetAllowed(bool allowed) {
    if (std::exchange(_allowed, allowed) == allowed) return;
    if (allowed && !IsReady()) Load();
}

void AbstractBaseInterstitialAd::SetTriggerOnAppUnpaused(bool trigger) {
    if (std::exchange(_triggerOnAppUnpaused, trigger) == trigger) return;
    Log::Info("[{0}] TriggerOnAppUnpaused = {1}", TAG, BoolText(trigger));
}

bool AbstractBaseInterstitialAd::Show(AdLocation location, Callback<bool> callback) {
    return Show(false, std::move(location), std::move(callback));
}

bool AbstractBaseInterstitialAd::Show(bool force, AdLocation location, Callback<bool> callback) {
    Log::Info("[AbstractInterstitialAd] Show");
    if (_isBeingShown) {
        Log::Info("[AbstractInterstitialAd] Being shown already. Returning");
        // A caller that passes the callback of the running show gets its answer when that show
        // ends, so it is not told false now.
        if (callback != _callback) callback(false);
        return false;
    }
    if (!CheckCondition(force)) {
        callback(false);
        return false;
    }

    // All state is set before the binding is asked, as the show may fail, and answer the callback,
    // inside the call below.
    _isBeingShown = true;
    AdTimeScaleController::Zero();
    _location = std::move(location);
    _callback = std::move(callback);
    // A show that failed at once has told the callback so.
    return InvokeInternalShow();
}

bool AbstractBaseInterstitialAd::CheckCondition(bool ignoreTimeout) {
    if (!_allowed) {
        Log::Info("[AbstractInterstitialAd] DoShowAd - Not allowed");
        return false;
    }
    if (!IsReady()) {
        Log::Info("[AbstractInterstitialAd] not ready");
        Load();
        return false;
    }
    if (ignoreTimeout) return true;

    // With no view recorded the interval counts as passed. Otherwise whole seconds count: at an
    // interval of 45, 44.9 seconds give 44 and the show is refused.
    const std::int64_t elapsed = _viewedTime ? (WallClock::Now() - *_viewedTime) / 1s : _showIntervalSeconds;
    Log::Info("[{0}] Time passed: {1} / {2} seconds", TAG, elapsed, _showIntervalSeconds);
    if (elapsed >= _showIntervalSeconds) return true;

    Log::Info("[AbstractInterstitialAd] timeout - not showing");
    Load();
    return false;
}

void AbstractBaseInterstitialAd::OnAdLoaded() {
    AbstractFullscreenAd::OnAdLoaded();
    if (_analyticsTracker) _analyticsTracker->TrackInterstitialAdLoaded();
    EventDispatcher::Dispatch(InterstitialAdReadyEvent{});
}

void AbstractBaseInterstitialAd::OnAdOpened() {
    if (_analyticsTracker) _analyticsTracker->TrackInterstitialAdShown(_location);
}

void AbstractBaseInterstitialAd::OnAdClosed() {
    // The show ends first, so the callback finds it over and game time running. The interval
    // counts from this close.
    EndShow();
    InvokeCallback(true);
    ResetTimer();
    Load();
}

void AbstractBaseInterstitialAd::OnAdShowFailed(const std::string& error) {
    AbstractFullscreenAd::OnAdShowFailed(error);
    InvokeCallback(false);
}

void AbstractBaseInterstitialAd::InvokeCallback(bool success) {
    // Emptied before the call, so that a show started by the callback can store its own.
    std::exchange(_callback, {})(success);
}

void AbstractBaseInterstitialAd::OnApplicationPause(bool pause) {
    Log::Info("[{0}] OnApplicationPause pause = {1}", TAG, BoolText(pause));
    if (pause) return;

    if (_triggerOnAppUnpaused && _showOnAppUnpause) {
        Show(std::nullopt);
    } else {
        Log::Info("[AbstractInterstitialAd] Unpause ad not shown");
        if (_isBeingShown) EndShow();
    }
    // A false trigger holds back one return only; it is set again here for the next.
    SetTriggerOnAppUnpaused(true);
}

}  // namespace Velmor::Framework
