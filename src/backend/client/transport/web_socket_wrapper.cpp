/*
 * Opens one socket per connection attempt and reduces its several endings to a single closed
 * event. The opened and received handlers are handed over when the socket is built, so one set
 * later does not reach that socket, while the closed handler is looked up only when the end comes.
 */
#include "backend/client/transport/web_socket_wrapper.h"

#include "backend/client/debug_logger.h"
#include "backend/client/transport/dravo_message_compressor.h"

namespace Velmor::Dravo {

WebSocket::Options WebSocketWrapper::DefaultOptions() {
    return {.ConnectTimeout = CONNECTION_TIMEOUT, .MaxMessageBytes = MAX_MESSAGE_BYTES};
}

void WebSocketWrapper::LogClosed(std::string_view reason) {
    DebugLogger::Log("[WebSocketWrapper] OnWebSocketClosed: {0}", reason);
}

void DefaultWebSocketWrapper::Connect(const std::string& url) {
    // The old socket goes first; the assignment below would otherwise build the new one while the
    // old still ran.
    Disconnect();
    WebSocket::Events events{
        .Opened = OnConnectionOpened,
        .Received = ProcessMessage,
        .Closed = [this](WebSocket::Ending ending, const std::string& reason) { OnClosed(ending, reason); },
    };
    _webSocket = std::make_unique<WebSocket>(url, DefaultOptions(), std::move(events));
}

void DefaultWebSocketWrapper::SendRequest(Bytes message) {
    if (Connected()) _webSocket->Send(std::move(message));
}

void DefaultWebSocketWrapper::Ping(WebSocket::PongCallback callback) {
    // With no open socket the callback gets its false at once, on the caller's thread.
    Connected() ? _webSocket->Ping(std::move(callback)) : callback(false);
}

void DefaultWebSocketWrapper::OnClosed(WebSocket::Ending ending, std::string reason) const {
    using enum WebSocket::Ending;
    if (ending == TimedOut) {
        DebugLogger::Log("[WebSocketWrapper] WaitForConnection - Connection timed out");
        reason = "WebSocketWrapper - Connection timed out";
    } else if (ending == SendFailed || ending == ReceiveFailed) {
        DebugLogger::Log("[WebSocketWrapper] OnWebSocketError: {0}", reason);
    }
    LogClosed(reason);
    OnConnectionClosed();
}

}  // namespace Velmor::Dravo
