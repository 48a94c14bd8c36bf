/*
 * Holds typed copies of some server variables, filled only by the reply to GetAll. Until a
 * variable has arrived its number reads 0, which cannot be told from a 0 sent by the server.
 */
#pragma once

#include "backend/api/dravo_api_module.h"
#include "backend/api/modules/records.h"

namespace Velmor::Dravo::Api {

/// Fetches the project's server variables, and keeps those that the library knows.
class DravoApiModuleVars : public DravoApiModule {
public:
    using GetAllCallback = Reply<List<GameVariable>>;

    explicit DravoApiModuleVars(AbstractDravoApiService& service);

    bool GetAll(GetAllCallback callback = {});

    int CoreProjectVersion() const { return _coreProjectVersion; }
    int CoreProjectDeployDate() const { return _coreProjectDeployDate; }
    int CoreDebugUDPMinLatency() const { return _coreDebugUDPMinLatency; }
    int CoreDebugUDPMaxLatency() const { return _coreDebugUDPMaxLatency; }
    int CoreDebugUDPPacketLossRate() const { return _coreDebugUDPPacketLossRate; }
    /// None until the server has sent the variable.
    const std::optional<std::vector<std::string>>& BotNames() const { return _botNames; }

private:
    // Stores one variable by its key; GetAll's reply handler calls it for each variable received.
    void Apply(const GameVariable& variable);

    int _coreProjectVersion = 0;
    int _coreProjectDeployDate = 0;
    int _coreDebugUDPMinLatency = 0;
    int _coreDebugUDPMaxLatency = 0;
    int _coreDebugUDPPacketLossRate = 0;
    // An optional, so that a list the server sent without names differs from one it has not sent.
    std::optional<std::vector<std::string>> _botNames;
};

}  // namespace Velmor::Dravo::Api
