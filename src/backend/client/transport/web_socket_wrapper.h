#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/net/web_socket.h"

namespace Velmor::Dravo {

/// The one WebSocket connection that the transport drives.
///
/// Set the events before `Connect`. `Connect` and `Disconnect` must not run beside any other call, nor inside an event
/// that comes from another thread; the rest may be called from any thread. Destroying it raises nothing.
class WebSocketWrapper {
public:
    static constexpr std::chrono::milliseconds CONNECTION_TIMEOUT{5000};

    virtual ~WebSocketWrapper() = default;

    /// Drops any connection without an event and starts a new one.
    virtual void Connect(const std::string& url) = 0;
    /// Raises nothing.
    virtual void Disconnect() = 0;
    /// Sends one binary message; dropped unless connected.
    virtual void SendRequest(Bytes message) = 0;
    virtual void Ping(WebSocket::PongCallback callback) = 0;

    bool Connected() const { return _webSocket && _webSocket->IsOpen(); }

    std::function<void()> OnConnectionOpened = [] {};
    /// Once, when the connection closes or the attempt fails.
    std::function<void()> OnConnectionClosed = [] {};
    std::function<void(Bytes)> ProcessMessage = [](const Bytes&) {};

protected:
    static WebSocket::Options DefaultOptions();
    static void LogClosed(std::string_view reason);

    std::unique_ptr<WebSocket> _webSocket;
};

/// Raises its events on the socket's own thread as they happen, and can ping.
class DefaultWebSocketWrapper final : public WebSocketWrapper {
public:
    ~DefaultWebSocketWrapper() override { Disconnect(); }

    void Connect(const std::string& url) override;
    void Disconnect() override { _webSocket.reset(); }
    void SendRequest(Bytes message) override;
    void Ping(WebSocket::PongCallback callback) override;

private:
    void OnClosed(WebSocket::Ending ending, std::string reason) const;
};

}  // namespace Velmor::Dravo
