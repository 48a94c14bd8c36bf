/*
 * Defines the keys from the build's settings, and finds an event's token in a comma-separated list
 * of name=token pairs.
 */
#include "services/service_keys.h"

#include "base/text.h"

namespace App {

const std::string_view ServiceKeys::AD_APP_KEY = STOREYS_AD_APP_KEY;
const std::string_view ServiceKeys::AD_NETWORK_KEY = STOREYS_AD_NETWORK_KEY;
const std::string_view ServiceKeys::ANALYTICS_KEY = STOREYS_ANALYTICS_KEY;
const std::string_view ServiceKeys::ATTRIBUTION_TOKEN = STOREYS_ATTRIBUTION_TOKEN;

std::string ServiceKeys::AttributionEventToken(std::string_view event) {
    for (const std::string& pair : Velmor::Split(STOREYS_ATTRIBUTION_EVENTS, ',')) {
        const auto halves = Velmor::Split(pair, '=');
        // In "a=1,b=2" the event "b" gives "2". A pair without exactly two halves is passed over,
        // and the first match wins.
        if (halves.size() == 2 && halves[0] == event) return halves[1];
    }
    return {};
}

}  // namespace App
