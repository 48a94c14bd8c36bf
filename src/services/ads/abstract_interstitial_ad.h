/*
 * Declares the interstitial's settings, its two `Show` forms and the handlers that a binding
 * calls. The settings only change state that later shows and returns consult, except that allowing
 * the advertisement may start a load.
 */
#pragma once

#include "base/wall_clock.h"
#include "services/ads/abstract_fullscreen_ad.h"

namespace Velmor::Framework {

/// The interstitial's rules: its allowance, its pacing, and the show on a return to the application.
class AbstractBaseInterstitialAd : public AbstractFullscreenAd, public IInterstitialAd {
public:
    void Init() override;

    bool Allowed() const override { return _allowed; }
    void SetAllowed(bool allowed) override;
    int ShowIntervalSeconds() const override { return _showIntervalSeconds; }
    void SetShowIntervalSeconds(int seconds) override { _showIntervalSeconds = seconds; }
    bool ShowOnAppUnpause() const override { return _showOnAppUnpause; }
    void SetShowOnAppUnpause(bool show) override { _showOnAppUnpause = show; }
    bool TriggerOnAppUnpaused() const override { return _triggerOnAppUnpaused; }
    void SetTriggerOnAppUnpaused(bool trigger) override;

    bool Show(AdLocation location, Callback<bool> callback = {}) override;
    // `force` skips the interval only; the advertisement must still be allowed and ready.
    bool Show(bool force, AdLocation location, Callback<bool> callback) override;
    // Starts the interval anew from now, as closing an advertisement does.
    void ResetTimer() override { _viewedTime = WallClock::Now(); }

    void OnApplicationPause(bool pause) override;

protected:
    using AbstractFullscreenAd::AbstractFullscreenAd;

    void OnAdLoaded() override;
    void OnAdShowFailed(const std::string& error) override;
    // For the binding to call; `OnAdClosed` is what answers true to the callback.
    void OnAdOpened();
    void OnAdClosed();

private:
    bool CheckCondition(bool ignoreTimeout);
    void InvokeCallback(bool success);

    int _showIntervalSeconds = 45;
    bool _allowed = true;
    bool _showOnAppUnpause = true;
    bool _triggerOnAppUnpaused = true;
    // Empty until the first reset, which lets the first show through without a wait.
    std::optional<WallTime> _viewedTime;
    // Belongs to the running show and is emptied when it is answered.
    Callback<bool> _callback;
};

/// What a binding to an SDK derives from.
class AbstractInterstitialAd : public AbstractBaseInterstitialAd {
protected:
    explicit AbstractInterstitialAd(IAdAnalyticsTracker* analyticsTracker)
        : AbstractBaseInterstitialAd(analyticsTracker) {}
};

}  // namespace Velmor::Framework
