#pragma once

#include <memory>

#include "platform/codec/plain_value.h"

namespace Velmor {

/// The product-analytics service: named events and user properties. The stand-in records them in the
/// `AnalyticsJournal`.
class IProductAnalyticsSdk {
public:
    struct Settings {
        std::string ApiKey;
        bool TrackSessionEvents = false;
        bool Logging = false;
    };

    static std::shared_ptr<IProductAnalyticsSdk> CreateStandIn();
    virtual ~IProductAnalyticsSdk() = default;

    virtual void Init(const Settings& settings) = 0;
    virtual void LogEvent(std::string_view name, const PlainMap& properties) = 0;
    virtual void SetUserId(std::string_view id) = 0;
    virtual void SetUserProperty(std::string_view name, const PlainValue& value) = 0;

    /// Raises a numeric property by `amount`.
    virtual void AddUserProperty(std::string_view name, const PlainValue& amount) = 0;
};

}  // namespace Velmor
