#pragma once

#include "base/task.h"
#include "platform/sdk/ad_mediation_sdk.h"
#include "services/ads/iad_service.h"
#include "services/analytics/analytics_trackers.h"

namespace Velmor::Framework {

/// Starts the ad-quality SDK, and logs how that went.
class IronSourceAdQualityService : public Object {
public:
    void Init(std::string_view appKey);

private:
    void OnInitSuccess();
    void OnInitFailure(const std::string& error, const std::string& message);
};

/// The formats over the mediation SDK, which it starts once the tracking-consent step is over. It also turns the
/// SDK's impressions into revenue reports.
class IronSourceAdService : public Object, public IAdService {
public:
    struct Settings {
        std::string AppKey;
        /// May be empty.
        std::string SecondNetworkKey;
        bool InterstitialEnabled = true;
        bool RewardedEnabled = true;
        bool BannerEnabled = true;
    };

    /// The tracker may be absent, and must outlive the service.
    IronSourceAdService(const Settings& settings, IAdAnalyticsTracker* analyticsTracker);

    IInterstitialAd* Interstitial() const final { return _interstitial.get(); }
    IRewardedAd* Rewarded() const final { return _rewarded.get(); }
    IBannerAd* Banner() const final { return _banner.get(); }

    void SetUserId(std::string_view userId) final;
    void ShowDebugView() final;
    void OnApplicationPause(bool pause) override;

private:
    Task Init(std::string appKey, std::string secondNetworkKey);
    Task SetUserIdWhenReady(std::string userId);
    void OnSdkInitializationCompleted();
    void OnImpressionDataReady(const IAdMediationSdk::ImpressionData& impression);

    IAdAnalyticsTracker* _analyticsTracker;
    IronSourceAdQualityService _adQualityService;
    std::unique_ptr<IInterstitialAd> _interstitial;
    std::unique_ptr<IRewardedAd> _rewarded;
    std::unique_ptr<IBannerAd> _banner;
};

}  // namespace Velmor::Framework
