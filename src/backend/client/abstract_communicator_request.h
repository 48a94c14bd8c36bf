#pragma once

#include <memory>
#include <string>

#include "backend/client/serialization/dravo_object.h"
#include "base/callback.h"
#include "base/clock.h"

namespace Velmor::Dravo {

class DravoCommunicator;

/// One message to the back end, used once. It waits until it may go, shares the reply of an equal request that is
/// already on its way, tries again while the service is offline, and calls back at most once. It never times out.
///
/// The communicator owns it until it is disposed, so the caller need not keep it. Main thread only.
class AbstractCommunicatorRequest : public Object {
public:
    /// The error code, and the reply's data, which may be absent.
    using ResponseHandler = Callback<const std::string&, const DravoObjectPtr&>;

    static constexpr int RETRIES_COUNT = 3;
    static constexpr int RETRY_DELAY_MS = 1000;
    /// Comes with the error codes that the client makes itself.
    static const DravoObjectPtr EMPTY_DATA;

    /// Sends the request; only the first call counts. Without a callback, no reply is waited for.
    void Request(ResponseHandler callback = nullptr);
    void Request(DravoObjectPtr data, ResponseHandler callback);

    /// Ends the request without calling back.
    virtual void Dispose();

    /// Of the same class and type, with equal data.
    bool Equals(const AbstractCommunicatorRequest& other) const;

    const std::string& MessageType() const { return _messageType; }
    /// 0 unless a reply is on its way.
    int RequestId() const { return _requestId; }

    DravoObjectPtr Data;

protected:
    AbstractCommunicatorRequest(DravoCommunicator* communicator, std::string messageType, DravoObjectPtr data);

    /// Hands a new request to its communicator, which a constructor cannot do.
    template <class Concrete>
    static std::shared_ptr<Concrete> Register(Concrete* created) {
        const std::shared_ptr<Concrete> request(created);
        request->JoinCommunicator();
        return request;
    }

    virtual bool CheckCommunicatorValid() const;
    virtual bool CheckCommunicatorReady() const;
    virtual void OnCommunicatorReady();
    virtual void OnConnectionClosed(bool willRetry);
    virtual void OnMessageReceived(const std::string& messageType, const std::string& errorCode,
                                   const DravoObjectPtr& data, int requestId);

    /// Hears of a lost connection from now on, and of replies if asked.
    void Listen(bool forResponse);
    /// Forgets the send that was lost with the connection.
    void StopWaitingForResponse();
    void DoSendRequest();
    void InvokeCallback(const std::string& errorCode, const DravoObjectPtr& data);

    /// None once the request is disposed.
    DravoCommunicator* Communicator() const;
    bool HasCallback() const { return _hasCallback; }

private:
    void JoinCommunicator();
    void Send();
    Task SendAgainLater();
    int FindIdToShare() const;

    Handle<DravoCommunicator> _communicator;
    std::string _messageType;
    ResponseHandler _callback;
    /// Stays set when the callback's object goes: the message is still sent the same way.
    bool _hasCallback = false;
    int _requestId = 0;
    int _retriesLeft = RETRIES_COUNT;
    bool _sent = false;
    bool _waitingForResponse = false;
    Task _retry;
};

using RequestPtr = std::shared_ptr<AbstractCommunicatorRequest>;

}  // namespace Velmor::Dravo
