#include "app/options/web_pages.h"

#include "platform/device/app_info.h"
#include "platform/device/device.h"

namespace App {

using Velmor::AppInfo;
using Velmor::Device;

void OpenPrivacyPolicy() {
    Device::OpenUrl(std::string(AppInfo::WEB_SITE) + "/privacy.html");
}

void OpenTermsOfUse() {
    Device::OpenUrl(std::string(AppInfo::WEB_SITE) + "/tac.html");
}

}  // namespace App
