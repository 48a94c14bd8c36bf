#pragma once

#include <memory>

#include "framework/persistent/user_properties_analytics_tracker.h"
#include "services/application_pause_listener.h"

// The roles in analytics. The hub passes each call on to the modules that have the role it belongs to.

namespace Velmor::Framework {

enum class AdFormat { Banner, Interstitial, Rewarded };

constexpr std::string_view NameOf(AdFormat format) {
    return format == AdFormat::Banner ? "Banner" : format == AdFormat::Interstitial ? "Interstitial" : "Rewarded";
}

/// The name of the screen that asked for a full-screen advertisement, if one did.
using AdLocation = std::optional<std::string>;

/// What one impression earned, in US dollars.
struct AdRevenueInfo {
    Framework::AdFormat AdFormat = Framework::AdFormat::Banner;
    std::string AdUnitIdentifier;
    std::string NetworkName;
    std::string Placement;
    double Revenue = 0;
    std::string CountryCode;
    AdLocation Location;
};

/// Marks what can be registered with the hub.
class IAnalyticsTrackerModule {
public:
    virtual ~IAnalyticsTrackerModule() = default;
};

class IAnalyticsEventTrackerModule : public IAnalyticsTrackerModule {
public:
    /// The map is shared, not copied: the hub goes on to add the event's own properties to it.
    virtual void SetCommonEventProperties(std::shared_ptr<const PlainMap> properties) = 0;
};

class IEventAnalyticsTracker {
public:
    virtual ~IEventAnalyticsTracker() = default;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void TrackEvent(std::string_view type, const PlainMap& properties = {}) = 0;
};

class IUserIdAnalyticsTracker {
public:
    virtual ~IUserIdAnalyticsTracker() = default;
    virtual void SetUserId(std::string_view id) = 0;
};

class IErrorAnalyticsTracker {
public:
    virtual ~IErrorAnalyticsTracker() = default;
    virtual void TrackError(std::string_view condition, std::string_view stackTrace) = 0;
    virtual void TrackError(const std::exception& exception, std::string_view condition) = 0;
};

class IAttributionAnalyticsTracker {
public:
    virtual ~IAttributionAnalyticsTracker() = default;
    virtual void SetAttributionPropertyPrefix(std::string prefix) = 0;
    virtual void SetAttribution(const PlainMap& attribution) = 0;
    virtual void SetDeeplink(std::string_view link) = 0;
};

class IAttributionAnalyticsSource {
public:
    virtual ~IAttributionAnalyticsSource() = default;
    virtual void RegisterAttributionTracker(std::shared_ptr<IAttributionAnalyticsTracker> tracker) = 0;
};

class IAdRevenueAnalyticsTracker {
public:
    virtual ~IAdRevenueAnalyticsTracker() = default;
    virtual void TrackAdRevenue(std::string_view adPlatform, const AdRevenueInfo& info) = 0;
};

class IAdAnalyticsTracker : public IAdRevenueAnalyticsTracker {
public:
    virtual void TrackInterstitialAdShown(const AdLocation& location) = 0;
    virtual void TrackRewardedAdShown(int rewardsCount, const AdLocation& location) = 0;
    virtual void TrackRewardedAdCancelled(const AdLocation& location) = 0;
    virtual void TrackAdSdkInitialized() = 0;
    virtual void TrackInterstitialAdLoaded() = 0;
    virtual void TrackRewardedAdLoaded() = 0;
    virtual void TrackBannerAdLoaded() = 0;
};

class INotificationsAnalyticsTracker {
public:
    virtual ~INotificationsAnalyticsTracker() = default;
    virtual void TrackNotificationReceived(std::string_view type, const std::optional<std::string>& payload) = 0;
};

class IPolicyAnalyticsTracker {
public:
    virtual ~IPolicyAnalyticsTracker() = default;
    virtual void TrackPolicyShown() = 0;
    virtual void TrackPolicyApproved() = 0;
    virtual void TrackPolicyTermsPressed() = 0;
};

class IStoreReviewAnalyticsTracker {
public:
    virtual ~IStoreReviewAnalyticsTracker() = default;
};

}  // namespace Velmor::Framework
