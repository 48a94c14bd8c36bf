#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/client/response_monitor.h"
#include "backend/client/serialization/dravo_object.h"
#include "backend/client/stopwatch.h"
#include "base/signal.h"

namespace Velmor::Dravo {

class Analytics;
class DravoConfig;
class KcpTransport;
class Transport;
class WebSocketTransport;

/// Message type, error code, data (which may be absent) and request id (0 for a push).
using MessageSignal = Signal<const std::string&, const std::string&, const DravoObjectPtr&, int>;

/// One connection to the back end. It tries UDP first and falls back to WebSocket, numbers and batches the requests,
/// and notices the login: an accepted "user.login", or an accepted "auth.registerAndLogin". It lives on the main
/// thread, to which the transports hand everything they have.
///
/// Own it through `std::shared_ptr`: that keeps it alive when one of its listeners lets go of it.
class DravoClient : public Object {
public:
    /// The protocol version, sent with the login.
    static constexpr int DRAVO_VERSION = 6;
    static constexpr std::size_t MAX_BATCH_SIZE = 5;

    explicit DravoClient(std::shared_ptr<DravoConfig> config);
    ~DravoClient() override;

    void Connect();
    /// Ends the connection or the attempt, and raises `ConnectionClosed`: twice when a UDP connection was open.
    void Disconnect();

    bool Connecting() const;
    bool Connected() const { return UdpClientConnected() || WebSocketConnected(); }
    bool UdpClientConnected() const;
    bool WebSocketConnected() const;
    bool LoggedIn() const { return _loggedIn && Connected(); }

    /// The server's name for this connection: none at first, and empty after a disconnect.
    const std::optional<std::string>& ConnectionId() const { return _connectionId; }
    /// From the last single request to the next message, or to now.
    Duration CurrentRequestElapsed() const { return _serverReaction.Elapsed(); }

    /// While it is on, requests are held back until five have gathered or it is switched off.
    bool BatchMode() const { return _batchMode; }
    void SetBatchMode(bool value);

    /// Gives the request's id, or 0 when not connected. The caller's data is left as it is.
    int SendRequest(const std::string& messageType, const DravoObjectPtr& data);
    int SendRequest(DravoObject message);

    Signal<> ConnectionOpened;
    Signal<> ConnectionClosed;
    Signal<> LoginSucceeded;
    Signal<const std::string&> LoginFailed;
    /// Any closing of the UDP transport, whether it had opened or not.
    Signal<> UdpConnectionFailed;
    MessageSignal MessageReceived;

private:
    void ConnectUdp();
    void ConnectWebSocket();
    void CloseTransports();
    Transport* OpenTransport() const;

    void OnUdpOpened();
    void OnUdpClosed();
    void OnOpened();
    void OnMessage(const DravoObject& message, Stopwatch::TimePoint arrival);
    void OnLoginReply(const std::string& errorCode, const DravoObject& data);

    void AddClientKeys(DravoObject& message) const;
    void SendSingle(const DravoObject& message);
    void FlushBatch();

    /// Logs and reports what a listener throws. `logPrefix` says where it happened.
    template <class Raise>
    void RaiseGuarded(std::string_view event, std::string_view logPrefix, Raise raise, DravoObject properties = {});
    std::string ProcessMessagePrefix() const;

    std::shared_ptr<DravoConfig> _config;
    Analytics& _analytics;
    ResponseMonitor _monitor;
    std::unique_ptr<KcpTransport> _kcp;
    std::unique_ptr<WebSocketTransport> _webSocket;

    bool _loggedIn = false;
    std::optional<std::string> _connectionId;
    Stopwatch _connectionTime;
    Stopwatch _serverReaction;

    int _lastRequestId = 0;
    bool _batchMode = false;
    std::vector<DravoObject> _batch;
};

}  // namespace Velmor::Dravo
