#pragma once

#include <chrono>
#include <cstdint>
#include <stop_token>
#include <string>
#include <vector>

#include <sys/socket.h>

namespace Velmor {

/// An IPv4 or IPv6 address with its port.
struct SocketAddress {
    sockaddr_storage Storage{};
    socklen_t Size = 0;
};

/// The addresses of a host name or a written address (IPv6 with or without brackets), in the resolver's order.
/// Gives none when the host is unknown, the time is up or `stop` is requested. Blocks, so call it on a worker.
std::vector<SocketAddress> ResolveHost(std::string host, std::uint16_t port, std::chrono::milliseconds timeout,
                                       const std::stop_token& stop);

}  // namespace Velmor
