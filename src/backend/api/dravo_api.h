#pragma once

namespace Velmor::Dravo::Api {

class DravoApiContext;
class DravoApiService;
class DravoApiModuleAction;
class DravoApiModuleBadge;
class DravoApiModuleLogic;
class DravoApiModuleMatchmaking;
class DravoApiModuleUserAttr;
class DravoApiModuleVars;
class DravoApiModuleRoom;
class DravoApiModuleLeaderboard;
class DravoApiModuleChat;
class DravoApiModuleClan;

/// The game's way to the default context and its modules. Each call revives the context if it was disposed, so do
/// not keep what it gives, and do not call it while the application quits.
///
/// A caller includes the header of what it uses ("dravo_api_context.h", "modules/logic_module.h" and so on), so
/// that it is not rebuilt whenever the service gains a module.
class DravoApi {
public:
    static DravoApiContext& Context();
    static DravoApiService& Service();

    static DravoApiModuleAction& Action();
    static DravoApiModuleBadge& Badge();
    static DravoApiModuleLogic& Logic();
    static DravoApiModuleMatchmaking& Matchmaking();
    static DravoApiModuleUserAttr& UserAttr();
    static DravoApiModuleVars& Vars();
    static DravoApiModuleRoom& Room();
    static DravoApiModuleLeaderboard& Leaderboard();
    static DravoApiModuleChat& Chat();
    static DravoApiModuleClan& Clan();
};

}  // namespace Velmor::Dravo::Api
