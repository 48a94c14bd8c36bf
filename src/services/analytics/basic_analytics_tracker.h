#pragma once

#include <array>

#include "base/log.h"
#include "base/object.h"
#include "services/analytics/analytics_context.h"
#include "services/analytics/analytics_trackers.h"

namespace Velmor::Framework {

class Config;
class DravoAnalyticsHook;

/// The hub of analytics, on the main thread. It passes each call on to its modules in the order they were registered,
/// adds the common properties to every event, and reports the back-end library's events and every logged exception.
/// A module's exception ends the round and reaches the caller.
class BasicAnalyticsTracker : public Object,
                              public IAdAnalyticsTracker,
                              public INotificationsAnalyticsTracker,
                              public IPolicyAnalyticsTracker,
                              public IStoreReviewAnalyticsTracker,
                              public IUserIdAnalyticsTracker,
                              public IUserPropertiesAnalyticsTracker,
                              public IEventAnalyticsTracker,
                              public IOnApplicationPauseListener {
public:
    /// Unix seconds of the earliest known install or registration.
    static constexpr std::string_view PREFS_INSTALL_DATE_TS = "installDateTS";

    BasicAnalyticsTracker();
    ~BasicAnalyticsTracker() override;

    AnalyticsContext& Context() { return _context; }

    /// `configKey` names the remote value that switches the module's events on or off.
    void RegisterTracker(const std::shared_ptr<IAnalyticsTrackerModule>& tracker, std::string configKey = {});
    bool IsInitialized() const { return !_modules.empty(); }

    /// Counts and reports the application's start. Call it once the modules are registered.
    void Initialize(Config& config);

    bool Enabled() const override { return true; }
    void SetEnabled(bool enabled) override;

    /// The event's name goes into the property "type", unless `properties` has a "type" of its own.
    void TrackEvent(std::string_view type, const PlainMap& properties = {}) override;
    void TrackError(std::string_view name, const std::exception* exception, PlainMap properties = {});
    void TrackAppReady() { TrackEvent("App ready"); }

    void SetUserId(std::string_view id) override;
    void SetUserProperty(std::string_view name, const PlainValue& value) override;

    /// The earliest time wins.
    void SetRegistrationTimestamp(int regTS);

    void TrackPolicyShown() override { TrackEvent("Policy Shown"); }
    void TrackPolicyApproved() override { TrackEvent("Policy Approved"); }
    void TrackPolicyTermsPressed() override { TrackEvent("Policy Terms Pressed"); }

    void TrackInterstitialAdShown(const AdLocation& location) override;
    void TrackRewardedAdShown(int rewardsCount, const AdLocation& location) override;
    void TrackRewardedAdCancelled(const AdLocation& location) override;
    void TrackAdSdkInitialized() override;
    void TrackInterstitialAdLoaded() override;
    void TrackRewardedAdLoaded() override;
    void TrackBannerAdLoaded() override;
    void TrackAdRevenue(std::string_view adPlatform, const AdRevenueInfo& info) override;

    void TrackNotificationReceived(std::string_view type, const std::optional<std::string>& payload) override;
    void OnApplicationPause(bool pause) override;

    /// Whether a back-end reply with this code is worth an event.
    virtual bool CheckErrorCodeTracking(std::string_view messageType, std::string_view errorCode) const;

protected:
    virtual PlainMap GetCommonEventProperties() const;

private:
    struct Module {
        std::shared_ptr<IAnalyticsTrackerModule> Tracker;
        std::string ConfigKey;
    };

    template <class Role>
    std::vector<std::shared_ptr<Role>> ModulesOf() const;

    template <class Role, class Call>
    void CallOrTrack(Call call, std::string_view event, const PlainMap& properties);

    std::shared_ptr<PlainMap> RefreshCommonEventProperties();
    void TrackAdLoaded(AdFormat format, void (IAdAnalyticsTracker::*track)());
    void TrackAppStarted();
    void RefreshInstallDate(int timestamp);
    void OnConfigInitialized(Config& config);
    void ApplyEnableKeys(const Config& config);
    void TrackTests(const Config& config);
    void LogCallback(const LogRecord& record);

    AnalyticsContext _context{"Root"};
    std::vector<Module> _modules;
    WallTime _startTime = WallClock::Now();
    bool _paused = false;
    std::optional<WallTime> _adSdkStartTime;
    /// By format: "Ad available" goes out once a run.
    std::array<bool, 3> _adLoadTracked{};

    std::unique_ptr<DravoAnalyticsHook> _dravoHook;
    LogHook _logHook;
};

}  // namespace Velmor::Framework
