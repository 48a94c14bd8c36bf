#pragma once

#include "backend/api/dravo_api_module.h"
#include "backend/api/modules/records.h"

namespace Velmor::Dravo::Api {

/// Reads the player's badges.
class DravoApiModuleBadge : public DravoApiModule {
public:
    using GetCallback = Reply<List<UserBadge>>;

    explicit DravoApiModuleBadge(AbstractDravoApiService& service);

    bool Get(GetCallback callback = {});
};

}  // namespace Velmor::Dravo::Api
