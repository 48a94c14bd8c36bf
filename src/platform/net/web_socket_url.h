#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Velmor {

/// The parts of a ws:// or wss:// address.
struct WebSocketUrl {
    bool Secure = false;
    /// Host and port as written, for the Host header.
    std::string Authority;
    /// An IPv6 address comes without its brackets.
    std::string Host;
    std::uint16_t Port = 0;
    /// Path and query.
    std::string Target;

    static std::optional<WebSocketUrl> Parse(std::string_view text);
};

}  // namespace Velmor
