#include "backend/api/modules/matchmaking_module.h"

namespace Velmor::Dravo::Api {

DravoApiModuleMatchmaking::DravoApiModuleMatchmaking(AbstractDravoApiService& service) : DravoApiModule(service) {
    OnPush("matchmaking.start", Start, "roomID", "users");
}

bool DravoApiModuleMatchmaking::Add(Text typeID, Reply<> callback) {
    return Send("matchmaking.add", {{"typeID", typeID}}, callback);
}

bool DravoApiModuleMatchmaking::Remove(Reply<> callback) {
    return Send("matchmaking.remove", {}, callback);
}

}  // namespace Velmor::Dravo::Api
