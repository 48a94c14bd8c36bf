#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/client/serialization/dravo_object.h"
#include "base/callback.h"

namespace Velmor::Dravo {

/// The settings of one back-end context, and which server of each list is the current one. Main thread only.
class DravoConfig {
public:
    struct UdpAddress {
        std::string Host;
        std::uint16_t Port = 0;

        bool operator==(const UdpAddress&) const = default;
    };

    enum class WebSocketImplementations { DefaultWebSocket, ClientWebSocket };

    explicit DravoConfig(std::string contextId = {}) : ContextId(std::move(contextId)) {}

    /// May be called again: the server lists are then refilled, and a section that is absent keeps its values.
    void Initialize(const DravoObject& data);
    /// Throws as `DravoObject::FromJSONString` does, but quotes nothing of the text.
    void InitializeFromJSON(std::string_view json);

    std::optional<std::string> GetWebSocketUrl();
    std::optional<UdpAddress> GetUdpAddress();

    /// These move on to the next server and remember it, so that the next run starts at the one tried last.
    void NextWebSocketUrl();
    /// False when the list has wrapped around.
    bool NextUdpUrl();

    /// Looks at the first address only, whichever is the current one.
    bool CheckUdpAvailable() const;

    /// `index`, or the one after it, if that lies within `count` entries; else 0, and -1 when there are none.
    static int GetValidIndex(std::size_t count, int index, bool next);

    const std::string ContextId;
    std::string ClientKey;
    /// JSON that describes the application to the server.
    std::string AppInfo;
    /// Lets support find this device in the server's logs.
    std::string DebugId;
    std::vector<std::string> ServerWebSocketUrls;
    std::vector<UdpAddress> ServerUdpUrls;
    WebSocketImplementations WebSocketImplementation = WebSocketImplementations::DefaultWebSocket;
    bool CompressionEnabled = true;
    int MinMessageBytesToCompress = 13312;
    /// Extra fields for the login request.
    DravoObjectPtr LoginParameters;
    std::string LogReporterUrl;

    /// Is handed the whole settings by each `Initialize`: the data tables read their own keys from them.
    Callback<const DravoObject&> ConfigureTables;

private:
    void ReadServers(const DravoObject& data);
    void DescribeApplication();

    int _webSocketUrlIndex = 0;
    int _udpUrlIndex = 0;
};

}  // namespace Velmor::Dravo
