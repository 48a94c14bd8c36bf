#pragma once

#include <string>
#include <string_view>

namespace Velmor::Dravo {

/// The names of the library's preference keys, for one context.
class DravoPrefs {
public:
    static constexpr char PREFIX[] = "com.velmor.dravo.";

    static std::string GetWebSocketUrlIndex(std::string_view contextId) { return Key(contextId, "WebSocketUrlIndex"); }
    static std::string GetUdpUrlIndex(std::string_view contextId) { return Key(contextId, "UdpUrlIndex"); }
    static std::string GetLoginUserID(std::string_view contextId) { return Key(contextId, "LoginUserID"); }
    static std::string GetAuthUID(std::string_view contextId) { return Key(contextId, "AuthUID"); }
    /// The password's key, in the credential store.
    static std::string GetAuthKey(std::string_view contextId) { return Key(contextId, "AuthKey"); }
    /// A prefix: the id of a binding's provider follows it.
    static std::string GetAuthBindDone(std::string_view contextId) { return Key(contextId, "AuthBinded_"); }

private:
    static std::string Key(std::string_view contextId, std::string_view suffix) {
        return std::string(PREFIX).append(contextId).append(suffix);
    }
};

}  // namespace Velmor::Dravo
