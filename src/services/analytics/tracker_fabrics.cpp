/*
 * Builds the analytics modules and configures them before handing them out as shared pointers.
 * Nothing is cached, so each call makes a new module. The Adjust module takes the most setup, with
 * its event tokens looked up by name in ServiceKeys.
 */
#include "services/analytics/tracker_fabrics.h"

#include "base/format.h"
#include "services/service_keys.h"

namespace App {
namespace {

// Maps each count to the token of the event name with the count appended: "games" and 10 look up
// "games10".
std::map<int, std::string> MilestoneTokens(std::string_view event, std::initializer_list<int> counts) {
    std::map<int, std::string> tokens;
    for (const int count : counts) tokens[count] = ServiceKeys::AttributionEventToken(Format("{0}{1}", event, count));
    return tokens;
}

}  // namespace

std::shared_ptr<AdjustTracker> AdjustTrackerFabric::CreateAdjustTracker() {
    auto tracker = std::make_shared<AdjustTracker>();
    tracker->RewardedAdToken = ServiceKeys::AttributionEventToken("rewarded");
    tracker->InterstitialAdToken = ServiceKeys::AttributionEventToken("interstitial");
    tracker->BannerAdToken = ServiceKeys::AttributionEventToken("banner");
    tracker->LevelStartToken = ServiceKeys::AttributionEventToken("levelStart");
    tracker->LevelFinishToken = ServiceKeys::AttributionEventToken("levelFinish");
    // A count added here also needs a token under its joined name.
    tracker->LevelsStartedCountTokens = MilestoneTokens("games", {1, 10, 12, 25, 50, 100, 250, 500, 1000, 2500});
    tracker->RewardedAdsCountTokens = MilestoneTokens("rewarded", {1, 5, 25, 50});
    // Comes after the assignments, so that Initialize finds the tokens in place.
    tracker->Initialize(std::string(ServiceKeys::ATTRIBUTION_TOKEN));
    return tracker;
}

std::shared_ptr<AmplitudeTracker> AmplitudeTrackerFabric::CreateAmplitudeTracker() {
    auto tracker = std::make_shared<AmplitudeTracker>(std::string(ServiceKeys::ANALYTICS_KEY));
    tracker->SetCumulativeBannerRevenueMode(true);
    return tracker;
}

std::shared_ptr<AppMetricaTracker> AppMetricaTrackerFabric::CreateAppMetricaTracker() {
    return std::make_shared<AppMetricaTracker>("");
}

}  // namespace App
