#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/client/dravo_client.h"
#include "backend/client/dravo_request_descriptor.h"

namespace Velmor::Dravo {

class AbstractCommunicatorRequest;

/// The back-end connection as the rest of the program sees it. It restores a lost connection, knows whether the player
/// is in a room, and owns the live requests. Main thread only; a listener that throws is logged and the rest still
/// hear.
///
/// Own it through `std::shared_ptr`: that keeps it alive when one of its listeners lets go of it.
class DravoCommunicator : public Object {
public:
    using RequestList = std::vector<std::shared_ptr<AbstractCommunicatorRequest>>;

    static constexpr int RETRY_INIT_CLIENT_DELAY = 500;
    static constexpr int RETRY_INIT_CLIENT_RANDOM_DELAY = 500;
    static constexpr int RETRY_INIT_CLIENT_MIN_DELAY = 500;
    static constexpr int RETRY_INIT_CLIENT_MAX_DELAY = 10000;

    explicit DravoCommunicator(std::shared_ptr<DravoConfig> config);
    ~DravoCommunicator() override;

    void Start();
    /// Ends the connection or the attempt with `ConnectionFailed(false)`, and restores nothing.
    void Disconnect();
    /// Ends the connection and the live requests without a word, and raises `PreDestroy`.
    void Dispose();

    int InstanceId() const { return _instanceId; }
    /// None until the first `Start`.
    DravoClient* Client() const { return _client.get(); }
    bool Connected() const { return _client && _client->Connected(); }
    bool LoggedIn() const { return _client && _client->LoggedIn(); }
    std::optional<std::string> ConnectionId() const { return _client ? _client->ConnectionId() : std::nullopt; }
    Duration CurrentRequestElapsed() const { return _client ? _client->CurrentRequestElapsed() : 0ms; }
    /// Unknown until the server has said, and whenever not logged in.
    std::optional<bool> RoomJoined() const { return LoggedIn() ? _roomJoined : std::nullopt; }

    bool BatchMode() const { return _client && _client->BatchMode(); }
    void SetBatchMode(bool value);

    /// The live requests, oldest first.
    const RequestList& Requests() const { return _requests; }

    bool AllowRequestsToWaitForLogin = true;
    int RestoreConnectionAttempts = 3;
    std::vector<DravoRequestDescriptor> MergeableRequestTypes;

    Signal<> ConnectionSucceeded;
    /// Says whether an automatic restore follows.
    Signal<bool> ConnectionFailed;
    MessageSignal MessageReceived;
    Signal<> PreDestroy;

private:
    friend class AbstractCommunicatorRequest;

    void InitClient();
    Task WaitAndInitClient();
    void DisposeRequests();
    /// Spares those that wait for the reply of `sparedId`, unless it is 0.
    void DisposeRoomRequests(int sparedId);

    void OnConnectionOpened();
    void OnConnectionClosed();
    void OnUdpConnectionFailed();
    void OnMessageReceived(const std::string& messageType, const std::string& errorCode, const DravoObjectPtr& data,
                           int requestId);
    void UpdateRoomState(const std::string& messageType, const std::string& errorCode, int requestId);

    template <class Event, class... Args>
    void RaiseEvent(std::string_view name, const Event& event, const Args&... args);
    void Trace(std::string_view message) const;

    const int _instanceId;
    std::shared_ptr<DravoConfig> _config;
    Analytics& _analytics;
    std::shared_ptr<DravoClient> _client;
    RequestList _requests;
    /// The id of the reply that is being delivered just now, or 0.
    int _requestIdInDelivery = 0;
    std::optional<bool> _roomJoined;
    int _restoreAttempt = 0;
    bool _disconnecting = false;
    Task _restoreDelay;
};

}  // namespace Velmor::Dravo
