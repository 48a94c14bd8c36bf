#pragma once

#include <optional>

#include "backend/client/transport/transport_thread.h"
#include "backend/client/transport/web_socket_wrapper.h"

namespace Velmor::Dravo {

/// Raises its events on the main thread, moves at most one message each way per 50 ms, and cannot ping.
class WebSocketClientWrapper final : public WebSocketWrapper {
public:
    static constexpr std::chrono::milliseconds LOOP_PAUSE{50};

    WebSocketClientWrapper(std::size_t receiveBufferSize, std::size_t messageBufferSize);
    ~WebSocketClientWrapper() override { Disconnect(); }

    void Connect(const std::string& url) override;
    void Disconnect() override;
    void SendRequest(Bytes message) override;
    void Ping(WebSocket::PongCallback callback) override { callback(false); }

private:
    void Raise(std::function<void()> event, std::chrono::milliseconds pause = {});
    void OnClosed(WebSocket::Ending ending, const std::string& failure);

    WebSocket::Options _options;
    std::optional<TransportThread> _sendLoop;
    std::optional<TransportThread> _receiveLoop;
};

}  // namespace Velmor::Dravo
