#include "platform/net/udp_socket.h"

#include <cerrno>

namespace Velmor {
namespace {

// The owner reads only now and then, so a burst must fit. The system grants less where its own limit is lower.
constexpr int RECEIVE_BUFFER_BYTES = 4 << 20;

}  // namespace

std::optional<UdpSocket> UdpSocket::Connect(std::span<const SocketAddress> addresses) {
    for (const auto& [storage, size] : addresses) {
        UdpSocket candidate(socket(storage.ss_family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        const int descriptor = candidate._descriptor->Number();
        if (descriptor < 0 || connect(descriptor, reinterpret_cast<const sockaddr*>(&storage), size) != 0) continue;
        setsockopt(descriptor, SOL_SOCKET, SO_RCVBUF, &RECEIVE_BUFFER_BYTES, sizeof RECEIVE_BUFFER_BYTES);
        return candidate;
    }
    return std::nullopt;
}

bool UdpSocket::Send(ByteSpan datagram) {
    return send(_descriptor->Number(), datagram.data(), datagram.size(), 0) >= 0 || errno == EAGAIN || errno == ENOBUFS;
}

std::optional<ByteSpan> UdpSocket::Receive(std::span<std::uint8_t> buffer) {
    const ssize_t size = recv(_descriptor->Number(), buffer.data(), buffer.size(), 0);
    if (size < 0) return std::nullopt;
    return buffer.first(static_cast<std::size_t>(size));
}

}  // namespace Velmor
