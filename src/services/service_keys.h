#pragma once

#include <string>
#include <string_view>

namespace App {

/// The keys of the project's accounts with outside services: settings of the build, in cmake/service_keys.cmake.
struct ServiceKeys {
    static const std::string_view AD_APP_KEY;
    static const std::string_view AD_NETWORK_KEY;
    static const std::string_view ANALYTICS_KEY;
    static const std::string_view ATTRIBUTION_TOKEN;

    /// Empty for an event that has none.
    static std::string AttributionEventToken(std::string_view event);
};

}  // namespace App
