#include "platform/net/udp_socket.h"

#include <algorithm>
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

std::optional<ReceivedDatagram> UdpSocket::Receive(std::span<std::uint8_t> buffer) {
    // With MSG_TRUNC the system gives the datagram's own length, also when it has cut it.
    const ssize_t size = recv(_descriptor->Number(), buffer.data(), buffer.size(), MSG_TRUNC);
    if (size < 0) return std::nullopt;
    const auto length = static_cast<std::size_t>(size);
    return ReceivedDatagram{buffer.first(std::min(length, buffer.size())), length};
}

}  // namespace Velmor
