#include "app/options/web_pages.h"

#include "platform/device/app_info.h"
#include "platform/device/device.h"
#include "platform/storage/packaged_files.h"

namespace App {
namespace {

using Velmor::AppInfo;
using Velmor::Device;
using Velmor::PackagedFiles;

/// The operator's, if the build was given one, and otherwise the folder of the pages that come with the game.
std::string WebSite() {
    if (!AppInfo::WEB_SITE.empty()) return std::string(AppInfo::WEB_SITE);
    return Device::FileUrl(PackagedFiles::Folder() / "web");
}

}  // namespace

void OpenPrivacyPolicy() {
    Device::OpenUrl(WebSite() + "/privacy.html");
}

void OpenTermsOfUse() {
    Device::OpenUrl(WebSite() + "/tac.html");
}

}  // namespace App
