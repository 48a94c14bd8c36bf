#include "backend/api/dravo_api_service.h"

#include "backend/client/dravo_request_descriptor.h"

namespace Velmor::Dravo::Api {

DravoApiService::DravoApiService(DravoCommunicator* communicator, RequestFactoryMethod requestFactory)
    : AbstractDravoApiService(communicator, std::move(requestFactory)) {
    // The modules are members, so each has declared its family's messages by now.
    InitMergeableRequestTypes();
}

/// Every message that its family's table declares mergeable.
void DravoApiService::InitMergeableRequestTypes() {
    for (const ApiMessage& message : Messages()) {
        if (message.Mergeable) AddMergeableRequestType(message.Type);
    }
}

}  // namespace Velmor::Dravo::Api
