#include "backend/api/modules/action_module.h"

namespace Velmor::Dravo::Api {

namespace {

constexpr ApiMessages MESSAGES({
    {"action.run"},
});

}  // namespace

DravoApiModuleAction::DravoApiModuleAction(AbstractDravoApiService& service)
    : DravoApiModule(service, MESSAGES.All()) {}

bool DravoApiModuleAction::Run(Text actionID, RunCallback callback) {
    return Send(MESSAGES["action.run"], {{"actionID", actionID}}, callback, "actionID");
}

bool DravoApiModuleAction::UserSetName(Text name, Reply<> callback) {
    return Send(MESSAGES["action.run"], {{"name", name}, {"actionID", "user.setName"}}, callback);
}

bool DravoApiModuleAction::UserSetAvatar(int avatarID, Reply<> callback) {
    return Send(MESSAGES["action.run"], {{"avatarID", avatarID}, {"actionID", "user.setAvatar"}}, callback);
}

bool DravoApiModuleAction::GameFinish(int score, Reply<> callback) {
    return Send(MESSAGES["action.run"], {{"score", score}, {"actionID", "game.finish"}}, callback);
}

}  // namespace Velmor::Dravo::Api
