#include "backend/api/dravo_api_service.h"

#include "backend/client/dravo_request_descriptor.h"

namespace Velmor::Dravo::Api {

DravoApiService::DravoApiService(DravoCommunicator* communicator, RequestFactoryMethod requestFactory)
    : AbstractDravoApiService(communicator, std::move(requestFactory)) {
    InitMergeableRequestTypes();
}

/// Only requests that change nothing may share a reply.
void DravoApiService::InitMergeableRequestTypes() {
    for (const char* type : {"attr.get", "attr.getAll", "attr.getMulti", "attr.getPrivate", "attr.getPublic",
                             "badge.get", "logic.get", "vars.getAll", "leaderboard.get", "leaderboard.place",
                             "chat.last", "clan.last", "clan.get", "clan.info", "clan.search"}) {
        AddMergeableRequestType(type);
    }
}

}  // namespace Velmor::Dravo::Api
