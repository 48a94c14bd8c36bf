/*
 * Forwards events, user properties and advertisement revenue to the product-analytics SDK, saving
 * up banner impressions so that many of them leave as one event. Events pass through TrackEvent,
 * which drops them unless the module is both enabled and initialized, while user properties go
 * straight to the SDK. The banner sum lives in memory and in the preferences, and
 * FlushBannerRevenue turns it into an event and clears it.
 */
#include "services/analytics/amplitude_tracker.h"

#include "base/format.h"
#include "platform/sdk/product_analytics_sdk.h"
#include "platform/sdk/sdk.h"
#include "platform/storage/preferences.h"

namespace Velmor::Framework {
namespace {

constexpr std::string_view PREFS_BANNER_REVENUE = "AmplitudeCumulativeBannerRevenue";

IProductAnalyticsSdk& Service() {
    return Sdk<IProductAnalyticsSdk>::Get();
}

}  // namespace

AmplitudeTracker::AmplitudeTracker(std::string apiKey)
    : ProductAnalyticsTracker("AmplitudeTrackingEnabled"), _apiKey(std::move(apiKey)) {
    if (Enabled()) Init();
    // The member starts as false, so this call counts as a change and loads the sum that an
    // earlier run left unsent.
    SetCumulativeBannerRevenueMode(true);
}

void AmplitudeTracker::Init() {
    Service().Init({.ApiKey = _apiKey, .TrackSessionEvents = true, .Logging = true});
    _initialized = true;
}

void AmplitudeTracker::SetEnabled(bool enabled) {
    ProductAnalyticsTracker::SetEnabled(enabled);
    // Disabling leaves _initialized set, so switching off and on again does not initialize the SDK
    // twice.
    if (enabled && !_initialized) Init();
}

void AmplitudeTracker::SetCumulativeBannerRevenueMode(bool cumulative) {
    if (std::exchange(_cumulativeBannerRevenueMode, cumulative) == cumulative) return;
    if (cumulative) {
        _cumulativeBannerRevenue = Preferences::GetFloat(PREFS_BANNER_REVENUE);
    } else {
        FlushBannerRevenue();
    }
}

void AmplitudeTracker::TrackEvent(std::string_view type, const PlainMap& properties) {
    if (Enabled() && _initialized) Service().LogEvent(type, WithCommonProperties(properties));
}

void AmplitudeTracker::TrackAdRevenue(std::string_view, const AdRevenueInfo& info) {
    AddUserProperty(Format("adRevenue{0}", NameOf(info.AdFormat)), info.Revenue);
    AddUserProperty("adRevenue", info.Revenue);
    if (!Enabled() || !_initialized) return;

    // Set for every format and before the flush, so a cumulative event sent from here carries the
    // country of the impression that triggered it.
    _adCountryCode = info.CountryCode;
    // With 0.02 saved, a banner worth 0.01 only raises the sum to 0.03. An interstitial worth 0.5
    // then sends its own event, followed by one of 0.03 from the flush.
    if (info.AdFormat == AdFormat::Banner && _cumulativeBannerRevenueMode) {
        return SetBannerRevenue(_cumulativeBannerRevenue + info.Revenue);
    }

    TrackEvent("Ad revenue", {{"adFormat", NameOf(info.AdFormat)},
                              {"revenue", info.Revenue},
                              {"networkName", info.NetworkName},
                              {"adUnitIdentifier", info.AdUnitIdentifier},
                              {"placement", info.Placement},
                              {"countryCode", info.CountryCode},
                              {"location", info.Location}});
    if (_cumulativeBannerRevenueMode) FlushBannerRevenue();
}

void AmplitudeTracker::FlushBannerRevenue() {
    if (_cumulativeBannerRevenue <= 0) return;
    TrackEvent("Ad revenue", {{"adFormat", NameOf(AdFormat::Banner)},
                              {"revenue", _cumulativeBannerRevenue},
                              {"networkName", "cumulative"},
                              {"adUnitIdentifier", ""},
                              {"placement", ""},
                              {"countryCode", _adCountryCode}});
    SetBannerRevenue(0);
}

void AmplitudeTracker::SetBannerRevenue(double sum) {
    _cumulativeBannerRevenue = sum;
    // Saved on each change. The double is narrowed to a float, so the next run resumes from a
    // rounded sum.
    Preferences::SetFloat(PREFS_BANNER_REVENUE, static_cast<float>(sum));
}

void AmplitudeTracker::SetUserId(std::string_view id) {
    Service().SetUserId(id);
}

void AmplitudeTracker::SetUserProperty(std::string_view name, const PlainValue& value) {
    Service().SetUserProperty(name, value);
}

void AmplitudeTracker::AddUserProperty(std::string_view name, const PlainValue& amount) {
    Service().AddUserProperty(name, amount);
}

void AmplitudeTracker::OnApplicationPause(bool pause) {
    if (pause) FlushBannerRevenue();
    TrackEvent(pause ? "Application Paused" : "Application Unpaused");
}

}  // namespace Velmor::Framework
