#include "framework/persistent/persistent_value.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/text.h"
#include "framework/persistent/persistent_values_service.h"
#include "platform/storage/preferences.h"

namespace Velmor::Framework::Persistent {
namespace {

using Text = PersistentString::Text;

bool Load(const std::string& key, bool fallback) {
    return Preferences::GetInt(key, fallback) == 1;
}

int Load(const std::string& key, int fallback) {
    return Preferences::GetInt(key, fallback);
}

Text Load(const std::string& key, const Text& fallback) {
    return Preferences::HasKey(key) ? Preferences::GetString(key, fallback.value_or("")) : fallback;
}

void Store(const std::string& key, int value) {
    Preferences::SetInt(key, value);
}

void Store(const std::string& key, const Text& value) {
    value ? Preferences::SetString(key, *value) : Preferences::DeleteKey(key);
}

/// An attribute of another type counts as equal to the local value.
template <class T>
T FromAttribute(const PlainValue& value, const T& local) {
    if constexpr (std::same_as<T, bool>) {
        return value.As<bool>() ? *value.As<bool>() : local;
    } else if constexpr (std::same_as<T, int>) {
        return value.As<std::int64_t>() ? ClampToInt(*value.As<std::int64_t>()) : local;
    } else {
        return value.IsNone() || value.As<std::string>() ? value.ToText() : local;
    }
}

}  // namespace

template <class T>
PersistentValue<T>::PersistentValue(std::string attr, T defaultValue)
    : _value(std::move(defaultValue)), _attr(std::move(attr)), _prefsKey(_attr) {
    if (PersistentValuesService::Instance()) _prefsKey.insert(0, PersistentValuesService::PREFS_KEY_PREFIX);
    ReportToAnalytics();
}

template <class T>
T PersistentValue<T>::GetValue(bool refresh) {
    return refresh || !_valueInitialized ? RefreshValue() : _value;
}

template <class T>
T PersistentValue<T>::RefreshValue() {
    SetValue(ResolveServerValue(Load(_prefsKey, _value)));
    _valueInitialized = true;
    return _value;
}

template <class T>
void PersistentValue<T>::SetValue(T value) {
    _value = std::move(value);
    Store(_prefsKey, _value);
    if (_serverValueInitialized) PersistentValuesService::Instance()->TrySetUserAttrValue(_attr, _value);
    ReportToAnalytics();
}

template <class T>
T PersistentValue<T>::ResolveServerValue(T local) {
    PersistentValuesService* service = PersistentValuesService::Instance();
    if (!service) return local;
    const auto attribute = service->TryGetUserAttrValue(_attr);
    if (!attribute) return local;

    const T server = FromAttribute(*attribute, local);
    T result = server == local ? local : Resolve(local, server);
    if (result != server) service->TrySetUserAttrValue(_attr, result);
    _serverValueInitialized = true;
    return result;
}

template <class T>
T PersistentValue<T>::ResolveCustom(T local, T server) const {
    return CustomResolutionFunc ? CustomResolutionFunc(std::move(local), std::move(server)) : local;
}

template <class T>
void PersistentValue<T>::ReportToAnalytics() const {
    const PersistentValuesService* service = PersistentValuesService::Instance();
    if (const auto tracker = service ? service->AnalyticsTracker() : nullptr) tracker->SetUserProperty(_attr, _value);
}

template class PersistentValue<bool>;
template class PersistentValue<int>;
template class PersistentValue<Text>;

std::string PersistentBool::ToString() const {
    return std::string(BoolText(CurrentValue()));
}

bool PersistentBool::Resolve(bool local, bool server) const {
    switch (ConflictResolution) {
        case ResolutionMode::And: return local && server;
        case ResolutionMode::Or: return local || server;
        case ResolutionMode::Local: return local;
        case ResolutionMode::Server: return server;
        case ResolutionMode::Custom: break;
    }
    return ResolveCustom(local, server);
}

int PersistentInt::Increase(int amount) {
    SetValue(SaturatingAdd(GetValue(), amount));
    return CurrentValue();
}

int PersistentInt::Decrease(int amount) {
    SetValue(ClampToInt(std::int64_t{GetValue()} - amount));
    return CurrentValue();
}

int PersistentInt::Resolve(int local, int server) const {
    switch (ConflictResolution) {
        case ResolutionMode::Min: return std::min(local, server);
        case ResolutionMode::Max: return std::max(local, server);
        case ResolutionMode::Local: return local;
        case ResolutionMode::Server: return server;
        case ResolutionMode::Custom: break;
    }
    return ResolveCustom(local, server);
}

Text PersistentString::Resolve(Text local, Text server) const {
    switch (ConflictResolution) {
        case ResolutionMode::Local: return local;
        case ResolutionMode::Server: return server;
        case ResolutionMode::Custom: break;
    }
    return ResolveCustom(std::move(local), std::move(server));
}

}  // namespace Velmor::Framework::Persistent
