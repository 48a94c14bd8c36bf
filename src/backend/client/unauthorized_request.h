#pragma once

#include "backend/client/abstract_communicator_request.h"

namespace Velmor::Dravo {

/// A request that is allowed before the login: it waits only for an open connection.
class UnauthorizedRequest : public AbstractCommunicatorRequest {
public:
    static std::shared_ptr<UnauthorizedRequest> Create(DravoCommunicator* communicator, std::string messageType,
                                                       DravoObjectPtr data = nullptr) {
        return Register(new UnauthorizedRequest(communicator, std::move(messageType), std::move(data)));
    }

private:
    using AbstractCommunicatorRequest::AbstractCommunicatorRequest;
};

}  // namespace Velmor::Dravo
