/*
 * Passes events, errors, advertisement revenue and session changes to the usage-analytics SDK.
 * Events, errors and revenue are held back while the module is disabled, whereas the user's id and
 * attributes, deep links and pauses go through regardless. The constructor activates the SDK, so
 * these calls find it activated.
 */
#include "services/analytics/app_metrica_tracker.h"

#include "platform/sdk/sdk.h"
#include "platform/sdk/usage_analytics_sdk.h"

namespace Velmor::Framework {
namespace {

IUsageAnalyticsSdk& Service() {
    return Sdk<IUsageAnalyticsSdk>::Get();
}

}  // namespace

AppMetricaTracker::AppMetricaTracker(std::string apiKey) : ProductAnalyticsTracker("AppMetricaTrackingEnabled") {
    Service().Activate(
        {.ApiKey = std::move(apiKey), .SessionTimeout = std::chrono::seconds(60), .SendStatistics = true});
    // Activation happens either way; being enabled decides only whether the session is resumed
    // here.
    if (Enabled()) Service().ResumeSession();
}

void AppMetricaTracker::TrackEvent(std::string_view type, const PlainMap& properties) {
    if (Enabled() && !type.empty()) Service().ReportEvent(type, WithCommonProperties(properties));
}

void AppMetricaTracker::TrackError(std::string_view condition, std::string_view stackTrace) {
    if (Enabled() && !condition.empty()) Service().ReportError(condition, stackTrace);
}

void AppMetricaTracker::TrackError(const std::exception& exception, std::string_view condition) {
    // Unlike the overload above, this one lets an empty condition through, since the exception
    // itself remains to be reported.
    if (Enabled()) Service().ReportException(exception, condition);
}

void AppMetricaTracker::TrackAdRevenue(std::string_view, const AdRevenueInfo& info) {
    if (!Enabled()) return;
    Service().ReportAdRevenue({.Amount = info.Revenue,
                               .Currency = "USD",
                               .AdType = std::string(NameOf(info.AdFormat)),
                               .Network = info.NetworkName,
                               .AdUnit = info.AdUnitIdentifier,
                               .Placement = info.Placement});
}

void AppMetricaTracker::SetUserId(std::string_view id) {
    Service().SetUserProfileId(id);
}

void AppMetricaTracker::SetUserProperty(std::string_view name, const PlainValue& value) {
    if (name.empty()) return;
    const bool asItIs = value.As<bool>() || value.As<std::int64_t>() || value.As<double>();
    // The integer 42 stays a number, a text goes out as text, and a value with no text form
    // becomes an empty string.
    Service().ReportUserAttribute(name, asItIs ? value : value.ToText().value_or(""));
}

void AppMetricaTracker::SetDeeplink(std::string_view link) {
    ProductAnalyticsTracker::SetDeeplink(link);
    Service().ReportAppOpen(link);
}

void AppMetricaTracker::OnApplicationPause(bool pause) {
    // _paused starts as false, so an unpause before any pause does nothing, and a repeated pause
    // does not pause the session twice.
    if (std::exchange(_paused, pause) == pause) return;
    pause ? Service().PauseSession() : Service().ResumeSession();
}

}  // namespace Velmor::Framework
