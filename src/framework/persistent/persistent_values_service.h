#pragma once

#include <memory>

#include "framework/persistent/user_properties_analytics_tracker.h"

namespace Velmor::Framework::Persistent {

/// The back end's user attributes, reached by name: all that the framework knows of the back end.
class IUserAttributesByName {
public:
    virtual ~IUserAttributesByName() = default;

    /// Whether the server has answered with the player's attributes.
    virtual bool Initialized() const = 0;

    /// None, or false, when there is no attribute of that name.
    virtual std::optional<PlainValue> GetValue(std::string_view name) const = 0;
    virtual bool SetValue(std::string_view name, const PlainValue& value) = 0;
};

/// The persistent values' link to the back end and to analytics. Create it before the first value.
class PersistentValuesService {
public:
    static constexpr std::string_view PREFS_KEY_PREFIX = "Persistent_";

    /// The new service replaces the current one. Either argument may be empty.
    static PersistentValuesService& CreateWithStaticDravoApi(
        std::shared_ptr<IUserAttributesByName> dravoApi,
        std::weak_ptr<IUserPropertiesAnalyticsTracker> analyticsTracker);

    /// The current service, if there is one.
    static PersistentValuesService* Instance();

    std::shared_ptr<IUserPropertiesAnalyticsTracker> AnalyticsTracker() const { return _analyticsTracker.lock(); }

    /// These fail until the attributes have been delivered, and for a name that has no attribute.
    std::optional<PlainValue> TryGetUserAttrValue(std::string_view name) const;
    bool TrySetUserAttrValue(std::string_view name, const PlainValue& value);

private:
    PersistentValuesService() = default;

    IUserAttributesByName* GetUserAttributes() const;

    std::shared_ptr<IUserAttributesByName> _dravoApi;
    std::weak_ptr<IUserPropertiesAnalyticsTracker> _analyticsTracker;
};

}  // namespace Velmor::Framework::Persistent
