#pragma once

#include <algorithm>
#include <deque>

#include "backend/client/transport/udp_socket_wrapper.h"

namespace Velmor::Testing {

/// A socket with no network behind it: it receives what is put into `Inbox`, and sends into `Outbox`.
class FakeDatagramSocket final : public Dravo::DatagramSocket {
public:
    void Connect(const std::string&, std::uint16_t, const std::stop_token&) override {
        _connected = true;
        OnConnected();
    }

    bool Connected() const override { return _connected; }
    void Dispose() override { _connected = false; }

    void Send(ByteSpan datagram) override {
        if (!_connected) return;
        if (!Broken) return Outbox.push_back(ToBytes(datagram));
        Dispose();
        OnDisconnected();
    }

    /// Cuts a datagram too long for the buffer, and says so, as the system does.
    std::optional<ReceivedDatagram> Receive(std::span<std::uint8_t> buffer) override {
        if (!_connected || Inbox.empty()) return std::nullopt;
        const std::size_t length = Inbox.front().size();
        const std::size_t size = std::min(length, buffer.size());
        std::copy_n(Inbox.front().begin(), size, buffer.begin());
        Inbox.pop_front();
        return ReceivedDatagram{buffer.first(size), length};
    }

    std::deque<Bytes> Inbox;
    std::deque<Bytes> Outbox;
    bool Broken = false;

private:
    bool _connected = false;
};

}  // namespace Velmor::Testing
