#include "backend/client/dravo_config.h"

#include "backend/account/analytics.h"
#include "backend/client/dravo_prefs.h"
#include "backend/client/protocol.h"
#include "backend/client/serialization/json_tokenizer.h"
#include "backend/client/shared_prefs.h"
#include "platform/codec/digest.h"
#include "platform/device/app_info.h"
#include "platform/device/device.h"

namespace Velmor::Dravo {
namespace {

constexpr std::size_t DEBUG_ID_LENGTH = 16;

std::vector<std::string> NonEmptyTexts(const DravoValue& list) {
    std::vector<std::string> texts;
    const DravoListPtr items = list.AsList();
    for (const DravoValue& item : OrEmpty(items)) {
        if (const auto* text = item.As<std::string>(); text && !text->empty()) texts.push_back(*text);
    }
    return texts;
}

/// "[scheme://]host:port[?anything]", where the host may itself hold colons.
std::optional<DravoConfig::UdpAddress> ParseUdpUrl(std::string_view url) {
    if (const std::size_t scheme = url.find("://"); scheme != std::string_view::npos) url.remove_prefix(scheme + 3);
    url = url.substr(0, url.find('?'));
    const std::size_t colon = url.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;

    const std::uint16_t port = DravoValue(url.substr(colon + 1)).ConvertTo<std::uint16_t>().value_or(0);
    if (port == 0) return std::nullopt;
    return DravoConfig::UdpAddress{std::string(url.substr(0, colon)), port};
}

bool IsUsable(const DravoConfig::UdpAddress& address) {
    return !address.Host.empty() && address.Port != 0;
}

template <class Entry>
std::optional<Entry> CurrentEntry(const std::vector<Entry>& list, int& index) {
    index = DravoConfig::GetValidIndex(list.size(), index, false);
    return index < 0 ? std::nullopt : std::optional(list[index]);
}

}  // namespace

void DravoConfig::Initialize(const DravoObject& data) {
    ClientKey = data.SafeGetString("client_key");
    ReadServers(data);
    if (const DravoObjectPtr reporter = data["log_reporter"].AsObject())
        LogReporterUrl = reporter->SafeGetString("url");
    if (const DravoObjectPtr compression = data["compression"].AsObject()) {
        CompressionEnabled = compression->SafeGetValue("enabled", false);
        MinMessageBytesToCompress = compression->SafeGetValue("min_size", 0);
    }
    _webSocketUrlIndex = SharedPrefs::GetInt(DravoPrefs::GetWebSocketUrlIndex(ContextId));
    _udpUrlIndex = SharedPrefs::GetInt(DravoPrefs::GetUdpUrlIndex(ContextId));
    ConfigureTables(data);
    DescribeApplication();
}

void DravoConfig::InitializeFromJSON(std::string_view json) {
    try {
        Initialize(OrEmpty(DravoObject::FromJSONString(json)));
    } catch (const JSONParseError& error) {
        // The reader's own words would carry the client key into the log.
        throw JSONParseError("Malformed settings", error.Position, "...");
    }
}

void DravoConfig::ReadServers(const DravoObject& data) {
    ServerWebSocketUrls = NonEmptyTexts(data["server_urls"]);
    const std::string singleUrl = data.SafeGetString("service_websocket");
    if (ServerWebSocketUrls.empty() && !singleUrl.empty()) ServerWebSocketUrls.push_back(singleUrl);

    ServerUdpUrls.clear();
    for (const std::string& url : NonEmptyTexts(data["server_udp_urls"])) {
        if (const auto address = ParseUdpUrl(url)) ServerUdpUrls.push_back(*address);
    }
    const UdpAddress single{data.SafeGetString("server_udp_address"),
                            data.SafeGetValue<std::uint16_t>("server_udp_port")};
    if (ServerUdpUrls.empty() && IsUsable(single)) ServerUdpUrls.push_back(single);
}

void DravoConfig::DescribeApplication() {
    using Application = Velmor::AppInfo;
    const DravoObject description{{"identifier", Application::IDENTIFIER},
                                  {"version", Application::VERSION},
                                  {"platform", Application::PLATFORM},
                                  {"packageVersion", PackageInfo::VERSION}};
    AppInfo = description.ToJSONString();

    const std::string identity = Device::UniqueIdentifier().append(Application::IDENTIFIER);
    DebugId = ToBase64(Md5(AsBytes(identity))).substr(0, DEBUG_ID_LENGTH);
    Analytics::GetInstance(ContextId).SetDebugId(DebugId);
}

std::optional<std::string> DravoConfig::GetWebSocketUrl() {
    return CurrentEntry(ServerWebSocketUrls, _webSocketUrlIndex);
}

std::optional<DravoConfig::UdpAddress> DravoConfig::GetUdpAddress() {
    return CurrentEntry(ServerUdpUrls, _udpUrlIndex);
}

void DravoConfig::NextWebSocketUrl() {
    _webSocketUrlIndex = GetValidIndex(ServerWebSocketUrls.size(), _webSocketUrlIndex, true);
    SharedPrefs::SetInt(DravoPrefs::GetWebSocketUrlIndex(ContextId), _webSocketUrlIndex);
}

bool DravoConfig::NextUdpUrl() {
    const int previous = std::exchange(_udpUrlIndex, GetValidIndex(ServerUdpUrls.size(), _udpUrlIndex, true));
    SharedPrefs::SetInt(DravoPrefs::GetUdpUrlIndex(ContextId), _udpUrlIndex);
    return _udpUrlIndex > previous;
}

bool DravoConfig::CheckUdpAvailable() const {
    return !ServerUdpUrls.empty() && IsUsable(ServerUdpUrls.front());
}

int DravoConfig::GetValidIndex(std::size_t count, int index, bool next) {
    if (count == 0) return -1;
    const std::int64_t wanted = std::int64_t{index} + (next ? 1 : 0);
    return wanted >= 0 && std::cmp_less(wanted, count) ? static_cast<int>(wanted) : 0;
}

}  // namespace Velmor::Dravo
