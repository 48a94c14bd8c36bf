#pragma once

#include "backend/api/dravo_api_context.h"

namespace Velmor::Dravo::Api {

/// The game's way to the default context and its modules. Each call revives the context if it was disposed, so do
/// not keep what it gives, and do not call it while the application quits.
class DravoApi {
public:
    static DravoApiContext& Context() { return DravoApiContext::Default(); }
    static DravoApiService& Service() { return *Context().Api(); }

    static DravoApiModuleAction& Action() { return Service().Action; }
    static DravoApiModuleBadge& Badge() { return Service().Badge; }
    static DravoApiModuleLogic& Logic() { return Service().Logic; }
    static DravoApiModuleMatchmaking& Matchmaking() { return Service().Matchmaking; }
    static DravoApiModuleUserAttr& UserAttr() { return Service().UserAttr; }
    static DravoApiModuleVars& Vars() { return Service().Vars; }
    static DravoApiModuleRoom& Room() { return Service().Room; }
    static DravoApiModuleLeaderboard& Leaderboard() { return Service().Leaderboard; }
    static DravoApiModuleChat& Chat() { return Service().Chat; }
    static DravoApiModuleClan& Clan() { return Service().Clan; }
};

}  // namespace Velmor::Dravo::Api
