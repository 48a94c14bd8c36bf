#pragma once

#include "app/player/app.h"
#include "framework/persistent/persistent_values_service.h"

namespace App {

/// The default back-end context's user attributes, for the persistent values:
///
///     PersistentValuesService::CreateWithStaticDravoApi(std::make_shared<DravoUserAttributes>(), analytics);
///
/// It never creates the context, and counts as not initialised while there is none.
class DravoUserAttributes : public IUserAttributesByName {
public:
    bool Initialized() const override;
    std::optional<PlainValue> GetValue(std::string_view name) const override;
    bool SetValue(std::string_view name, const PlainValue& value) override;
};

}  // namespace App
