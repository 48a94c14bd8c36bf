/*
 * Sends game and advertisement events to the attribution SDK and passes its attribution data on to
 * other trackers. The tracking methods pick a token and end in `TrackEvent`, which adds the common
 * properties and turns every value into text. Revenue takes a separate SDK call. In the other
 * direction, deep links and attributions from the SDK go to each registered tracker.
 */
#include "services/analytics/adjust_tracker.h"

#include <algorithm>

#include "platform/sdk/attribution_sdk.h"
#include "platform/sdk/sdk.h"
#include "services/analytics/analytics_context.h"
#include "services/consent/att_initializer.h"

namespace Velmor::Framework {
namespace {

IAttributionSdk& Service() {
    return Sdk<IAttributionSdk>::Get();
}

/// A callback that only writes its arguments to the log.
auto Logging(std::string_view pattern) {
    // Captures only a view of the pattern, which must outlive the callback; the string literals
    // passed below do.
    return [pattern](const auto&... args) { Log::Info(pattern, args...); };
}

}  // namespace

// The token is taken by value, as it has to survive the wait for consent.
Task AdjustTracker::Initialize(std::string appToken) {
    co_await ATTInitializer::UntilReady(*this);

    const IAttributionSdk::Settings settings{
        .AppToken = appToken,
        .Production = true,
        .LogFrom = LogLevel::Info,
        .OpenDeferredLinks = true,
        .Logger = Logging("{0}"),
        .DeferredDeeplink = {this, &AdjustTracker::OnDeferredDeeplink},
        .AttributionChanged = {this, &AdjustTracker::PassAttributionOn},
        .SessionSuccess = Logging("[AdjustTracker] SessionSuccessDelegate {0}"),
        .SessionFailure = Logging("[AdjustTracker] SessionFailureDelegate {0}"),
        .EventSuccess = Logging("[AdjustTracker] EventSuccessDelegate {0}, {1}"),
        .EventFailure = Logging("[AdjustTracker] EventFailureDelegate {0}, {1}"),
    };
    Log::Info("[AdjustTracker] Adjust start");
    Service().Start(settings);
    // Passes on an attribution the SDK knows already; later ones come through
    // `AttributionChanged`.
    PassAttributionOn();
}

void AdjustTracker::OnDeferredDeeplink(const std::string& link) {
    for (const auto& tracker : _attributionTrackers) tracker->SetDeeplink(link);
    Log::Info("[AdjustTracker] Deeplink URL: {0}", link);
}

void AdjustTracker::PassAttributionOn() {
    const auto attribution = Service().GetAttribution();
    // There may be no attribution yet, for instance right after a first start.
    if (!attribution) return;
    // An attribution whose "adid" is "fake" is kept from the trackers altogether.
    if (const PlainValue* id = attribution->Find("adid"); id && *id == "fake") return;
    for (const auto& tracker : _attributionTrackers) tracker->SetAttribution(*attribution);
}

void AdjustTracker::TrackEvent(std::string_view eventToken, const PlainMap& properties) {
    if (eventToken.empty()) return;
    // Works on a copy, because the common properties are shared and the conversion to text below
    // overwrites values.
    PlainMap parameters = _commonEventProperties ? *_commonEventProperties : PlainMap();
    Merge(parameters, properties);
    for (auto& [key, value] : parameters) value = value.ToText();
    Service().TrackEvent(eventToken, parameters);
}

void AdjustTracker::TrackLevelStart(int level) {
    TrackEvent(LevelStartToken);
    TrackMilestone(LevelsStartedCountTokens, level);
}

void AdjustTracker::TrackRewardedAdShown(int rewardsCount, const AdLocation&) {
    TrackEvent(RewardedAdToken);
    TrackMilestone(RewardedAdsCountTokens, rewardsCount);
}

void AdjustTracker::TrackMilestone(const std::map<int, std::string>& tokens, int count) {
    // Only an exact count matches: with tokens for 5 and 10, a count of 5 sends one event and 6
    // sends none.
    if (const auto token = tokens.find(count); token != tokens.end()) TrackEvent(token->second);
}

void AdjustTracker::TrackAdLoaded(AdFormat format) {
    TrackEvent(AdLoadedToken, {{"type", NameOf(format)}, {"time_from_sdk_init", SecondsSince(_adSdkStartTime)}});
}

void AdjustTracker::TrackAdRevenue(std::string_view, const AdRevenueInfo& info) {
    // Banners have no "shown" method here, so a paid impression stands in for it. The other two
    // formats send their events from their own methods.
    if (info.AdFormat == AdFormat::Banner) TrackEvent(BannerAdToken);
    // The platform name given by the caller is ignored in favour of the fixed source name.
    Service().TrackAdRevenue({.Source = std::string(GetAdRevenueSource()),
                              .Amount = info.Revenue,
                              .Currency = "USD",
                              .Network = info.NetworkName,
                              .Placement = info.Placement,
                              .AdUnit = info.AdUnitIdentifier});
}

void AdjustTracker::SetCommonEventProperties(std::shared_ptr<const PlainMap> properties) {
    _commonEventProperties = std::move(properties);
}

void AdjustTracker::RegisterAttributionTracker(std::shared_ptr<IAttributionAnalyticsTracker> tracker) {
    // Set before the check for duplicates, so registering the same tracker again renews its prefix
    // but adds no second entry. The pointer must not be null.
    tracker->SetAttributionPropertyPrefix("adjust_");
    if (std::ranges::count(_attributionTrackers, tracker) == 0) _attributionTrackers.push_back(std::move(tracker));
}

}  // namespace Velmor::Framework
