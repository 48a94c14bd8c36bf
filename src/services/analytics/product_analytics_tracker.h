/*
 * Declares the shared base of the product-analytics modules. A subclass passes its preference key
 * to the constructor and gets the common event properties by calling WithCommonProperties. The
 * attribution prefix has to be set before SetAttribution or SetDeeplink, because both read it at
 * the time of the call.
 */
#pragma once

#include "services/analytics/analytics_trackers.h"

namespace Velmor::Framework {

/// What the two product-analytics modules have in common: a switch that is kept in the preferences, events with the
/// common properties, and attribution as user properties.
class ProductAnalyticsTracker : public IAnalyticsEventTrackerModule,
                                public IEventAnalyticsTracker,
                                public IAdRevenueAnalyticsTracker,
                                public IAttributionAnalyticsTracker,
                                public IUserIdAnalyticsTracker,
                                public IUserPropertiesAnalyticsTracker,
                                public IOnApplicationPauseListener {
public:
    bool Enabled() const override { return _enabled; }
    void SetEnabled(bool enabled) override;

    void SetCommonEventProperties(std::shared_ptr<const PlainMap> properties) override;

    const std::string& AttributionPropertyPrefix() const { return _attributionPropertyPrefix; }
    void SetAttributionPropertyPrefix(std::string prefix) override { _attributionPropertyPrefix = std::move(prefix); }
    void SetAttribution(const PlainMap& attribution) override;
    void SetDeeplink(std::string_view link) override;

protected:
    explicit ProductAnalyticsTracker(std::string enabledKey);

    PlainMap WithCommonProperties(const PlainMap& properties) const;

private:
    // Must stay declared before _enabled, whose initializer reads the preference under this key.
    std::string _enabledKey;
    bool _enabled;
    // Empty until set, and joined without a separator: "ad_" and "source" give "ad_source".
    std::string _attributionPropertyPrefix;
    // Null until set, which WithCommonProperties treats as an empty map.
    std::shared_ptr<const PlainMap> _commonEventProperties;
};

}  // namespace Velmor::Framework
