#pragma once

#include "backend/client/abstract_communicator_request.h"
#include "backend/client/login_source.h"

namespace Velmor::Dravo {

/// A request of a logged-in player. It waits for the login and, if it is a room's message, for a joined room.
class DravoCommunicatorRequest : public AbstractCommunicatorRequest {
public:
    static std::shared_ptr<DravoCommunicatorRequest> Create(DravoCommunicator* communicator, LoginSource* auth,
                                                            std::string messageType, DravoObjectPtr data = nullptr);

    void Dispose() override;

    bool WaitingForRoomJoined() const { return _waitingForRoomJoined; }

protected:
    bool CheckCommunicatorValid() const override;
    bool CheckCommunicatorReady() const override;
    void OnCommunicatorReady() override;
    void OnConnectionClosed(bool willRetry) override;
    void OnMessageReceived(const std::string& messageType, const std::string& errorCode, const DravoObjectPtr& data,
                           int requestId) override;

private:
    DravoCommunicatorRequest(DravoCommunicator* communicator, LoginSource* auth, std::string messageType,
                             DravoObjectPtr data);

    bool LeavesRoom() const;
    bool NeedsRoom() const;
    void StopWaitingForLogin();

    Handle<LoginSource> _auth;
    bool _waitingForRoomJoined = false;
};

}  // namespace Velmor::Dravo
