/*
 * Holds the stored switch and the common event properties, and turns attribution into user
 * properties and one event. These go out through SetUserProperty and TrackEvent, which this class
 * does not define itself.
 */
#include "services/analytics/product_analytics_tracker.h"

#include "base/log.h"
#include "platform/storage/preferences.h"

namespace Velmor::Framework {

// A preference that was never written counts as 1, so the module starts enabled; a stored value
// other than 1 disables it.
ProductAnalyticsTracker::ProductAnalyticsTracker(std::string enabledKey)
    : _enabledKey(std::move(enabledKey)), _enabled(Preferences::GetInt(_enabledKey, 1) == 1) {}

void ProductAnalyticsTracker::SetEnabled(bool enabled) {
    _enabled = enabled;
    Preferences::SetInt(_enabledKey, enabled);
}

void ProductAnalyticsTracker::SetCommonEventProperties(std::shared_ptr<const PlainMap> properties) {
    _commonEventProperties = std::move(properties);
}

PlainMap ProductAnalyticsTracker::WithCommonProperties(const PlainMap& properties) const {
    // Works on a copy, because the common map is shared and const.
    PlainMap all = _commonEventProperties ? *_commonEventProperties : PlainMap();
    Merge(all, properties);
    return all;
}

void ProductAnalyticsTracker::SetAttribution(const PlainMap& attribution) {
    PlainMap properties;
    for (const auto& [key, value] : attribution) {
        SetUserProperty(_attributionPropertyPrefix + key, value.ToText());
        properties.Set(_attributionPropertyPrefix + key, value);
    }

    const std::string json = ToJson(attribution);
    // Besides the single entries, the event carries the whole attribution as one JSON text.
    properties.Set(_attributionPropertyPrefix + "json", json);
    Log::Info("Adjust attribution: {0}", json);
    TrackEvent("Attribution", properties);
}

void ProductAnalyticsTracker::SetDeeplink(std::string_view link) {
    SetUserProperty(_attributionPropertyPrefix + "deeplink", link);
    Log::Info("{0} deeplink complete", _attributionPropertyPrefix);
}

}  // namespace Velmor::Framework
