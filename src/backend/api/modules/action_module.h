#pragma once

#include "backend/api/dravo_api_module.h"

namespace Velmor::Dravo::Api {

/// Runs actions on the server.
class DravoApiModuleAction : public DravoApiModule {
public:
    /// The action's id.
    using RunCallback = Reply<Text>;

    explicit DravoApiModuleAction(AbstractDravoApiService& service);

    bool Run(Text actionID, RunCallback callback = {});
    bool UserSetName(Text name, Reply<> callback = {});
    bool UserSetAvatar(int avatarID, Reply<> callback = {});
    bool GameFinish(int score, Reply<> callback = {});
};

}  // namespace Velmor::Dravo::Api
