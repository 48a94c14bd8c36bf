/*
 * Sets the facts of the build: name, identifier and platform are fixed here, while version, site
 * and hosts come from macros that the build must define.
 */
#include "platform/device/app_info.h"

namespace Velmor {

const std::string_view AppInfo::NAME = "Storeys";
const std::string_view AppInfo::IDENTIFIER = "com.velmor.storeys";
const std::string_view AppInfo::VERSION = STOREYS_VERSION;
const std::string_view AppInfo::PLATFORM = "Linux";
const std::string_view AppInfo::WEB_SITE = STOREYS_WEB_PAGES;
const std::string_view AppInfo::DEV_HOST = STOREYS_DEV_HOST;
const std::string_view AppInfo::LIVE_HOST = STOREYS_LIVE_HOST;

}  // namespace Velmor
