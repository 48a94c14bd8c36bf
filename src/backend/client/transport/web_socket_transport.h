#pragma once

#include <atomic>
#include <deque>
#include <memory>

#include "backend/client/transport/transport.h"
#include "backend/client/transport/transport_thread.h"
#include "base/clock.h"
#include "base/task.h"

namespace Velmor::Dravo {

class WebSocketWrapper;

/// Carries messages over one WebSocket connection, and serves one attempt only. After the login it pings a quiet
/// server as a heartbeat, and gives up on one that answers neither a request nor the ping that follows it. Those two
/// wait on the main thread's clock; the network thread only sends.
class WebSocketTransport final : public Transport, public Object {
public:
    /// Each pass sends at most one batch and one single message.
    static constexpr Duration SEND_PERIOD = 100ms;
    /// The quiet time after which the heartbeat pings, and how often it looks.
    static constexpr Duration HEARTBEAT_INTERVAL = 30s;
    static constexpr Duration HEARTBEAT_TASK_DELAY = 5s;
    /// The silence after a request that counts as a bad connection.
    static constexpr Duration CHECK_CONNECTION_TIMEOUT = 5s;

    explicit WebSocketTransport(DravoConfig& config);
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
    Task Heartbeat();
    void StartConnectionCheck(std::uint64_t check);
    Task CheckConnection(std::uint64_t check);

    // On any thread.
    void OnFrame(Bytes frame);
    void ReportClosed();

    // On the network thread.
    void WakeSendLoop();
    void RunSendPass();
    void SendNext();
    void HeartbeatPing();
    void StopConnectionCheck();
    void ProbeConnection();
    void OnProbeAnswered(bool pong);

    std::unique_ptr<WebSocketWrapper> _webSocket;
    std::atomic<bool> _badConnection = false;

    // Main thread only.
    bool _connected = false;
    bool _closed = false;
    bool _loggedIn = false;
    bool _heartbeatEnabled = true;
    Duration _heartbeatDue{};
    Task _heartbeat;
    Task _connectionCheck;

    // Network thread only.
    std::deque<PackedMessage> _sendMessages;
    std::deque<std::vector<PackedMessage>> _batchMessages;
    bool _sendLoopAwake = false;
    /// Counts the checks begun and called off; a probe is due only for the last one begun.
    std::uint64_t _checks = 0;

    TransportThread _network;
    TransportThread _delivery;
};

}  // namespace Velmor::Dravo
