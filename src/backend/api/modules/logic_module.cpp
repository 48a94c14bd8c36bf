#include "backend/api/modules/logic_module.h"

namespace Velmor::Dravo::Api {

namespace {

constexpr ApiMessages MESSAGES({
    {"logic.get", MERGEABLE},
    {"logic.incVar"},
    {"logic.fail"},
    {"logic.confirm"},
});

}  // namespace

DravoApiModuleLogic::DravoApiModuleLogic(AbstractDravoApiService& service) : DravoApiModule(service, MESSAGES.All()) {
    OnPush("logic.exitNode", ExitNode, "id", "treeID", "name", "results");
    OnPush("logic.progress", Progress, "id", "name", "treeID", "oldValue", "value", "maxValue");
    OnPush("logic.exitReady", ExitReady, "id", "treeID");
}

bool DravoApiModuleLogic::Get(bool noDump, GetCallback callback) {
    return Send(MESSAGES["logic.get"], {{"noDump", noDump}}, callback, "logic");
}

bool DravoApiModuleLogic::IncVar(Text name, int treeID, int amount, IncVarCallback callback) {
    return Send(MESSAGES["logic.incVar"], {{"name", name}, Optional("treeID", treeID), Optional("amount", amount)},
                callback, "name", ErrorCode{});
}

bool DravoApiModuleLogic::Fail(int treeID, Reply<> callback) {
    return Send(MESSAGES["logic.fail"], {{"treeID", treeID}}, callback);
}

bool DravoApiModuleLogic::Confirm(int treeID, Reply<> callback) {
    return Send(MESSAGES["logic.confirm"], {{"treeID", treeID}}, callback);
}

}  // namespace Velmor::Dravo::Api
