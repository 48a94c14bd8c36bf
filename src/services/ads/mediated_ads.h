/*
 * Declares the SDK-bound ends of the abstract formats. The base classes call the private
 * overrides, and the fullscreen formats need nothing beyond them, while the banner adds its own
 * load handling.
 */
#pragma once

#include "services/ads/abstract_banner_ad.h"
#include "services/ads/abstract_interstitial_ad.h"
#include "services/ads/abstract_rewarded_ad.h"

// The three formats, bound to the mediation SDK.

namespace Velmor::Framework {

class IronSourceInterstitialAd final : public AbstractInterstitialAd {
public:
    explicit IronSourceInterstitialAd(IAdAnalyticsTracker* analyticsTracker);

private:
    bool InternalGetReady() const override;
    void InternalLoad() override;
    void InternalShow() override;
};

class IronSourceRewardedAd final : public AbstractRewardedAd {
public:
    // `interstitialAd` is null when the service runs without interstitials.
    IronSourceRewardedAd(IInterstitialAd* interstitialAd, IAdAnalyticsTracker* analyticsTracker);

private:
    bool InternalGetReady() const override;
    void InternalLoad() override;
    void InternalShow() override;
};

class IronSourceBannerAd final : public AbstractBannerAd {
public:
    explicit IronSourceBannerAd(IAdAnalyticsTracker* analyticsTracker) : AbstractBannerAd(analyticsTracker) {}

private:
    void Load() override;
    void InternalInit() override;
    void InternalShow() override;
    void InternalHide() override;

    void OnLoaded();
    // A task, as it waits before it tries again.
    Task OnLoadFailed();

    // True from a successful load until a failed one. Hiding leaves it set, so the next show needs
    // no new load.
    bool _loaded = false;
};

}  // namespace Velmor::Framework
