/*
 * Carries messages over a WebSocket. Packed messages queue on the network thread, where a paced
 * send loop lets them out; received frames are read on the delivery thread and handled on the main
 * thread. After login, a heartbeat pings to measure the round trip, and a connection check pings
 * when no frame has followed the last message sent. The queues and the check number are touched by
 * network jobs, the login state and the heartbeat's due time on the main thread.
 */
#include "backend/client/transport/web_socket_transport.h"

#include "backend/account/analytics.h"
#include "backend/client/debug_logger.h"
#include "backend/client/dravo_config.h"
#include "backend/client/transport/web_socket_client_wrapper.h"
#include "base/main_thread.h"

namespace Velmor::Dravo {
namespace {

constexpr std::size_t RECEIVE_BUFFER_BYTES = 4096;
constexpr std::size_t MESSAGE_BUFFER_BYTES = 10240;

// The choice of wrapper also decides whether there can be a heartbeat.
bool UsesDefaultWrapper(const DravoConfig& config) {
    return config.WebSocketImplementation == DravoConfig::WebSocketImplementations::DefaultWebSocket;
}

std::unique_ptr<WebSocketWrapper> CreateWrapper(const DravoConfig& config) {
    if (UsesDefaultWrapper(config)) return std::make_unique<DefaultWebSocketWrapper>();
    return std::make_unique<WebSocketClientWrapper>(RECEIVE_BUFFER_BYTES, MESSAGE_BUFFER_BYTES);
}

template <class Item>
Item TakeFirst(std::deque<Item>& queue) {
    Item item = std::move(queue.front());
    queue.pop_front();
    return item;
}

}  // namespace

WebSocketTransport::WebSocketTransport(DravoConfig& config) : Transport(config) {}

WebSocketTransport::~WebSocketTransport() {
    Disconnect();
}

void WebSocketTransport::Connect() {
    if (Started()) return;
    const std::optional<std::string> url = _config.GetWebSocketUrl();
    DebugLogger::Log("[DravoClient] WebSocket Connect to {0}", url.value_or(""));
    _analytics.ConnectionUrl = url;

    _webSocket = CreateWrapper(_config);
    // Opening and closing go through the delivery queue, as frames do, so the handlers see them in
    // order.
    _webSocket->OnConnectionOpened = [this] { Report(_delivery, [this] { OnOpened(); }); };
    _webSocket->OnConnectionClosed = [this] { ReportClosed(); };
    _webSocket->ProcessMessage = [this](Bytes frame) { OnFrame(std::move(frame)); };
    _webSocket->Connect(url.value_or(""));
}

void WebSocketTransport::Disconnect() {
    // Network jobs use the socket, so the threads are joined before it is destroyed. What its
    // events post in between never runs. Stopped threads do not start again, so a transport serves
    // one connection.
    _delivery.Stop();
    _network.Stop();
    _heartbeat.Cancel();
    _connectionCheck.Cancel();
    _webSocket.reset();
    _connected = false;
    _loggedIn = false;
    _badConnection = false;
}

void WebSocketTransport::OnOpened() {
    DebugLogger::Log("[DravoClient] OnWebSocketConnected");
    _connected = true;
    ConnectionOpenedHandler();
}

void WebSocketTransport::ReportClosed() {
    Report(_delivery, [this] { OnClosed(); });
}

void WebSocketTransport::OnClosed() {
    // Both the socket and a failed probe can report the close; only the first report counts.
    if (std::exchange(_closed, true)) return;
    DebugLogger::Log("[DravoClient] OnWebSocketClosed");
    _loggedIn = false;
    // A server that has worked is tried again.
    if (!std::exchange(_connected, false)) _config.NextWebSocketUrl();
    ConnectionClosedHandler();
}

void WebSocketTransport::OnFrame(Bytes frame) {
    if (frame.size() < 2) return;
    // Even a frame that turns out to be unreadable calls the connection check off.
    _network.Post([this] { StopConnectionCheck(); });
    _delivery.Post([this, frame = std::move(frame), arrival = Stopwatch::Now()] {
        DebugLogger::Log("ProcessWebSocketMessage");
        const std::optional<DravoValue> value = WebSocketFraming::Read(frame, _messageCompressor);
        if (!value) return;
        _delivery.RunOnMainThread([this, message = value->AsObject(), arrival] {
            // Whatever could be read shows that the server is there, though only a map goes further.
            if (_heartbeatEnabled) _heartbeatDue = Clock::RealTime() + HEARTBEAT_INTERVAL;
            // Comes last, as the handler may destroy the transport.
            if (message) MessageReceivedHandler(*message, arrival);
        });
    });
}

void WebSocketTransport::SendMessage(const DravoObject& message) {
    if (!Connected()) return;
    _network.Post([this, packed = Pack(message)]() mutable {
        _sendMessages.push_back(std::move(packed));
        WakeSendLoop();
    });
}

void WebSocketTransport::SendBatch(std::span<const DravoObject> messages) {
    if (!Connected() || messages.empty()) return;
    _network.Post([this, packed = Pack(messages)]() mutable {
        _batchMessages.push_back(std::move(packed));
        WakeSendLoop();
    });
}

void WebSocketTransport::WakeSendLoop() {
    // A loop that is awake finds the new message at its next pass. Another pass from here would
    // start a second chain of timers and break the pacing.
    if (!_sendLoopAwake) RunSendPass();
}

void WebSocketTransport::RunSendPass() {
    // The loop sleeps only after a pass that finds both queues empty. Three messages posted
    // together leave after 0, 1 and 2 periods, and the pass after 3 ends the chain.
    _sendLoopAwake = !_sendMessages.empty() || !_batchMessages.empty();
    if (!_sendLoopAwake) return;
    // Posted before anything is sent, so that an exception below does not end the loop.
    _network.PostAfter(SEND_PERIOD, [this] { RunSendPass(); });
    try {
        SendNext();
    } catch (const std::exception& error) {
        DebugLogger::Log("[DravoClient] [] SendTask Exception: {0}", error.what());
        _analytics.TrackError("WebSocket SendTask error", std::current_exception(), {}, _network.StopToken());
        StopConnectionCheck();
        // Single messages still queued are dropped; batches stay for later passes.
        _sendMessages.clear();
    }
}

void WebSocketTransport::SendNext() {
    // A pass sends at most one batch and one single message, the batch first.
    if (!_batchMessages.empty()) _webSocket->SendRequest(WebSocketFraming::FrameBatch(TakeFirst(_batchMessages)));
    if (_sendMessages.empty()) return;
    _webSocket->SendRequest(WebSocketFraming::Frame(TakeFirst(_sendMessages)));
    // The check starts once the last single message has gone; a batch alone starts none.
    if (!_sendMessages.empty()) return;

    // A frame that comes after this is sure to call the check off, as that too goes through this thread.
    const std::uint64_t check = ++_checks;
    _badConnection = false;
    // The login state and the check's task belong to the main thread, so the wait starts there and
    // takes its number along.
    MainThread::Post(Callback<>(this, [this, check] { StartConnectionCheck(check); }));
}

void WebSocketTransport::SetLoggedIn(bool value) {
    // The exchange yields the old value, so only a change from false to true starts the heartbeat.
    if (std::exchange(_loggedIn, value) != value && value && _heartbeatEnabled) StartHeartbeat();
}

void WebSocketTransport::SetHeartbeatEnabled(bool value) {
    if (std::exchange(_heartbeatEnabled, value) == value) return;
    if (!value) {
        _heartbeat.Cancel();
    } else if (_loggedIn) {
        StartHeartbeat();
    }
}

void WebSocketTransport::StartHeartbeat() {
    _heartbeatEnabled = UsesDefaultWrapper(_config);  // The other one cannot ping.
    if (!_heartbeatEnabled || !Connected()) return;
    // Ends a heartbeat that is still running, so that there is never more than one.
    _heartbeat.Cancel();
    _heartbeat = Heartbeat();
}

Task WebSocketTransport::Heartbeat() {
    // The first ping leaves at once.
    _heartbeatDue = Clock::RealTime();
    while (Connected()) {
        // OnFrame keeps moving the due time forward, so after the first ping another leaves only
        // when a whole interval has brought no readable frame.
        if (Clock::RealTime() >= _heartbeatDue) {
            _network.Post([this] { HeartbeatPing(); });
            _heartbeatDue = Clock::RealTime() + HEARTBEAT_INTERVAL;
            DebugLogger::Log("[DravoClient] [] Heartbeat ping");
        }
        co_await Delay(HEARTBEAT_TASK_DELAY);
    }
}

void WebSocketTransport::HeartbeatPing() {
    if (!_webSocket->Connected()) return;
    // The heartbeat only measures: a missing pong closes nothing.
    _webSocket->Ping([&analytics = _analytics, start = Stopwatch::Now()](bool pong) {
        // A missing pong is recorded as a round trip of zero.
        const Duration roundTrip = pong ? Stopwatch::Now() - start : Duration::zero();
        analytics.PingTime = roundTrip;
        DebugLogger::Log("[DravoClient] [] Heartbeat pong {0}",
                         pong ? Format("{0} ms", ToMilliseconds(roundTrip)) : "NOT RECEIVED");
    });
}

void WebSocketTransport::StartConnectionCheck(std::uint64_t check) {
    if (!_loggedIn) return;
    _connectionCheck.Cancel();
    _connectionCheck = CheckConnection(check);
}

Task WebSocketTransport::CheckConnection(std::uint64_t check) {
    co_await Delay(CHECK_CONNECTION_TIMEOUT);
    _network.Post([this, check] {
        // The number tells whether the wait still matters: if check 5 is waiting and a frame
        // raises _checks to 6, the two differ and no probe is sent.
        if (check == _checks) ProbeConnection();
    });
}

void WebSocketTransport::StopConnectionCheck() {
    // The timer is left to run out, as its task belongs to the main thread; the new number makes
    // it stale.
    ++_checks;
    _badConnection = false;
}

void WebSocketTransport::ProbeConnection() {
    _badConnection = true;
    DebugLogger::Log("[DravoClient] [] CheckConnectionTask - Bad connection detected");
    if (!_webSocket->Connected()) return;
    // A wrapper that cannot ping answers false at once, so with it the silence alone closes the
    // connection. The answer is handled as a network job, like the rest of the check.
    _webSocket->Ping([this](bool pong) { _network.Post([this, pong] { OnProbeAnswered(pong); }); });
}

void WebSocketTransport::OnProbeAnswered(bool pong) {
    if (pong) {
        _badConnection = false;
        return DebugLogger::Log("[DravoClient] [] CheckConnectionTask - pong received");
    }
    DebugLogger::Log("[DravoClient] [] CheckConnectionTask - pong NOT received");
    // Reports only a socket that still counts as connected; for any other, the close is left to
    // its own event.
    if (!_webSocket->Connected()) return;
    DebugLogger::Log("[DravoClient] [] CheckConnectionTask - Disconnect detected");
    ReportClosed();
}

}  // namespace Velmor::Dravo
