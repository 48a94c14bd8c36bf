#include "backend/api/modules/action_module.h"

namespace Velmor::Dravo::Api {

bool DravoApiModuleAction::Run(Text actionID, RunCallback callback) {
    return Send("action.run", {{"actionID", actionID}}, callback, "actionID");
}

bool DravoApiModuleAction::UserSetName(Text name, Reply<> callback) {
    return Send("action.run", {{"name", name}, {"actionID", "user.setName"}}, callback);
}

bool DravoApiModuleAction::UserSetAvatar(int avatarID, Reply<> callback) {
    return Send("action.run", {{"avatarID", avatarID}, {"actionID", "user.setAvatar"}}, callback);
}

bool DravoApiModuleAction::GameFinish(int score, Reply<> callback) {
    return Send("action.run", {{"score", score}, {"actionID", "game.finish"}}, callback);
}

}  // namespace Velmor::Dravo::Api
