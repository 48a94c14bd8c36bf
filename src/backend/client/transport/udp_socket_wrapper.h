#pragma once

#include <functional>
#include <optional>
#include <span>
#include <stop_token>
#include <string>

#include "platform/net/udp_socket.h"

namespace Velmor::Dravo {

/// What the KCP connection needs of a socket. It belongs to one thread, on which the events are raised too.
class DatagramSocket {
public:
    virtual ~DatagramSocket() = default;

    /// Blocks while the name is looked up, or until `stop` is requested. Raises exactly one of the two events.
    virtual void Connect(const std::string& host, std::uint16_t port, const std::stop_token& stop) = 0;
    virtual bool Connected() const = 0;
    /// Does nothing unless connected. A failure closes the socket and raises `OnDisconnected`.
    virtual void Send(ByteSpan datagram) = 0;
    /// Never waits: none when no datagram is there, or after an error, which leaves the socket as it is. A datagram
    /// too long for `buffer` comes cut, and says so.
    virtual std::optional<ReceivedDatagram> Receive(std::span<std::uint8_t> buffer) = 0;
    /// Closes the socket and raises nothing.
    virtual void Dispose() = 0;

    std::function<void()> OnConnected = [] {};
    std::function<void()> OnDisconnected = [] {};
};

/// A UDP socket connected to the first address of the host that the system can reach.
class UdpSocketWrapper final : public DatagramSocket {
public:
    static constexpr std::chrono::milliseconds RESOLVE_TIMEOUT{5000};

    void Connect(const std::string& host, std::uint16_t port, const std::stop_token& stop) override;
    bool Connected() const override { return _socket.has_value(); }
    void Send(ByteSpan datagram) override;
    std::optional<ReceivedDatagram> Receive(std::span<std::uint8_t> buffer) override;
    void Dispose() override { _socket.reset(); }

private:
    std::optional<UdpSocket> _socket;
};

}  // namespace Velmor::Dravo
