#include "backend/client/dravo_communicator_request.h"

#include "backend/client/debug_logger.h"
#include "backend/client/dravo_communicator.h"
#include "backend/client/protocol.h"
#include "backend/client/secrets.h"

namespace Velmor::Dravo {

std::shared_ptr<DravoCommunicatorRequest> DravoCommunicatorRequest::Create(DravoCommunicator* communicator,
                                                                           LoginSource* auth, std::string messageType,
                                                                           DravoObjectPtr data) {
    return Register(new DravoCommunicatorRequest(communicator, auth, std::move(messageType), std::move(data)));
}

DravoCommunicatorRequest::DravoCommunicatorRequest(DravoCommunicator* communicator, LoginSource* auth,
                                                   std::string messageType, DravoObjectPtr data)
    : AbstractCommunicatorRequest(communicator, std::move(messageType), std::move(data)), _auth(auth) {}

void DravoCommunicatorRequest::Dispose() {
    StopWaitingForLogin();
    AbstractCommunicatorRequest::Dispose();
}

bool DravoCommunicatorRequest::CheckCommunicatorValid() const {
    return Communicator() && !(LeavesRoom() && Communicator()->RoomJoined() == false);
}

bool DravoCommunicatorRequest::CheckCommunicatorReady() const {
    return Communicator() && Communicator()->LoggedIn();
}

void DravoCommunicatorRequest::OnCommunicatorReady() {
    if (!Communicator()) return;
    _waitingForRoomJoined = NeedsRoom() && Communicator()->RoomJoined() != true;
    // No reply to leaving a room is waited for.
    Listen((HasCallback() || _waitingForRoomJoined) && !LeavesRoom());
    if (!_waitingForRoomJoined) DoSendRequest();
}

void DravoCommunicatorRequest::OnConnectionClosed(bool willRetry) {
    if (!willRetry || !Communicator()) return Dispose();
    StopWaitingForResponse();
    StopWaitingForLogin();
    if (!Communicator()->AllowRequestsToWaitForLogin || !_auth) {
        return InvokeCallback(DravoErrorCodes::NOT_READY, EMPTY_DATA);
    }
    DebugLogger::Log("[DravoCommunicatorRequest] Waiting for login - {0} - {1}", MessageType(),
                     Data ? WithoutSecrets(*Data).ToJSONString() : "");
    _auth->LoginSucceeded.Add(this, &DravoCommunicatorRequest::OnCommunicatorReady);
}

void DravoCommunicatorRequest::OnMessageReceived(const std::string& messageType, const std::string& errorCode,
                                                 const DravoObjectPtr& data, int requestId) {
    if (!Communicator()) return;
    if (!_waitingForRoomJoined || Communicator()->RoomJoined() != true) {
        return AbstractCommunicatorRequest::OnMessageReceived(messageType, errorCode, data, requestId);
    }
    DebugLogger::Log("[DravoCommunicatorRequest] OnMessageReceived - Room joined. Send {0}, id = {1}", MessageType(),
                     RequestId());
    _waitingForRoomJoined = false;
    DoSendRequest();
}

bool DravoCommunicatorRequest::LeavesRoom() const {
    return MessageType() == DravoMessageTypes::ROOM_LEAVE;
}

bool DravoCommunicatorRequest::NeedsRoom() const {
    return MessageType().starts_with(DravoMessageTypes::PREFIX_ROOM) && MessageType() != DravoMessageTypes::ROOM_JOIN &&
           !LeavesRoom();
}

void DravoCommunicatorRequest::StopWaitingForLogin() {
    if (_auth) _auth->LoginSucceeded.Remove(this, &DravoCommunicatorRequest::OnCommunicatorReady);
}

}  // namespace Velmor::Dravo
