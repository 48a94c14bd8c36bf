/*
 * Forwards each call to the default context's service and returns a reference to one of its
 * modules. Nothing is cached: every accessor goes through Service and Context again, which is how
 * a disposed context gets revived.
 */
#include "backend/api/dravo_api.h"

#include "backend/api/dravo_api_context.h"
#include "backend/api/dravo_api_service.h"

namespace Velmor::Dravo::Api {

DravoApiContext& DravoApi::Context() {
    return DravoApiContext::Default();
}

DravoApiService& DravoApi::Service() {
    // Context() has initialized the context by now, so Api() is expected to be set; it is null
    // only while the context is disposed.
    return *Context().Api();
}

DravoApiModuleAction& DravoApi::Action() {
    return Service().Action;
}

DravoApiModuleBadge& DravoApi::Badge() {
    return Service().Badge;
}

DravoApiModuleLogic& DravoApi::Logic() {
    return Service().Logic;
}

DravoApiModuleMatchmaking& DravoApi::Matchmaking() {
    return Service().Matchmaking;
}

DravoApiModuleUserAttr& DravoApi::UserAttr() {
    return Service().UserAttr;
}

DravoApiModuleVars& DravoApi::Vars() {
    return Service().Vars;
}

DravoApiModuleRoom& DravoApi::Room() {
    return Service().Room;
}

DravoApiModuleLeaderboard& DravoApi::Leaderboard() {
    return Service().Leaderboard;
}

DravoApiModuleChat& DravoApi::Chat() {
    return Service().Chat;
}

DravoApiModuleClan& DravoApi::Clan() {
    return Service().Clan;
}

}  // namespace Velmor::Dravo::Api
