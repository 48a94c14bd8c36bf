/*
 * Routes values from server messages, and from callers that know only a key, to the matching
 * attribute. Both ways go through Find and then SetValue, which does the conversion and tells
 * listeners of changes. Keys without an attribute are skipped in messages and reported as a
 * failure to callers.
 */
#include "backend/api/attributes/dravo_api_user_attributes.h"

#include <ranges>

#include "backend/api/abstract_dravo_api_service.h"

namespace Velmor::Dravo::Api {

DravoApiUserAttributes::DravoApiUserAttributes(AbstractDravoApiService& service) : _service(service) {
    service.SubscribeOnMessageReceived({this, &DravoApiUserAttributes::OnMessageReceived});
}

DravoApiUserAttributeBase* DravoApiUserAttributes::Find(std::string_view key) const {
    // Searching from the back finds the latest registration of a key. Earlier ones stay in the
    // list, so references to them remain valid.
    for (const auto& attribute : _attributes | std::views::reverse) {
        if (attribute->Key() == key) return attribute.get();
    }
    return nullptr;
}

std::optional<DravoValue> DravoApiUserAttributes::TryGetValue(std::string_view key) const {
    const DravoApiUserAttributeBase* attribute = Find(key);
    if (!attribute) return {};
    // An attribute that holds null still gives a filled optional; only a missing attribute gives
    // none.
    return std::make_optional(attribute->GetUntypedValue());
}

bool DravoApiUserAttributes::TrySetValue(std::string_view key, const DravoValue& value) {
    DravoApiUserAttributeBase* attribute = Find(key);
    try {
        if (attribute) attribute->SetValue(value);
        return attribute != nullptr;
    } catch (const std::exception&) {
        // A value that does not convert ends here, and the attribute keeps its old value.
        return false;
    }
}

void DravoApiUserAttributes::OnMessageReceived(const std::string& messageType, const std::string&,
                                               const DravoObjectPtr& data, int) {
    // The fetched list is under "data", the pushed one under "list". Other message types are
    // ignored.
    if (messageType == "attr.getAll") UpdateValues(OrEmpty(data)["data"]);
    if (messageType == "attr.changed") UpdateValues(OrEmpty(data)["list"]);
}

void DravoApiUserAttributes::UpdateValues(const DravoValue& rawList) {
    // A value that is not a list counts as empty and changes nothing.
    for (const DravoValue& element : OrEmpty(rawList.AsList())) {
        const DravoObjectPtr entry = element.AsObject();
        // Entries before the bad one have already been applied and stay so; those after it are not
        // reached.
        if (!entry) throw ConversionError(element, typeid(DravoObject));
        if (DravoApiUserAttributeBase* attribute = Find(entry->SafeGetString("key")))
            attribute->SetValue((*entry)["val"]);
    }
}

}  // namespace Velmor::Dravo::Api
