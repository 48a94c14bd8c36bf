#pragma once

#include "backend/api/abstract_dravo_api_service.h"
#include "backend/api/modules/action_module.h"
#include "backend/api/modules/badge_module.h"
#include "backend/api/modules/chat_module.h"
#include "backend/api/modules/clan_module.h"
#include "backend/api/modules/leaderboard_module.h"
#include "backend/api/modules/logic_module.h"
#include "backend/api/modules/matchmaking_module.h"
#include "backend/api/modules/room_module.h"
#include "backend/api/modules/user_attr_module.h"
#include "backend/api/modules/vars_module.h"

namespace Velmor::Dravo::Api {

/// The game's API: a module for each family of messages. They hear a message in this order.
class DravoApiService : public AbstractDravoApiService {
public:
    DravoApiService(DravoCommunicator* communicator, RequestFactoryMethod requestFactory);

    DravoApiModuleAction Action{*this};
    DravoApiModuleBadge Badge{*this};
    DravoApiModuleLogic Logic{*this};
    DravoApiModuleMatchmaking Matchmaking{*this};
    DravoApiModuleUserAttr UserAttr{*this};
    DravoApiModuleVars Vars{*this};
    DravoApiModuleRoom Room{*this};
    DravoApiModuleLeaderboard Leaderboard{*this};
    DravoApiModuleChat Chat{*this};
    DravoApiModuleClan Clan{*this};

private:
    void InitMergeableRequestTypes();
};

}  // namespace Velmor::Dravo::Api
