/*
 * Looks up a host, connects a UDP socket to it and passes datagrams through, turning failures to
 * connect or send into events.
 */
#include "backend/client/transport/udp_socket_wrapper.h"

#include "backend/client/debug_logger.h"

namespace Velmor::Dravo {

void UdpSocketWrapper::Connect(const std::string& host, std::uint16_t port, const std::stop_token& stop) {
    DebugLogger::Log("[UdpSocketWrapper] connect to {0}:{1}", host, port);
    const std::vector<SocketAddress> addresses = ResolveHost(host, port, RESOLVE_TIMEOUT, stop);
    if (addresses.empty() && !stop.stop_requested()) {
        DebugLogger::Log("[UdpSocketWrapper] Failed to resolve host: {0}", host);
    }
    // A failed or stopped lookup comes through here too, so each call raises one event.
    _socket = UdpSocket::Connect(addresses);
    _socket ? OnConnected() : OnDisconnected();
}

void UdpSocketWrapper::Send(ByteSpan datagram) {
    if (!_socket || _socket->Send(datagram)) return;
    // Closed before the event, so that a Send from its handler does nothing.
    Dispose();
    OnDisconnected();
}

std::optional<ReceivedDatagram> UdpSocketWrapper::Receive(std::span<std::uint8_t> buffer) {
    return _socket ? _socket->Receive(buffer) : std::nullopt;
}

}  // namespace Velmor::Dravo
