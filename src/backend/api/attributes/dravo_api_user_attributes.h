#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backend/api/attributes/dravo_api_user_attribute.h"

namespace Velmor::Dravo::Api {

/// A player's attributes by key. It hands them the values that the server sends, fetched or pushed.
class DravoApiUserAttributes : public Object {
public:
    explicit DravoApiUserAttributes(AbstractDravoApiService& service);

    /// None if there is no such attribute.
    DravoApiUserAttributeBase* Find(std::string_view key) const;
    std::optional<DravoValue> TryGetValue(std::string_view key) const;

    /// False if there is no such attribute or the write fails.
    bool TrySetValue(std::string_view key, const DravoValue& value);

protected:
    /// Makes an attribute, which takes the place of an earlier one of that key.
    template <std::derived_from<DravoApiUserAttributeBase> Attribute>
    Attribute& RegisterAttribute(const std::string& key) {
        return static_cast<Attribute&>(*_attributes.emplace_back(std::make_unique<Attribute>(_service, key)));
    }

private:
    void OnMessageReceived(const std::string& messageType, const std::string& errorCode, const DravoObjectPtr& data,
                           int requestId);
    void UpdateValues(const DravoValue& rawList);

    AbstractDravoApiService& _service;
    std::vector<std::unique_ptr<DravoApiUserAttributeBase>> _attributes;
};

}  // namespace Velmor::Dravo::Api
