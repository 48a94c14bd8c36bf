/*
 * Keeps one connection to the server, over UDP or a WebSocket, and turns what arrives on it into
 * events. Connect tries UDP if the configuration allows it, and a UDP attempt that closes before
 * it was established falls back to the WebSocket. Outgoing messages get an id and, where needed,
 * client keys, then leave singly or in a batch. Incoming ones pass through OnMessage, which
 * settles the login state before it raises MessageReceived. CloseTransports resets the state that
 * belongs to one connection.
 */
#include "backend/client/dravo_client.h"

#include "backend/account/analytics.h"
#include "backend/client/debug_logger.h"
#include "backend/client/dravo_config.h"
#include "backend/client/protocol.h"
#include "backend/client/secrets.h"
#include "backend/client/transport/kcp_transport.h"
#include "backend/client/transport/web_socket_transport.h"
#include "base/text.h"
#include "base/type_name.h"

namespace Velmor::Dravo {
namespace {

// Works on a copy, so that replacing the data for the log leaves the message to be sent as it is.
// The early return spares that copy when logging is off.
void LogRequest(std::string_view what, const DravoObject& message) {
    if (!DebugLogger::IsEnabled) return;
    DravoObject shown = message;
    if (const DravoObjectPtr data = message["data"].AsObject()) shown.Set("data", WithoutSecrets(*data));
    DebugLogger::Log("[DravoClient] {0} - {1}", what, shown.ToJSONString());
}

}  // namespace

DravoClient::DravoClient(std::shared_ptr<DravoConfig> config)
    : _config(std::move(config)), _analytics(Analytics::GetInstance(_config->ContextId)), _monitor(_analytics) {}

DravoClient::~DravoClient() = default;

template <class Raise>
void DravoClient::RaiseGuarded(std::string_view event, std::string_view logPrefix, Raise raise,
                               DravoObject properties) {
    // Whatever a listener throws ends here, logged and tracked with the given properties, so the
    // caller carries on after the event.
    try {
        raise();
    } catch (...) {
        const std::string name = Format("{0} invocation error", event);
        DebugLogger::Log("[DravoClient] {0}{1}: {2}", logPrefix, name, ExceptionText(std::current_exception()));
        _analytics.TrackError(name, std::current_exception(), std::move(properties));
    }
}

std::string DravoClient::ProcessMessagePrefix() const {
    return Format("[{0}] ProcessMessage - ", _connectionId.value_or(""));
}

bool DravoClient::Connecting() const {
    // A started transport counts as connecting only while neither transport is connected.
    return !Connected() && ((_kcp && _kcp->Started()) || (_webSocket && _webSocket->Started()));
}

bool DravoClient::UdpClientConnected() const {
    return _kcp && _kcp->Connected();
}

bool DravoClient::WebSocketConnected() const {
    return _webSocket && _webSocket->Connected();
}

Transport* DravoClient::OpenTransport() const {
    if (UdpClientConnected()) return _kcp.get();
    return WebSocketConnected() ? _webSocket.get() : nullptr;
}

void DravoClient::Connect() {
    // This also covers the fallback, beside which a new UDP attempt would make a second connection.
    if (Connected() || Connecting()) return;
    _config->CheckUdpAvailable() ? ConnectUdp() : ConnectWebSocket();
}

void DravoClient::ConnectUdp() {
    // The UDP transport is created once and reused by later attempts, so its handlers are set only
    // here. The WebSocket is made anew each time.
    if (!_kcp) {
        _kcp = std::make_unique<KcpTransport>(*_config);
        _kcp->ConnectionOpenedHandler = {this, &DravoClient::OnUdpOpened};
        _kcp->ConnectionClosedHandler = {this, &DravoClient::OnUdpClosed};
        _kcp->MessageReceivedHandler = {this, &DravoClient::OnMessage};
    }
    _connectionTime.Restart();
    _kcp->Connect();
}

void DravoClient::ConnectWebSocket() {
    if (_webSocket && _webSocket->Started()) return;
    // Must come before the new WebSocket is made, since it destroys the current one, and before
    // the stopwatch restarts, since it stops it. It also ends the UDP attempt that this connection
    // replaces.
    CloseTransports();
    _webSocket = std::make_unique<WebSocketTransport>(*_config);
    _webSocket->ConnectionOpenedHandler = {this, &DravoClient::OnOpened};
    _webSocket->ConnectionClosedHandler = {this, &DravoClient::Disconnect};
    _webSocket->MessageReceivedHandler = {this, &DravoClient::OnMessage};
    _connectionTime.Restart();
    _webSocket->Connect();
}

void DravoClient::Disconnect() {
    // A listener of ConnectionClosed may let go of the client, which has to last until the event
    // has been raised.
    const auto keepAlive = GetLife()->Pin();
    CloseTransports();
    RaiseGuarded("ConnectionClosed", "", [this] { ConnectionClosed.Raise(); });
}

void DravoClient::CloseTransports() {
    _loggedIn = false;
    _connectionId = "";
    _connectionTime.Stop();
    _monitor.Stop();
    _webSocket.reset();
    _analytics.PingTime = 0ms;
    _analytics.ServerReaction = 0ms;
    // Only disconnected, not destroyed, so ConnectUdp can use the same object again.
    if (_kcp) _kcp->Disconnect();
}

void DravoClient::OnUdpOpened() {
    // Read while the stopwatch still runs; OnOpened stops it and records the time for either
    // transport.
    _analytics.UdpConnectionTime = _connectionTime.Elapsed();
    OnOpened();
}

void DravoClient::OnUdpClosed() {
    // Read before the event is raised, because a listener could change the transport's state. It
    // decides the outcome: a connection that had been established is reported as closed, while one
    // that never was gives way to the WebSocket.
    const bool established = _kcp->ConnectionEstablished();
    try {
        UdpConnectionFailed.Raise();
    } catch (const std::exception&) {
        // A mere notice must not stand in the way of the fallback.
    }
    established ? Disconnect() : ConnectWebSocket();
}

void DravoClient::OnOpened() {
    _connectionTime.Stop();
    _analytics.ConnectionEstablishmentTime = _connectionTime.Elapsed();
    RaiseGuarded("ConnectionOpened", "", [this] { ConnectionOpened.Raise(); });
}

void DravoClient::OnMessage(const DravoObject& message, Stopwatch::TimePoint arrival) {
    // Measures up to the moment of arrival, not to the moment of handling, so a wait in between
    // does not count as the server's time.
    _serverReaction.Stop(arrival);
    _analytics.ServerReaction = _serverReaction.Elapsed();

    const std::string messageType = message.SafeGetString("t");
    const std::string errorCode = message.SafeGetString("errorCode");
    const int requestId = message.SafeGetValue("id", 0);
    const DravoObjectPtr data = message["data"].AsObject();
    _monitor.OnMessageReceived(requestId, messageType);

    if (DebugLogger::IsEnabled) {
        DebugLogger::Log("[DravoClient] {0}{1} - {2} {3} {4}", ProcessMessagePrefix(), requestId, messageType,
                         errorCode, data ? WithoutSecrets(*data).ToGenericJSONString() : "");
    }
    // Login replies are handled before MessageReceived is raised, so its listeners already find
    // the client logged in, with its connection id set.
    if (!_loggedIn && messageType == DravoMessageTypes::USER_LOGIN) OnLoginReply(errorCode, OrEmpty(data));
    // A registration logs the new account in on the same connection; the authentication says nothing of a refusal.
    if (!_loggedIn && messageType == DravoMessageTypes::AUTH_REGISTER_AND_LOGIN && errorCode == DravoErrorCodes::OK) {
        OnLoginReply(errorCode, OrEmpty(data));
    }

    // Comes after the login handling, which must happen even when nobody listens for messages.
    if (MessageReceived.Empty()) {
        return DebugLogger::Log("[DravoClient] {0}no MessageReceived listeners", ProcessMessagePrefix());
    }
    RaiseGuarded("MessageReceived", ProcessMessagePrefix() + messageType + " - ",
                 [&] { MessageReceived.Raise(messageType, errorCode, data, requestId); },
                 {{"messageType", messageType}, {"errorCode", errorCode}});
}

void DravoClient::OnLoginReply(const std::string& errorCode, const DravoObject& data) {
    // ALREADY_LOGGED_IN counts as a success, because the session that was asked for exists.
    if (errorCode != DravoErrorCodes::OK && errorCode != DravoErrorCodes::ALREADY_LOGGED_IN) {
        DebugLogger::Log("[DravoClient] {0}Login Failed", ProcessMessagePrefix());
        return RaiseGuarded("LoginFailed", ProcessMessagePrefix(), [&] { LoginFailed.Raise(errorCode); });
    }
    DebugLogger::Log("[DravoClient] {0}Login Succeeded", ProcessMessagePrefix());
    // The state is set before LoginSucceeded is raised, so a request that a listener sends from
    // there goes without the client key.
    _loggedIn = true;
    if (_webSocket) _webSocket->SetLoggedIn(true);
    _connectionId = data.SafeGetString("connectionID");
    RaiseGuarded("LoginSucceeded", ProcessMessagePrefix(), [this] { LoginSucceeded.Raise(); });
}

void DravoClient::SetBatchMode(bool value) {
    // Setting the value it already has does nothing. Switching the mode off sends what has
    // gathered, so no message stays behind in the batch.
    if (std::exchange(_batchMode, value) == value) return;
    if (!value) FlushBatch();
    DebugLogger::Log("[DravoClient] BatchMode = {0}", BoolText(value));
}

int DravoClient::SendRequest(const std::string& messageType, const DravoObjectPtr& data) {
    DravoObject message{{"t", messageType}};
    if (data) message.Set("data", data);
    return SendRequest(std::move(message));
}

int DravoClient::SendRequest(DravoObject message) {
    // Callers take 0 to mean that nothing was sent, and no number is used up for it.
    if (!Connected()) return 0;
    const int requestId = ++_lastRequestId;
    message.Set("id", requestId);
    AddClientKeys(message);

    // In batch mode the id is returned although the message may still be waiting. It leaves when
    // the batch reaches MAX_BATCH_SIZE or the mode is switched off.
    if (_batchMode) {
        _batch.push_back(std::move(message));
        if (_batch.size() >= MAX_BATCH_SIZE) FlushBatch();
    } else {
        SendSingle(message);
    }
    return requestId;
}

/// They go into a copy: the caller's data must still equal that of a later request, or the two would not merge.
void DravoClient::AddClientKeys(DravoObject& message) const {
    // After login a message without a debug id goes out unchanged. Before login it gets "ckey",
    // and a configured debug id is added in both states, so a login request may carry both.
    if (_loggedIn && _config->DebugId.empty()) return;
    DravoObject data = OrEmpty(message["data"].AsObject());
    if (!_loggedIn) data.Set("ckey", _config->ClientKey);
    if (!_config->DebugId.empty()) data.Set("debugID", _config->DebugId);
    message.Set("data", std::move(data));
}

void DravoClient::SendSingle(const DravoObject& message) {
    Transport* transport = OpenTransport();
    // The connection can be gone by the time a batched message gets here.
    if (!transport) return;
    LogRequest("SendRequest", message);
    // Restarted just before sending; OnMessage stops it at the next arrival, whichever message
    // that is.
    _serverReaction.Restart();
    transport->SendMessage(message);
    _monitor.OnRequestSent(message.SafeGetValue("id", 0), message.SafeGetString("t"));
}

void DravoClient::FlushBatch() {
    // The batch is emptied before anything is sent, so a message queued meanwhile starts a new one
    // and none goes out twice.
    const std::vector<DravoObject> messages = std::exchange(_batch, {});
    if (messages.empty()) return;
    // A lone message needs no batch and takes the ordinary path.
    if (messages.size() == 1) return SendSingle(messages.front());

    for (const DravoObject& message : messages) LogRequest("Request batched", message);
    if (Transport* transport = OpenTransport()) {
        DebugLogger::Log("[DravoClient] DoSendBatch - {0} items", messages.size());
        transport->SendBatch(messages);
    }
}

}  // namespace Velmor::Dravo
