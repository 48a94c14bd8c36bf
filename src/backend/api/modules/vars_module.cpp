/*
 * Fetches the server variables and keeps the ones with a known key in the module's fields. A reply
 * goes through Apply variable by variable before the caller's callback runs, so the accessors
 * already give the new values inside that callback.
 */
#include "backend/api/modules/vars_module.h"

namespace Velmor::Dravo::Api {

namespace {

constexpr ApiMessages MESSAGES({
    {"vars.getAll", MERGEABLE},
});

}  // namespace

DravoApiModuleVars::DravoApiModuleVars(AbstractDravoApiService& service) : DravoApiModule(service, MESSAGES.All()) {}

bool DravoApiModuleVars::GetAll(GetAllCallback callback) {
    const auto onReply = [this, callback](Text errorCode, List<GameVariable> variables) {
        // A reply without variables leaves the fields as they were; the error code plays no part
        // here and is handed on to the caller.
        for (const GameVariable& variable : variables) Apply(variable);
        callback(errorCode, variables);
    };
    return Send(MESSAGES["vars.getAll"], {}, GetAllCallback(this, onReply), "data");
}

void DravoApiModuleVars::Apply(const GameVariable& variable) {
    const std::pair<std::string_view, int&> numbers[] = {
        {"coreProjectVersion", _coreProjectVersion},
        {"coreProjectDeployDate", _coreProjectDeployDate},
        {"coreDebugUDPMinLatency", _coreDebugUDPMinLatency},
        {"coreDebugUDPMaxLatency", _coreDebugUDPMaxLatency},
        {"coreDebugUDPPacketLossRate", _coreDebugUDPPacketLossRate},
    };
    // The pairs hold references, so the assignment writes straight into the module's field. A key
    // that is not in the table changes none of them.
    for (const auto& [key, number] : numbers) {
        if (variable.key == key) number = TypeConverter::Convert<int>(variable.val);
    }

    if (variable.key == "botNames") {
        // Starts a fresh list, so a second fetch replaces the earlier names instead of adding to
        // them.
        _botNames.emplace();
        for (const DravoValue& name : OrEmpty(variable.val.AsList())) _botNames->push_back(name.ToString());
    }
}

}  // namespace Velmor::Dravo::Api
