#include "backend/api/modules/matchmaking_module.h"

namespace Velmor::Dravo::Api {

namespace {

constexpr ApiMessages MESSAGES({
    {"matchmaking.add"},
    {"matchmaking.remove"},
});

}  // namespace

DravoApiModuleMatchmaking::DravoApiModuleMatchmaking(AbstractDravoApiService& service)
    : DravoApiModule(service, MESSAGES.All()) {
    OnPush("matchmaking.start", Start, "roomID", "users");
}

bool DravoApiModuleMatchmaking::Add(Text typeID, Reply<> callback) {
    return Send(MESSAGES["matchmaking.add"], {{"typeID", typeID}}, callback);
}

bool DravoApiModuleMatchmaking::Remove(Reply<> callback) {
    return Send(MESSAGES["matchmaking.remove"], {}, callback);
}

}  // namespace Velmor::Dravo::Api
