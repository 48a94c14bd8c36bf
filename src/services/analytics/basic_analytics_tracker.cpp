/*
 * Fans each analytics call out to the registered modules, choosing them by the interfaces they
 * implement. Before an event goes out, a fresh map of common properties is built and handed to the
 * event modules; TrackEvent then adds the event's own properties to that same map. Calls that
 * belong to a special role go through CallOrTrack, which falls back to a plain event. Modules have
 * to be registered before Initialize, which reports the start at once, while the enable keys and
 * test values wait for the config's callback.
 */
#include "services/analytics/basic_analytics_tracker.h"

#include <algorithm>

#include "base/clock.h"
#include "base/numbers.h"
#include "base/text.h"
#include "base/type_name.h"
#include "framework/config/config.h"
#include "framework/util/timestamp_util.h"
#include "platform/storage/preferences.h"
#include "services/analytics/dravo_analytics_hook.h"

namespace Velmor::Framework {
namespace {

constexpr std::string_view TAG = "BasicAnalyticsTracker";
constexpr std::string_view PREFS_APP_STARTS_COUNT = "AppStartsCount";

// For an interstitial shown from "Shop" this gives "type" = "INTERSTITIAL" and "location" =
// "Shop". Here "type" is the format, not the event's name.
PlainMap AdProperties(AdFormat format, std::string key, PlainValue value) {
    return {{"type", ToUpper(NameOf(format))}, {std::move(key), std::move(value)}};
}

}  // namespace

// The log hook is the last member declared, so it is constructed after the modules and context its
// callback uses, and destroyed before them.
BasicAnalyticsTracker::BasicAnalyticsTracker()
    : _dravoHook(std::make_unique<DravoAnalyticsHook>(*this)),
      _logHook(LogHook::Threads::Main, [this](const LogRecord& record) { LogCallback(record); }) {}

BasicAnalyticsTracker::~BasicAnalyticsTracker() = default;

// Finds the role by a cast at run time, in registration order. The result is a separate list that
// shares ownership, so registering a module during a round does not disturb the loop over it.
template <class Role>
std::vector<std::shared_ptr<Role>> BasicAnalyticsTracker::ModulesOf() const {
    std::vector<std::shared_ptr<Role>> found;
    for (const Module& module : _modules) {
        if (auto tracker = std::dynamic_pointer_cast<Role>(module.Tracker)) found.push_back(std::move(tracker));
    }
    return found;
}

/// A module with the role gets the call, and any other that takes events gets the event instead.
template <class Role, class Call>
void BasicAnalyticsTracker::CallOrTrack(Call call, std::string_view event, const PlainMap& properties) {
    for (const auto& module : ModulesOf<IAnalyticsTrackerModule>()) {
        if (auto* specialist = dynamic_cast<Role*>(module.get())) {
            call(*specialist);
        } else if (auto* events = dynamic_cast<IEventAnalyticsTracker*>(module.get())) {
            // This calls the module itself, not the hub's TrackEvent, so the common properties are
            // not merged here. Callers therefore refresh them first. A module with neither role is
            // skipped.
            events->TrackEvent(event, properties);
        }
    }
}

void BasicAnalyticsTracker::RegisterTracker(const std::shared_ptr<IAnalyticsTrackerModule>& tracker,
                                            std::string configKey) {
    if (std::ranges::count(_modules, tracker, &Module::Tracker) > 0) return;
    _modules.push_back({tracker, std::move(configKey)});

    // Links the two roles whichever comes first: a new source is given the targets already
    // present, and a new target is given to the sources already present.
    if (const auto source = std::dynamic_pointer_cast<IAttributionAnalyticsSource>(tracker)) {
        for (const auto& target : ModulesOf<IAttributionAnalyticsTracker>()) source->RegisterAttributionTracker(target);
    } else if (const auto target = std::dynamic_pointer_cast<IAttributionAnalyticsTracker>(tracker)) {
        for (const auto& other : ModulesOf<IAttributionAnalyticsSource>()) other->RegisterAttributionTracker(target);
    }
}

void BasicAnalyticsTracker::Initialize(Config& config) {
    config.AddOnInitializedCallback({this, &BasicAnalyticsTracker::OnConfigInitialized});
    TrackAppStarted();
}

void BasicAnalyticsTracker::TrackAppStarted() {
    // On the first run this is 0: 1 is stored, and both "session" and "count" are 0. On the third
    // run 3 is stored and both are 2. The addition saturates, so the counter cannot wrap to a
    // negative number.
    const int earlierStarts = Preferences::GetInt(PREFS_APP_STARTS_COUNT);
    Preferences::SetInt(PREFS_APP_STARTS_COUNT, SaturatingAdd(earlierStarts, 1));
    _context.Set("session", earlierStarts);

    int installed = Preferences::GetInt(PREFS_INSTALL_DATE_TS);
    if (installed == 0) {
        installed = ClampToInt(TimestampUtil::GetTimestamp());
        SetRegistrationTimestamp(installed);
    }
    // Needed on later runs, when the date is already stored and SetRegistrationTimestamp is not
    // called. It has to precede the event below for "App started" to carry "installDate".
    RefreshInstallDate(installed);
    TrackEvent("App started", {{"count", earlierStarts}});
}

void BasicAnalyticsTracker::SetRegistrationTimestamp(int regTS) {
    const int stored = Preferences::GetInt(PREFS_INSTALL_DATE_TS);
    // A stored 0 means that no date is known. With 1700000000 stored, 1600000000 replaces it,
    // while 1800000000, an equal value, 0 or a negative one is ignored.
    if (regTS <= 0 || (stored != 0 && regTS >= stored)) return;
    Preferences::SetInt(PREFS_INSTALL_DATE_TS, regTS);
    RefreshInstallDate(regTS);
}

void BasicAnalyticsTracker::RefreshInstallDate(int timestamp) {
    _context.Set("installDate", FormatTime(TimestampUtil::UtcDateTimeFromTimestamp(timestamp), "%m/%d/%Y %H:%M:%S"));
}

void BasicAnalyticsTracker::OnConfigInitialized(Config& config) {
    // With no key on any module, the modules keep the state they have. A single key is enough to
    // have every event module set, the keyless ones to enabled.
    if (std::ranges::any_of(_modules, [](const Module& module) { return !module.ConfigKey.empty(); })) {
        ApplyEnableKeys(config);
    }
    TrackTests(config);
}

void BasicAnalyticsTracker::ApplyEnableKeys(const Config& config) {
    for (const Module& module : _modules) {
        auto* events = dynamic_cast<IEventAnalyticsTracker*>(module.Tracker.get());
        if (!events) continue;

        // Dereferencing gives the module's concrete class, so the log names that and not the
        // interface.
        const std::string name = ShortTypeName(typeid(*events));
        if (module.ConfigKey.empty()) {
            Log::Info("[{0}] No config key is specified for the tracker of type {1}. Set enabled = true", TAG, name);
            events->SetEnabled(true);
        } else {
            // A key absent from the config falls back to true, so the module stays on unless it is
            // switched off explicitly.
            const bool enabled = config.GetConfigValue(module.ConfigKey, true);
            events->SetEnabled(enabled);
            Log::Info("[{0}] tracker {1} enabled = {2}", TAG, name, BoolText(enabled));
        }
    }
}

void BasicAnalyticsTracker::TrackTests(const Config& config) {
    using Text = std::optional<std::string>;

    const Text testName = config.GetConfigValue<Text>("test_name");
    Log::Info("TestName = {0}", testName.value_or(""));
    SetUserProperty("testName", testName);

    std::string report = "---- AB TESTS ----";
    // "test_name" has this prefix as well, so when the config lists it, its value is set under
    // both "testName" and "test_name".
    for (const std::string& key : config.GetKeysByPrefix("test_")) {
        const Text value = config.GetConfigValue<Text>(key);
        SetUserProperty(key, value);
        report += Format("\n  {0} = {1}", key, value.value_or(""));
    }
    Log::Info(report);
}

PlainMap BasicAnalyticsTracker::GetCommonEventProperties() const {
    PlainMap properties = _context.Flatten();
    const double seconds = SecondsSince(_startTime);
    properties.Set("appTime", seconds);
    properties.Set("time_from_session_start", seconds);

    // The first frame and a zero delta give no usable rate, and the latter would divide by zero. A
    // delta of 20 ms gives 50, while one of 3 s rounds to 0 and the property is left out.
    if (Clock::Frame() != 0 && Clock::RealDelta() > 0s) {
        if (const int fps = RoundToInt(1 / ToSeconds(Clock::RealDelta())); fps > 0) properties.Set("fps", fps);
    }
    return properties;
}

std::shared_ptr<PlainMap> BasicAnalyticsTracker::RefreshCommonEventProperties() {
    // A new map each time, so one event's own properties do not leak into the next.
    auto properties = std::make_shared<PlainMap>(GetCommonEventProperties());
    for (const auto& module : ModulesOf<IAnalyticsEventTrackerModule>()) module->SetCommonEventProperties(properties);
    return properties;
}

void BasicAnalyticsTracker::SetEnabled(bool enabled) {
    for (const auto& module : ModulesOf<IEventAnalyticsTracker>()) module->SetEnabled(enabled);
}

void BasicAnalyticsTracker::TrackEvent(std::string_view type, const PlainMap& properties) {
    // The modules hold this very map, so a token event that follows carries these properties too.
    const auto shared = RefreshCommonEventProperties();
    // Set before the merge so that an event's own "type" wins: BoosterUse with "block" ends up
    // with "type" = "block", and its name still travels as the first argument.
    shared->Set("type", type);
    Merge(*shared, properties);
    for (const auto& module : ModulesOf<IEventAnalyticsTracker>()) module->TrackEvent(type, *shared);
}

void BasicAnalyticsTracker::TrackError(std::string_view name, const std::exception* exception, PlainMap properties) {
    RefreshCommonEventProperties();
    properties.Set("type", "Exception");
    if (exception) {
        properties.Set("logh", Format("{0} - {1}", name, exception->what()));
        // An exception carries no trace of its own.
        properties.Set("stackTrace", "");
        properties.Set("exception", Format("{0}: {1}", TypeName(typeid(*exception)), exception->what()));
    } else {
        properties.Set("logh", name);
    }

    const auto report = [&](IErrorAnalyticsTracker& module) {
        // Error modules get the exception or the name; `properties` reaches only the modules that
        // take the fallback event.
        exception ? module.TrackError(*exception, name) : module.TrackError(name, {});
    };
    CallOrTrack<IErrorAnalyticsTracker>(report, "Error", properties);
}

void BasicAnalyticsTracker::LogCallback(const LogRecord& record) {
    // Other levels are ignored, so the hub's own Info lines do not come back as error events.
    if (record.Level != LogLevel::Exception) return;
    // Whoever logs an exception is in no position to catch another.
    LogExceptions([&] { TrackError(record.Message, nullptr, {{"stackTrace", record.Stack}}); });
}

bool BasicAnalyticsTracker::CheckErrorCodeTracking(std::string_view, std::string_view errorCode) const {
    return errorCode != "userNotInClan";
}

void BasicAnalyticsTracker::SetUserId(std::string_view id) {
    for (const auto& module : ModulesOf<IUserIdAnalyticsTracker>()) module->SetUserId(id);
}

void BasicAnalyticsTracker::SetUserProperty(std::string_view name, const PlainValue& value) {
    for (const auto& module : ModulesOf<IUserPropertiesAnalyticsTracker>()) module->SetUserProperty(name, value);
}

void BasicAnalyticsTracker::TrackInterstitialAdShown(const AdLocation& location) {
    RefreshCommonEventProperties();
    CallOrTrack<IAdAnalyticsTracker>([&](auto& module) { module.TrackInterstitialAdShown(location); }, "Ad shown",
                                     AdProperties(AdFormat::Interstitial, "location", location));
}

void BasicAnalyticsTracker::TrackRewardedAdShown(int rewardsCount, const AdLocation& location) {
    RefreshCommonEventProperties();
    // The fallback event has no reward count, so a module without the advertisement role can learn
    // it only from this user property.
    SetUserProperty("rewardAdCount", rewardsCount);
    CallOrTrack<IAdAnalyticsTracker>([&](auto& module) { module.TrackRewardedAdShown(rewardsCount, location); },
                                     "Ad shown", AdProperties(AdFormat::Rewarded, "location", location));
}

void BasicAnalyticsTracker::TrackRewardedAdCancelled(const AdLocation& location) {
    RefreshCommonEventProperties();
    CallOrTrack<IAdAnalyticsTracker>([&](auto& module) { module.TrackRewardedAdCancelled(location); }, "Ad cancelled",
                                     AdProperties(AdFormat::Rewarded, "location", location));
}

void BasicAnalyticsTracker::TrackAdSdkInitialized() {
    _adSdkStartTime = WallClock::Now();
}

void BasicAnalyticsTracker::TrackInterstitialAdLoaded() {
    TrackAdLoaded(AdFormat::Interstitial, &IAdAnalyticsTracker::TrackInterstitialAdLoaded);
}

void BasicAnalyticsTracker::TrackRewardedAdLoaded() {
    TrackAdLoaded(AdFormat::Rewarded, &IAdAnalyticsTracker::TrackRewardedAdLoaded);
}

void BasicAnalyticsTracker::TrackBannerAdLoaded() {
    TrackAdLoaded(AdFormat::Banner, &IAdAnalyticsTracker::TrackBannerAdLoaded);
}

void BasicAnalyticsTracker::TrackAdLoaded(AdFormat format, void (IAdAnalyticsTracker::*track)()) {
    // The format's number is the index: Banner 0, Interstitial 1, Rewarded 2, so a fourth format
    // needs a longer array. The flag is set before sending, so a module's exception does not lead
    // to a second attempt.
    if (std::exchange(_adLoadTracked.at(static_cast<std::size_t>(format)), true)) return;
    RefreshCommonEventProperties();
    // An SDK started 2.5 seconds ago gives 2.5; if its start was not reported, the time is 0.
    CallOrTrack<IAdAnalyticsTracker>(std::mem_fn(track), "Ad available",
                                     AdProperties(format, "time_from_sdk_init", SecondsSince(_adSdkStartTime)));
}

void BasicAnalyticsTracker::TrackAdRevenue(std::string_view adPlatform, const AdRevenueInfo& info) {
    RefreshCommonEventProperties();
    // There is no fallback event here: a module without the revenue role is not told. Those with
    // it may build events of their own, hence the refresh above.
    for (const auto& module : ModulesOf<IAdRevenueAnalyticsTracker>()) module->TrackAdRevenue(adPlatform, info);
}

void BasicAnalyticsTracker::TrackNotificationReceived(std::string_view type,
                                                      const std::optional<std::string>& payload) {
    RefreshCommonEventProperties();
    for (const auto& module : ModulesOf<INotificationsAnalyticsTracker>()) {
        module->TrackNotificationReceived(type, payload);
    }
}

void BasicAnalyticsTracker::OnApplicationPause(bool pause) {
    // A pause reported twice reaches the modules once, and an unpause before any pause is dropped.
    if (std::exchange(_paused, pause) == pause) return;
    RefreshCommonEventProperties();
    CallOrTrack<IOnApplicationPauseListener>([pause](auto& module) { module.OnApplicationPause(pause); },
                                             pause ? "Application Paused" : "Application Unpaused", {});
}

}  // namespace Velmor::Framework
