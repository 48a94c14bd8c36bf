#pragma once

#include "services/ads/abstract_fullscreen_ad.h"

namespace Velmor::Framework {

/// The rewarded advertisement's rules. SDKs report the open, the reward, the close and the application's return in
/// any order; whatever it is, a show that has started gets a result, and at most one success.
class AbstractBaseRewardedAd : public AbstractFullscreenAd, public IRewardedAd {
public:
    /// How many views have ended with the reward.
    static constexpr std::string_view PREFS_REWARDED_ADS_COUNT = "rewardAdCount";

    bool Show(std::string_view reward, AdLocation location, ResultCallback callback = {}) override;
    void OnApplicationPause(bool pause) override;

protected:
    /// The interstitial, if there is one, is kept from showing on the return from this advertisement.
    AbstractBaseRewardedAd(IInterstitialAd* interstitialAd, IAdAnalyticsTracker* analyticsTracker);

    void OnAdLoaded() override;
    void OnAdShowFailed(const std::string& error) override;
    void OnAdOpened();
    void OnAdClicked();
    void OnAdClosed();
    void OnAdRewarded();

private:
    struct ShowState {
        int Number = 0;
        std::string Reward;
        ResultCallback Callback;
        bool Opened = false;
        /// The application has returned during the show.
        bool Unpaused = false;
        bool Success = false;
        /// The last result given.
        std::optional<bool> Reported;
    };

    void DelayedFinalizeShow();
    void FinalizeShow();

    IInterstitialAd* _interstitialAd;
    ShowState _show;
    Task _finalization;
    int _rewardedAdsCount;
};

/// What a binding to an SDK derives from.
class AbstractRewardedAd : public AbstractBaseRewardedAd {
protected:
    using AbstractBaseRewardedAd::AbstractBaseRewardedAd;
};

}  // namespace Velmor::Framework
