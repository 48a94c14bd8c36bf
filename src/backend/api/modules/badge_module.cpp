#include "backend/api/modules/badge_module.h"

namespace Velmor::Dravo::Api {

bool DravoApiModuleBadge::Get(GetCallback callback) {
    return Send("badge.get", {}, callback, "list");
}

}  // namespace Velmor::Dravo::Api
