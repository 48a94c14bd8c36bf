#pragma once

#include <string_view>

namespace Velmor {

/// What the build says of the application.
struct AppInfo {
    static const std::string_view NAME;
    static const std::string_view IDENTIFIER;
    static const std::string_view VERSION;
    static const std::string_view PLATFORM;

    /// The site of the privacy policy and the terms that the build was given, with no slash at the end; empty for the
    /// pages that come with the game.
    static const std::string_view WEB_SITE;

    /// The hosts of the built-in connection settings.
    static const std::string_view DEV_HOST;
    static const std::string_view LIVE_HOST;
};

}  // namespace Velmor
