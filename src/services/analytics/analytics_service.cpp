/*
 * Turns moments of the game into named events and sends them through the hub in the base class.
 * The constructor chooses the modules and then starts the hub. The attribution module is
 * registered like the others and also kept aside, because level starts and finishes are reported
 * to it directly as well.
 */
#include "services/analytics/analytics_service.h"

#include "platform/device/device.h"
#include "services/analytics/facebook_tracker.h"
#include "services/analytics/firebase_tracker.h"
#include "services/analytics/tracker_fabrics.h"

namespace App {

AnalyticsService::AnalyticsService(AppConfig& config) : _attribution(AdjustTrackerFabric::CreateAdjustTracker()) {
    // The one module here with a config key. Having it also makes the hub switch the keyless event
    // modules on once the config is initialized.
    RegisterTracker(AmplitudeTrackerFabric::CreateAmplitudeTracker(), "use_amplitude");
    RegisterTracker(_attribution);
    RegisterTracker(std::make_shared<FacebookTracker>());
    RegisterTracker(std::make_shared<FirebaseTracker>());
    // Must come after the registrations, because it sends "App started" at once to the modules
    // known so far. Virtual calls in this constructor's body already reach this class's
    // GetCommonEventProperties, so that event carries "internet_status" too.
    Initialize(config);
}

PlainMap AnalyticsService::GetCommonEventProperties() const {
    PlainMap properties = BasicAnalyticsTracker::GetCommonEventProperties();
    properties.Set("internet_status", Device::InternetReachability() == Reachability::Online ? "Online" : "Offline");
    return properties;
}

void AnalyticsService::TrackAndLog(std::string_view type, const PlainMap& properties) {
    TrackEvent(type, properties);
    Log::Info(type);
}

void AnalyticsService::TrackI2LanguagesInit(std::string_view language) {
    TrackAndLog("I2Languages init", {{"language", language}});
}

void AnalyticsService::TrackTutorial(int step) {
    TrackEvent("Tutorial", {{"step", step}});
}

void AnalyticsService::TrackGameStart(int gamesCount, int city) {
    TrackEvent("GameStart", {{"city", city}, {"gamesCount", gamesCount}});
    // Follows the event on purpose of order: the shared map the modules were handed still holds
    // GameStart's properties, so after a start in city 3 its "city" is 3 during this call.
    _attribution->TrackLevelStart(gamesCount);
}

void AnalyticsService::TrackGameTurn(int gamesCount, int turn) {
    TrackEvent("GameTurn", {{"gamesCount", gamesCount}, {"turn", turn}});
}

void AnalyticsService::TrackGameLevelUp(int gamesCount, int city, int level) {
    TrackEvent("GameLevelUp", {{"gamesCount", gamesCount}, {"city", city}, {"level", level}});
}

void AnalyticsService::TrackGameFinish(int gamesCount, int city, int reason, int height, int time) {
    TrackEvent("GameFinish",
               {{"gamesCount", gamesCount}, {"city", city}, {"reason", reason}, {"height", height}, {"time", time}});
    _attribution->TrackLevelFinish();
}

void AnalyticsService::TrackBoosterUse(int gamesCount, int city, std::string_view type) {
    TrackEvent("BoosterUse", {{"gamesCount", gamesCount}, {"city", city}, {"type", type}});
}

void AnalyticsService::TrackBoosterBuy(int gamesCount, int city, std::string_view type, std::string_view buyMethod) {
    TrackEvent("BoosterBuy", {{"gamesCount", gamesCount}, {"city", city}, {"type", type}, {"buyMethod", buyMethod}});
}

void AnalyticsService::TrackFameLevelUp(int gamesCount, int fameLevel) {
    TrackEvent("FameLevelUp", {{"gamesCount", gamesCount}, {"fameLevel", fameLevel}});
}

void AnalyticsService::TrackChestOpen(int gamesCount, std::string_view type, std::string_view getMethod) {
    TrackEvent("ChestOpen", {{"gamesCount", gamesCount}, {"type", type}, {"getMethod", getMethod}});
}

}  // namespace App
