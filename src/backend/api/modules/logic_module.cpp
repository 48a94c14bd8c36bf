#include "backend/api/modules/logic_module.h"

namespace Velmor::Dravo::Api {

DravoApiModuleLogic::DravoApiModuleLogic(AbstractDravoApiService& service) : DravoApiModule(service) {
    OnPush("logic.exitNode", ExitNode, "id", "treeID", "name", "results");
    OnPush("logic.progress", Progress, "id", "name", "treeID", "oldValue", "value", "maxValue");
    OnPush("logic.exitReady", ExitReady, "id", "treeID");
}

bool DravoApiModuleLogic::Get(bool noDump, GetCallback callback) {
    return Send("logic.get", {{"noDump", noDump}}, callback, "logic");
}

bool DravoApiModuleLogic::IncVar(Text name, int treeID, int amount, IncVarCallback callback) {
    return Send("logic.incVar", {{"name", name}, Optional("treeID", treeID), Optional("amount", amount)}, callback,
                "name", ErrorCode{});
}

bool DravoApiModuleLogic::Fail(int treeID, Reply<> callback) {
    return Send("logic.fail", {{"treeID", treeID}}, callback);
}

bool DravoApiModuleLogic::Confirm(int treeID, Reply<> callback) {
    return Send("logic.confirm", {{"treeID", treeID}}, callback);
}

}  // namespace Velmor::Dravo::Api
