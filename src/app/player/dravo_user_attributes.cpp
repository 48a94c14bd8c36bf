/*
 * Looks the back end's attribute module up afresh on each call and keeps no pointer to it, so a
 * context that appears or goes later is noticed. Values are converted on their way in and out.
 */
#include "app/player/dravo_user_attributes.h"

#include "app/player/dravo_values.h"
#include "backend/api/dravo_api_context.h"
#include "backend/api/dravo_api_service.h"

namespace App {
namespace {

Dravo::Api::DravoApiModuleUserAttr* Module() {
    const auto* context = Dravo::Api::DravoApiContext::GetInstance({}, false);
    return context && context->Api() ? &context->Api()->UserAttr : nullptr;
}

}  // namespace

bool DravoUserAttributes::Initialized() const {
    return Module() && Module()->Initialized();
}

// Nothing comes back both without a module and for a name that can't be read; Initialized tells
// the two apart.
std::optional<PlainValue> DravoUserAttributes::GetValue(std::string_view name) const {
    if (!Module()) return std::nullopt;
    const auto value = Module()->UserAttributes().TryGetValue(name);
    if (!value) return std::nullopt;
    return ToPlain(*value);
}

bool DravoUserAttributes::SetValue(std::string_view name, const PlainValue& value) {
    return Module() && Module()->UserAttributes().TrySetValue(name, ToDravo(value));
}

}  // namespace App
