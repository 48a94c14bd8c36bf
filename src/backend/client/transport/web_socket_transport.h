#pragma once

#include <atomic>
#include <deque>
#include <memory>

#include "backend/client/transport/transport.h"
#include "backend/client/transport/transport_thread.h"
#include "base/clock.h"

namespace Velmor::Dravo {

class WebSocketWrapper;

struct WebSocketTimings {
    /// Each pass sends at most one batch and one single message.
    Duration SendPeriod = 100ms;
    /// The quiet time after which the heartbeat pings, and how often it looks.
    Duration HeartbeatInterval = 30s;
    Duration HeartbeatTaskDelay = 5s;
    /// The silence after a request that counts as a bad connection.
    Duration CheckConnectionTimeout = 5s;
};

/// Carries messages over one WebSocket connection, and serves one attempt only. After the login it pings a quiet
/// server as a heartbeat, and gives up on one that answers neither a request nor the ping that follows it.
class WebSocketTransport final : public Transport {
public:
    explicit WebSocketTransport(DravoConfig& config, const WebSocketTimings& timings = {});
    ~WebSocketTransport() override;

    void Connect();
    /// Raises no handler, and drops what has not been sent.
    void Disconnect();

    bool Started() const { return _webSocket != nullptr; }
    /// From the opened handler to the closed one.
    bool Connected() const { return _connected; }
    /// True while a silent server is being probed.
    bool BadConnection() const { return _badConnection; }

    void SendMessage(const DravoObject& message) override;
    void SendBatch(std::span<const DravoObject> messages) override;

    void SetLoggedIn(bool value);
    bool HeartbeatEnabled() const { return _heartbeatEnabled; }
    void SetHeartbeatEnabled(bool value);

private:
    // On the main thread.
    void OnOpened();
    void OnClosed();
    void StartHeartbeat();

    // On any thread.
    void OnFrame(Bytes frame);
    void ReportClosed();

    // On the network thread.
    void WakeSendLoop();
    void RunSendPass();
    void SendNext();
    void Heartbeat();
    void ResetHeartbeatTimer();
    void StartConnectionCheck();
    void StopConnectionCheck();
    void ProbeConnection();
    void OnProbeAnswered(bool pong);

    const WebSocketTimings _timings;
    std::unique_ptr<WebSocketWrapper> _webSocket;
    std::atomic<bool> _loggedIn = false;
    std::atomic<bool> _badConnection = false;

    // Main thread only.
    bool _connected = false;
    bool _closed = false;
    bool _heartbeatEnabled = true;

    // Network thread only.
    std::deque<PackedMessage> _sendMessages;
    std::deque<std::vector<PackedMessage>> _batchMessages;
    bool _sendLoopAwake = false;
    Stopwatch::TimePoint _heartbeatDue;
    TransportThread::Timer _heartbeatTimer;
    TransportThread::Timer _checkTimer;

    TransportThread _network;
    TransportThread _delivery;
};

}  // namespace Velmor::Dravo
