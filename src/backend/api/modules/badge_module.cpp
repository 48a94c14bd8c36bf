#include "backend/api/modules/badge_module.h"

namespace Velmor::Dravo::Api {

namespace {

constexpr ApiMessages MESSAGES({
    {"badge.get", MERGEABLE},
});

}  // namespace

DravoApiModuleBadge::DravoApiModuleBadge(AbstractDravoApiService& service) : DravoApiModule(service, MESSAGES.All()) {}

bool DravoApiModuleBadge::Get(GetCallback callback) {
    return Send(MESSAGES["badge.get"], {}, callback, "list");
}

}  // namespace Velmor::Dravo::Api
