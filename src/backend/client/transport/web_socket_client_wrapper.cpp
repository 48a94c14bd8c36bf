/*
 * Drives a WebSocket with two job threads, one for sending and one that carries events to the main
 * thread. Connecting drops any earlier connection first. A pause in each job that moves a message
 * limits the rate each way.
 */
#include "backend/client/transport/web_socket_client_wrapper.h"

#include "backend/client/debug_logger.h"

namespace Velmor::Dravo {

WebSocketClientWrapper::WebSocketClientWrapper(std::size_t receiveBufferSize, std::size_t messageBufferSize)
    : _options(DefaultOptions()) {
    _options.ReadBytes = receiveBufferSize;
    _options.MessageBufferBytes = messageBufferSize;
    // In the WebSocket protocol, 1000 is the code for a normal closure.
    _options.CloseAnswer = WebSocket::CloseFrame{.Code = 1000, .Reason = "Server disconnected"};
}

void WebSocketClientWrapper::Connect(const std::string& url) {
    Disconnect();
    _sendLoop.emplace();
    _receiveLoop.emplace();
    WebSocket::Events events{
        .Opened = [this] { Raise(OnConnectionOpened); },
        .Received = [this](Bytes message) { Raise(std::bind_front(ProcessMessage, std::move(message)), LOOP_PAUSE); },
        .Closed = [this](WebSocket::Ending ending, const std::string& failure) { OnClosed(ending, failure); },
    };
    // Created last, as its events post to the receive loop.
    _webSocket = std::make_unique<WebSocket>(url, _options, std::move(events));
}

void WebSocketClientWrapper::Disconnect() {
    // The send loop uses the socket, and the socket the receive loop.
    _sendLoop.reset();
    _webSocket.reset();
    _receiveLoop.reset();
}

void WebSocketClientWrapper::SendRequest(Bytes message) {
    if (!Connected()) return;
    _sendLoop->Post([this, stop = _sendLoop->StopToken(), message = std::move(message)]() mutable {
        _webSocket->Send(std::move(message));
        // The pause belongs to the job, so the next request waits for it: ten requests posted
        // together take at least 450 ms to start. A stop cuts it short.
        SleepFor(stop, LOOP_PAUSE);
    });
}

void WebSocketClientWrapper::Raise(std::function<void()> event, std::chrono::milliseconds pause) {
    // The event may call Disconnect, which resets _receiveLoop while this job runs. The job
    // therefore keeps a reference to the loop, which lives until the job has been joined.
    _receiveLoop->Post([&loop = *_receiveLoop, event = std::move(event), pause]() mutable {
        loop.RunOnMainThread(std::move(event));
        SleepFor(loop.StopToken(), pause);
    });
}

void WebSocketClientWrapper::OnClosed(WebSocket::Ending ending, const std::string& failure) {
    using enum WebSocket::Ending;
    switch (ending) {
        case ConnectFailed:
        case TimedOut:
            DebugLogger::Log("[WebSocketClientWrapper] Connection failed: {0}", failure);
            LogClosed(failure);
            break;
        case ClosedByServer: LogClosed("Server disconnected"); break;
        case SendFailed: LogClosed("Send exception: " + failure); break;
        case ReceiveFailed: LogClosed("Receive exception: " + failure); break;
    }
    // Queued behind the messages already received, so their handler runs before the close is
    // raised.
    Raise(OnConnectionClosed);
}

}  // namespace Velmor::Dravo
