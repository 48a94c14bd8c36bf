#include "platform/net/web_socket_url.h"

#include <algorithm>
#include <charconv>

namespace Velmor {

std::optional<WebSocketUrl> WebSocketUrl::Parse(std::string_view text) {
    // The parts go into a request as they are, so a blank or a line break could forge a header.
    if (std::ranges::any_of(text, [](unsigned char c) { return c <= ' '; })) return std::nullopt;

    WebSocketUrl url;
    url.Secure = text.starts_with("wss://");
    if (!url.Secure && !text.starts_with("ws://")) return std::nullopt;
    // The fragment after # is never sent to a server.
    text = text.substr(0, text.find('#')).substr(text.find("//") + 2);

    std::string_view host = text.substr(0, text.find_first_of("/?"));
    // Taken before the port and the brackets are cut off.
    url.Authority = host;
    url.Target = text.substr(host.size());
    if (!url.Target.starts_with('/')) url.Target.insert(url.Target.begin(), '/');

    url.Port = url.Secure ? 443 : 80;
    // The colons inside "[::1]" are no port mark, while "[::1]:8080" gives 8080. An empty port or
    // one above 65535, such as 70000, is refused.
    if (const std::size_t colon = host.rfind(':'); colon != std::string_view::npos && !host.ends_with(']')) {
        const char* last = host.data() + host.size();
        const auto [end, error] = std::from_chars(host.data() + colon + 1, last, url.Port);
        if (error != std::errc() || end != last) return std::nullopt;
        host = host.substr(0, colon);
    }
    if (host.starts_with('[') && host.ends_with(']')) host = host.substr(1, host.size() - 2);
    if (host.empty()) return std::nullopt;
    url.Host = host;
    return url;
}

}  // namespace Velmor
