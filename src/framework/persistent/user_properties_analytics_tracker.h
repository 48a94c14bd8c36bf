#pragma once

#include "platform/codec/plain_value.h"

namespace Velmor::Framework {

/// Takes facts about the player for analytics.
class IUserPropertiesAnalyticsTracker {
public:
    virtual ~IUserPropertiesAnalyticsTracker() = default;
    virtual void SetUserProperty(std::string_view name, const PlainValue& value) = 0;
};

}  // namespace Velmor::Framework
