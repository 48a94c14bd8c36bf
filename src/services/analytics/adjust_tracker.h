/*
 * Maps the game's analytics calls to the attribution service's event tokens. The tokens are public
 * fields to be filled in before the first event, since one that is still empty silences its event.
 * The class is both a tracker that receives advertisement events and a source that hands
 * attributions to other trackers.
 */
#pragma once

#include <map>

#include "base/task.h"
#include "base/wall_clock.h"
#include "services/analytics/analytics_trackers.h"

namespace Velmor::Framework {

/// The module of the attribution service, which knows events by token. An event without a token is not sent.
class AdjustTracker : public Object,
                      public IAnalyticsEventTrackerModule,
                      public IAdAnalyticsTracker,
                      public IAttributionAnalyticsSource {
public:
    std::string RewardedAdToken;
    std::string InterstitialAdToken;
    std::string BannerAdToken;
    std::string LevelStartToken;
    std::string LevelFinishToken;
    std::string AdLoadedToken;

    /// Milestones, by the number of games started and of rewarded advertisements watched.
    std::map<int, std::string> LevelsStartedCountTokens;
    // The key is the exact count at which the token is sent, in addition to the event for every
    // single view.
    std::map<int, std::string> RewardedAdsCountTokens;

    static std::string_view GetAdRevenueSource() { return "ironsource_sdk"; }

    /// Starts the SDK once the tracking-consent step is over.
    Task Initialize(std::string appToken);

    // The common properties go along with each event, whether or not it has any of its own.
    void TrackEvent(std::string_view eventToken, const PlainMap& properties = {});
    void TrackLevelStart(int level);
    void TrackLevelFinish() { TrackEvent(LevelFinishToken); }

    void TrackInterstitialAdShown(const AdLocation&) override { TrackEvent(InterstitialAdToken); }
    void TrackRewardedAdShown(int rewardsCount, const AdLocation& location) override;
    // Cancelled views are deliberately left unreported.
    void TrackRewardedAdCancelled(const AdLocation&) override {}
    // The starting point for the "time_from_sdk_init" property of the loaded events, so it has to
    // come before the first load.
    void TrackAdSdkInitialized() override { _adSdkStartTime = WallClock::Now(); }
    void TrackInterstitialAdLoaded() override { TrackAdLoaded(AdFormat::Interstitial); }
    void TrackRewardedAdLoaded() override { TrackAdLoaded(AdFormat::Rewarded); }
    void TrackBannerAdLoaded() override { TrackAdLoaded(AdFormat::Banner); }
    void TrackAdRevenue(std::string_view adPlatform, const AdRevenueInfo& info) override;

    void SetCommonEventProperties(std::shared_ptr<const PlainMap> properties) override;
    // A tracker registered after an attribution was passed on hears nothing until the next one, so
    // register before `Initialize`.
    void RegisterAttributionTracker(std::shared_ptr<IAttributionAnalyticsTracker> tracker) override;

private:
    void TrackAdLoaded(AdFormat format);
    void TrackMilestone(const std::map<int, std::string>& tokens, int count);
    void OnDeferredDeeplink(const std::string& link);
    void PassAttributionOn();

    // Shared ownership keeps the registered trackers alive as long as this object; none is ever
    // removed.
    std::vector<std::shared_ptr<IAttributionAnalyticsTracker>> _attributionTrackers;
    // May be null, in which case events carry only their own properties. Shared, so later changes
    // by another owner show in later events.
    std::shared_ptr<const PlainMap> _commonEventProperties;
    // Empty until the advertisement SDK has reported its start.
    std::optional<WallTime> _adSdkStartTime;
};

}  // namespace Velmor::Framework
