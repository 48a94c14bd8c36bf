#pragma once

#include "backend/api/dravo_api_module.h"

namespace Velmor::Dravo::Api {

/// Queues the player for a match.
class DravoApiModuleMatchmaking : public DravoApiModule {
public:
    explicit DravoApiModuleMatchmaking(AbstractDravoApiService& service);

    bool Add(Text typeID, Reply<> callback = {});
    bool Remove(Reply<> callback = {});

    /// errorCode, roomID, users
    PushEvent<Text, int, List<DravoObjectPtr>> Start;
};

}  // namespace Velmor::Dravo::Api
