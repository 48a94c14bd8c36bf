#include "backend/client/dravo_communicator.h"

#include <algorithm>
#include <climits>

#include "backend/account/analytics.h"
#include "backend/client/abstract_communicator_request.h"
#include "backend/client/debug_logger.h"
#include "backend/client/dravo_config.h"
#include "backend/client/protocol.h"
#include "base/random.h"
#include "base/type_name.h"

namespace Velmor::Dravo {
namespace {

DravoObject DescribeConnection(const Analytics& analytics, const char* type, Duration time) {
    return {{"connection_type", type},
            {"connection_time", ToMilliseconds(time)},
            {"connection_url", analytics.ConnectionUrl}};
}

DravoObject DescribeUdpConnection(const Analytics& analytics) {
    return DescribeConnection(analytics, "udp", analytics.UdpConnectionTime);
}

void AddWebSocketPhases(const Analytics& analytics, DravoObject& properties) {
    properties.Set("ws tcp client connection", ToMilliseconds(analytics.WebSocketTcpClientConnectionTime));
    properties.Set("ws ssl auth", ToMilliseconds(analytics.WebSocketSslAuthenticateTime));
    properties.Set("ws upgrade request", ToMilliseconds(analytics.WebSocketHandshakeTime));
}

DravoObject DescribeWebSocketConnection(const Analytics& analytics) {
    const Duration total = analytics.ConnectionEstablishmentTime;
    const Duration phases = analytics.WebSocketTcpClientConnectionTime + analytics.WebSocketSslAuthenticateTime +
                            analytics.WebSocketHandshakeTime;
    DravoObject properties = DescribeConnection(analytics, "websocket", total);
    AddWebSocketPhases(analytics, properties);
    properties.Set("ws misc", total > 0ms ? ToMilliseconds(total - phases) : 0.0);
    return properties;
}

DravoObject DescribeDisconnection(const Analytics& analytics, const std::optional<std::string>& connectionId) {
    DravoObject properties{{"connection_id", connectionId}, {"connection_url", analytics.ConnectionUrl}};
    AddWebSocketPhases(analytics, properties);
    properties.Set("ws disconnect reason", analytics.WebSocketDisconnectReason);
    return properties;
}

}  // namespace

DravoCommunicator::DravoCommunicator(std::shared_ptr<DravoConfig> config)
    : _instanceId(Random::Range(0, INT_MAX)),
      _config(std::move(config)),
      _analytics(Analytics::GetInstance(_config->ContextId)) {
    DebugLogger::Log("[DravoCommunicator] PACKAGE VERSION: {0}", PackageInfo::VERSION);
}

DravoCommunicator::~DravoCommunicator() {
    EndLife();
}

template <class Event, class... Args>
void DravoCommunicator::RaiseEvent(std::string_view name, const Event& event, const Args&... args) {
    const auto onError = [&](const std::exception_ptr& error) {
        Trace(Format("RaiseEvent - Error in the handler {0}: {1}", name, ExceptionText(error)));
    };
    event.RaiseCatching(onError, args...);
}

void DravoCommunicator::Trace(std::string_view message) const {
    DebugLogger::Log("[DravoCommunicator] ({0}) {1}", _instanceId, message);
}

void DravoCommunicator::Start() {
    _restoreDelay.Cancel();
    InitClient();
}

void DravoCommunicator::InitClient() {
    if (LoggedIn()) {
        return DebugLogger::LogWarning("[DravoCommunicator] ({0}) InitClient - already logged in", _instanceId);
    }
    if (!_client) {
        _client = std::make_shared<DravoClient>(_config);
        _client->ConnectionOpened.Add(this, &DravoCommunicator::OnConnectionOpened);
        _client->ConnectionClosed.Add(this, &DravoCommunicator::OnConnectionClosed);
        _client->UdpConnectionFailed.Add(this, &DravoCommunicator::OnUdpConnectionFailed);
        _client->MessageReceived.Add(this, &DravoCommunicator::OnMessageReceived);
    }
    if (_client->Connected()) return;

    _disconnecting = false;
    _client->Connect();
    if (_analytics.ConnectionEventsEnabled) _analytics.TrackEvent(Analytics::EVENT_COMMUNICATOR_START_CONNECTION);
}

Task DravoCommunicator::WaitAndInitClient() {
    Trace("WaitAndInitClient - start delay");
    // The random part keeps the clients of a server that went down from all coming back at once.
    const int delay = Random::Range(0, RETRY_INIT_CLIENT_RANDOM_DELAY) + _restoreAttempt * RETRY_INIT_CLIENT_DELAY;
    co_await Delay(1ms * std::clamp(delay, RETRY_INIT_CLIENT_MIN_DELAY, RETRY_INIT_CLIENT_MAX_DELAY));
    Trace("WaitAndInitClient - delay finished");
    InitClient();
}

void DravoCommunicator::Disconnect() {
    Trace("Disconnect");
    _roomJoined.reset();
    _disconnecting = true;
    _restoreDelay.Cancel();
    if (_client && (_client->Connected() || _client->Connecting())) _client->Disconnect();
}

void DravoCommunicator::Dispose() {
    const auto keepAlive = GetLife()->Pin();
    Trace("Dispose");
    if (_client) {
        _client->ConnectionOpened.Remove(this, &DravoCommunicator::OnConnectionOpened);
        _client->ConnectionClosed.Remove(this, &DravoCommunicator::OnConnectionClosed);
        _client->UdpConnectionFailed.Remove(this, &DravoCommunicator::OnUdpConnectionFailed);
        _client->MessageReceived.Remove(this, &DravoCommunicator::OnMessageReceived);
    }
    Disconnect();
    DisposeRequests();
    RaiseEvent("PreDestroy", PreDestroy);
    _client.reset();
}

void DravoCommunicator::SetBatchMode(bool value) {
    if (_client) _client->SetBatchMode(value);
}

void DravoCommunicator::DisposeRequests() {
    Trace("DisposeRequests");
    for (const auto& request : std::exchange(_requests, {})) request->Dispose();
}

void DravoCommunicator::DisposeRoomRequests(int sparedId) {
    Trace("DisposeRoomRequests");
    for (const auto& request : RequestList(_requests)) {
        const bool spared = sparedId != 0 && request->RequestId() == sparedId;
        if (request->MessageType().starts_with(DravoMessageTypes::PREFIX_ROOM) && !spared) request->Dispose();
    }
}

void DravoCommunicator::OnConnectionOpened() {
    Trace("Client connection opened");
    _restoreAttempt = 0;
    _disconnecting = false;
    _analytics.ConnectionEventsEnabled = true;
    const bool udp = _client && _client->UdpClientConnected();
    _analytics.TrackEvent(Analytics::EVENT_COMMUNICATOR_CONNECTED,
                          udp ? DescribeUdpConnection(_analytics) : DescribeWebSocketConnection(_analytics));
    RaiseEvent("ConnectionSucceeded", ConnectionSucceeded);
}

void DravoCommunicator::OnConnectionClosed() {
    Trace(Format("[{0}] Client connection closed", ConnectionId().value_or("")));
    _roomJoined.reset();
    if (_analytics.ConnectionEventsEnabled) {
        _analytics.TrackEvent(Analytics::EVENT_COMMUNICATOR_DISCONNECTED,
                              DescribeDisconnection(_analytics, ConnectionId()));
    }

    if (_restoreAttempt >= RestoreConnectionAttempts || _disconnecting) {
        if (ConnectionFailed.Empty()) return;
        RaiseEvent("ConnectionFailed", ConnectionFailed, false);
        return DisposeRequests();
    }

    RaiseEvent("ConnectionFailed", ConnectionFailed, true);
    if (_disconnecting) return;  // A listener has called it off.
    Trace(Format("Attempt to restore connection {0}", ++_restoreAttempt));
    _analytics.ConnectionEventsEnabled = false;
    if (!_restoreDelay.Running()) _restoreDelay = WaitAndInitClient();
}

void DravoCommunicator::OnUdpConnectionFailed() {
    if (!_analytics.ConnectionEventsEnabled) return;
    _analytics.TrackEvent("Communicator Disconnected UDP", DescribeUdpConnection(_analytics));
}

void DravoCommunicator::OnMessageReceived(const std::string& messageType, const std::string& errorCode,
                                          const DravoObjectPtr& data, int requestId) {
    UpdateRoomState(messageType, errorCode, requestId);
    _requestIdInDelivery = requestId;
    RaiseEvent("MessageReceived", MessageReceived, messageType, errorCode, data, requestId);
    _requestIdInDelivery = 0;
    if (errorCode != DravoErrorCodes::OK) _analytics.TrackErrorCodeNotOk(messageType, errorCode, data);
}

void DravoCommunicator::UpdateRoomState(const std::string& messageType, const std::string& errorCode, int requestId) {
    const bool join = messageType == DravoMessageTypes::ROOM_JOIN;
    if (!join && messageType != DravoMessageTypes::ROOM_DEAD) return;
    _roomJoined = join && (errorCode == DravoErrorCodes::OK || errorCode == DravoErrorCodes::ALREADY_IN_ROOM);
    // A refused join must live to hear its own reply, but no other join.
    if (!*_roomJoined) DisposeRoomRequests(join ? requestId : 0);
}

}  // namespace Velmor::Dravo
