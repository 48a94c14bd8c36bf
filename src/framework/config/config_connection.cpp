/*
 * Builds the back-end connection's settings anew on each call from the values that `Config` holds.
 * `GetDravoConfig` first needs a project, then takes the delivered service or the template for the
 * current mode as a base. `MergeDravoConfig` writes the project's client key and name into that
 * base.
 */
#include "base/format.h"
#include "base/text.h"
#include "framework/config/config.h"
#include "platform/device/app_info.h"

namespace Velmor::Framework {
namespace {

/// The build names one host for each mode, which stands for every server, proxy and mirror of that mode.
PlainMap ConnectionTemplate(std::string_view host, int webSocketPort, int udpPort, std::size_t tableSources) {
    constexpr std::size_t SERVERS_AND_PROXIES = 4;
    return {
        {"server_urls", PlainList(SERVERS_AND_PROXIES, Format("wss://{0}/wss_{1}/", host, webSocketPort))},
        {"server_udp_urls", PlainList(1, Format("{0}:{1}", host, udpPort))},
        {"tables_path", PlainList(tableSources, Format("https://{0}/{{0}}/", host))},
        {"log_reporter", PlainMap{{"url", Format("https://{0}/api/v1/log/batch", host)}}},
    };
}

// Null for a key that is missing and also for a value that is not text. The pointer leads into
// `map`.
const std::string* FindText(const PlainMap& map, std::string_view key) {
    const PlainValue* value = map.Find(key);
    return value ? value->As<std::string>() : nullptr;
}

}  // namespace

std::optional<PlainMap> Config::GetDravoConfig() const {
    const auto project = GetDravoProjectConfig();
    if (!project) return std::nullopt;

    const auto service = ParseJsonObject(GetConfigValue<std::string>("dravo_service"));
    // A service that is unset, malformed or empty falls back to a template. One that has any entry
    // is used as it is, without gaps being filled from the template.
    if (service && !service->Empty()) return MergeDravoConfig(*service, *project);
    return MergeDravoConfig(_devMode ? GetDefaultDevDravoConfigTemplate() : GetDefaultLiveDravoConfigTemplate(),
                            *project);
}

std::optional<PlainMap> Config::GetDravoProjectConfig() const {
    // The project must be stored as JSON text: a nested map does not convert to `std::string`, and
    // so counts as no project.
    return ParseJsonObject(GetConfigValue<std::string>("dravo_project"));
}

PlainMap Config::GetDefaultDevDravoConfigTemplate() {
    return ConnectionTemplate(AppInfo::DEV_HOST, 11000, 10666, 2);
}

PlainMap Config::GetDefaultLiveDravoConfigTemplate() {
    return ConnectionTemplate(AppInfo::LIVE_HOST, 16000, 16666, 3);
}

std::optional<PlainMap> Config::MergeDravoConfig(PlainMap settings, const PlainMap& project) {
    const std::string* clientKey = FindText(project, "client_key");
    const std::string* projectName = FindText(project, "project_name");
    if (!clientKey || !projectName) return std::nullopt;
    return MergeDravoConfig(std::move(settings), *clientKey, *projectName);
}

PlainMap Config::MergeDravoConfig(PlainMap settings, std::string_view clientKey, std::string_view projectName) {
    // This replaces a client key that the service may have brought along.
    settings["client_key"] = clientKey;

    PlainValue* paths = settings.Find("tables_path");
    if (!paths || !paths->As<PlainList>()) return settings;
    for (PlainValue& path : *paths->As<PlainList>()) {
        // The paths come from outside, so they are not used as format patterns.
        if (const auto* text = path.As<std::string>()) path = ReplaceAll(*text, "{0}", projectName);
    }
    return settings;
}

}  // namespace Velmor::Framework
