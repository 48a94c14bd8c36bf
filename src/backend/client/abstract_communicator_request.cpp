/*
 * Carries one message from the first Request to its single callback or its disposal. Send checks
 * the communicator and the type, then either sends at once or waits for ConnectionSucceeded, which
 * leads to the same OnCommunicatorReady. DoSendRequest takes over the id of an equal earlier
 * request or gets a new one from the client, and OnMessageReceived matches replies against that
 * id. Every ending passes through Dispose, which removes the listeners and the communicator's
 * reference.
 */
#include "backend/client/abstract_communicator_request.h"

#include <algorithm>

#include "backend/client/debug_logger.h"
#include "backend/client/dravo_communicator.h"
#include "backend/client/protocol.h"
#include "base/main_thread.h"
#include "base/text.h"

namespace Velmor::Dravo {

using Self = AbstractCommunicatorRequest;

const DravoObjectPtr AbstractCommunicatorRequest::EMPTY_DATA = MakeDravoObject();

AbstractCommunicatorRequest::AbstractCommunicatorRequest(DravoCommunicator* communicator, std::string messageType,
                                                         DravoObjectPtr data)
    : Data(std::move(data)), _communicator(communicator), _messageType(std::move(messageType)) {}

// Without a communicator the request joins no list, and Send later answers it with NOT_READY.
void AbstractCommunicatorRequest::JoinCommunicator() {
    if (_communicator) _communicator->_requests.push_back(Retain(this));
}

DravoCommunicator* AbstractCommunicatorRequest::Communicator() const {
    return _communicator.Get();
}

void AbstractCommunicatorRequest::Request(ResponseHandler callback) {
    // The flag is set before anything is sent, so a second call, even one made from within the
    // first, returns here and its callback is dropped.
    if (std::exchange(_sent, true)) return;
    _hasCallback = static_cast<bool>(callback);
    _callback = std::move(callback);
    Send();
}

void AbstractCommunicatorRequest::Request(DravoObjectPtr data, ResponseHandler callback) {
    Data = std::move(data);
    Request(std::move(callback));
}

void AbstractCommunicatorRequest::Dispose() {
    // The communicator's list may hold the last reference, and erasing it would destroy the
    // request in the middle of this method.
    const auto self = Retain(this);
    // Emptying the handle first makes a repeated Dispose skip this block, and lets the handlers
    // see that the request is over.
    if (const Handle<DravoCommunicator> communicator = std::exchange(_communicator, nullptr)) {
        std::erase(communicator->_requests, self);
        communicator->ConnectionSucceeded.Remove(this, &Self::OnCommunicatorReady);
        communicator->ConnectionFailed.Remove(this, &Self::OnConnectionClosed);
        communicator->MessageReceived.Remove(this, &Self::OnMessageReceived);
    }
    _callback = nullptr;
    _waitingForResponse = false;
    _retry.Cancel();
}

bool AbstractCommunicatorRequest::Equals(const AbstractCommunicatorRequest& other) const {
    // The class is compared too, so two kinds of request with the same type and data do not share
    // a reply.
    return typeid(*this) == typeid(other) && _messageType == other._messageType &&
           DravoObject::ContentEquals(Data, other.Data);
}

void AbstractCommunicatorRequest::Send() {
    // InvokeCallback and OnConnectionClosed can dispose the request, so a reference is held until
    // Send returns.
    const auto keepAlive = Retain(this);
    if (!CheckCommunicatorValid()) return InvokeCallback(DravoErrorCodes::NOT_READY, EMPTY_DATA);
    // A request made without a type may carry it in its data under "t"; if that is missing as
    // well, the callback gets INVALIND_DATA.
    if (_messageType.empty()) _messageType = OrEmpty(Data).SafeGetString("t");
    if (_messageType.empty()) return InvokeCallback(DravoErrorCodes::INVALIND_DATA, EMPTY_DATA);
    CheckCommunicatorReady() ? OnCommunicatorReady() : OnConnectionClosed(true);
}

// Goes back through Send and not straight to DoSendRequest, because the connection may have been
// lost during the delay.
Task AbstractCommunicatorRequest::SendAgainLater() {
    co_await Delay(1ms * RETRY_DELAY_MS);
    Send();
}

bool AbstractCommunicatorRequest::CheckCommunicatorValid() const {
    return Communicator() != nullptr;
}

bool AbstractCommunicatorRequest::CheckCommunicatorReady() const {
    return _communicator && _communicator->Connected();
}

// A listener that was removed during a delivery still hears that one, so each handler allows for being disposed.

void AbstractCommunicatorRequest::OnCommunicatorReady() {
    if (!_communicator) return;
    Listen(_hasCallback);
    DoSendRequest();
}

void AbstractCommunicatorRequest::OnConnectionClosed(bool willRetry) {
    // With no further attempt to come, the request ends silently: Dispose clears the callback
    // without calling it.
    if (!willRetry || !_communicator) return Dispose();
    StopWaitingForResponse();
    DebugLogger::Log("[AbstractCommunicatorRequest] Waiting for connection - {0}", _messageType);
    _communicator->ConnectionSucceeded.Add(this, &Self::OnCommunicatorReady);
}

void AbstractCommunicatorRequest::OnMessageReceived(const std::string& messageType, const std::string& errorCode,
                                                    const DravoObjectPtr& data, int requestId) {
    // A push has no id, and passes for the reply when it is of the same type.
    if (!_communicator || (requestId != 0 && requestId != _requestId) || messageType != _messageType) return;
    // RETRIES_COUNT is 3, so on a steady connection a message that keeps meeting SERVICE_OFFLINE
    // goes out four times, and the fourth such reply reaches the callback.
    if (errorCode != DravoErrorCodes::SERVICE_OFFLINE || _retriesLeft == 0) return InvokeCallback(errorCode, data);

    --_retriesLeft;
    // The answered id is given up, so an equal request cannot join it during the delay, and a
    // further reply with that id no longer matches.
    _requestId = 0;
    _retry.Cancel();
    _retry = SendAgainLater();
}

// A request without a callback still listens for a lost connection, but skips the reply.
void AbstractCommunicatorRequest::Listen(bool forResponse) {
    _communicator->ConnectionFailed.Add(this, &Self::OnConnectionClosed);
    if (!forResponse) return;
    _waitingForResponse = true;
    _communicator->MessageReceived.Add(this, &Self::OnMessageReceived);
}

void AbstractCommunicatorRequest::StopWaitingForResponse() {
    _waitingForResponse = false;
    _requestId = 0;
    _retry.Cancel();  // The request goes out again with the new connection, and must not do so twice.
    _communicator->ConnectionSucceeded.Remove(this, &Self::OnCommunicatorReady);
    _communicator->MessageReceived.Remove(this, &Self::OnMessageReceived);
}

// Returns the id of an equal request sent earlier, or 0 when this one must be sent itself. If an
// equal request went out with id 7, this one gets 7 too, and the one reply with id 7 answers both.
int AbstractCommunicatorRequest::FindIdToShare() const {
    const auto describesThis = [this](const DravoRequestDescriptor& kind) { return kind.Matches(_messageType, Data); };
    if (std::ranges::none_of(_communicator->MergeableRequestTypes, describesThis)) return 0;

    for (const RequestPtr& earlier : _communicator->_requests) {
        // The list is in order of joining, so stopping here limits the search to older requests
        // and keeps the request from finding itself.
        if (earlier.get() == this) break;
        if (!earlier->Equals(*this)) continue;
        // It is too late to join in a reply that is being delivered.
        return earlier->_requestId == _communicator->_requestIdInDelivery ? 0 : earlier->_requestId;
    }
    return 0;
}

void AbstractCommunicatorRequest::DoSendRequest() {
    _requestId = FindIdToShare();
    if (_requestId != 0) {
        DebugLogger::Log(
            "[AbstractCommunicatorRequest] DoSendRequest - Same request found: {0}, id = {1}, mWaitingForResponse = "
            "{2}",
            _messageType, _requestId, BoolText(_waitingForResponse));
        // The earlier message already does the work, and with no callback there is nothing left to
        // wait for.
        if (!_waitingForResponse) Dispose();
        return;
    }

    if (CheckCommunicatorReady()) _requestId = _communicator->Client()->SendRequest(_messageType, Data);
    // The client returns 0 when it is not connected, and _requestId is also still 0 if the check
    // above failed.
    if (_requestId == 0) return InvokeCallback(DravoErrorCodes::NOT_READY, EMPTY_DATA);
    // It stays for the rest of this turn, so that an equal request can still merge with it.
    if (!_waitingForResponse) MainThread::Post(Callback<>(this, &Self::Dispose));
}

void AbstractCommunicatorRequest::InvokeCallback(const std::string& errorCode, const DravoObjectPtr& data) {
    const auto keepAlive = Retain(this);
    // Dispose clears _callback, so it is copied first. Disposing before the call means that the
    // callback finds the request finished and cannot be run a second time by it.
    const ResponseHandler callback = _callback;
    Dispose();
    try {
        callback(errorCode, data);
    } catch (const std::exception& error) {
        DebugLogger::Log("[AbstractCommunicatorRequest] {0} Callback invokation error: {1}", _messageType,
                         error.what());
    }
}

}  // namespace Velmor::Dravo
