#include "framework/persistent/persistent_values_service.h"

namespace Velmor::Framework::Persistent {
namespace {

std::optional<PersistentValuesService> instance;

}  // namespace

PersistentValuesService& PersistentValuesService::CreateWithStaticDravoApi(
    std::shared_ptr<IUserAttributesByName> dravoApi, std::weak_ptr<IUserPropertiesAnalyticsTracker> analyticsTracker) {
    instance = PersistentValuesService();
    instance->_dravoApi = std::move(dravoApi);
    instance->_analyticsTracker = std::move(analyticsTracker);
    return *instance;
}

PersistentValuesService* PersistentValuesService::Instance() {
    return instance ? &*instance : nullptr;
}

std::optional<PlainValue> PersistentValuesService::TryGetUserAttrValue(std::string_view name) const {
    const IUserAttributesByName* attributes = GetUserAttributes();
    if (!attributes) return std::nullopt;
    return attributes->GetValue(name);
}

bool PersistentValuesService::TrySetUserAttrValue(std::string_view name, const PlainValue& value) {
    IUserAttributesByName* attributes = GetUserAttributes();
    try {
        return attributes && attributes->SetValue(name, value);
    } catch (const std::exception&) {
        return false;
    }
}

IUserAttributesByName* PersistentValuesService::GetUserAttributes() const {
    return _dravoApi && _dravoApi->Initialized() ? _dravoApi.get() : nullptr;
}

}  // namespace Velmor::Framework::Persistent
