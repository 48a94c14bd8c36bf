#pragma once

#include <chrono>
#include <memory>

#include "platform/codec/plain_value.h"

namespace Velmor {

/// A second analytics service, which also takes errors and keeps sessions. The stand-in records in the
/// `AnalyticsJournal`.
class IUsageAnalyticsSdk {
public:
    struct Settings {
        std::string ApiKey;
        // The braces make it zero; without them a default-initialised `Settings` would hold an
        // indeterminate duration.
        std::chrono::seconds SessionTimeout{};
        bool LocationTracking = false;
        bool Logs = false;
        bool FirstActivationIsUpdate = false;
        bool SendStatistics = false;
    };

    struct AdRevenue {
        // Means something only together with `Currency`, which starts empty and is for the caller
        // to fill in.
        double Amount = 0;
        std::string Currency;
        std::string AdType;
        std::string Network;
        std::string AdUnit;
        std::string Placement;
    };

    static std::shared_ptr<IUsageAnalyticsSdk> CreateStandIn();
    virtual ~IUsageAnalyticsSdk() = default;

    virtual void Activate(const Settings& settings) = 0;
    virtual void ResumeSession() = 0;
    virtual void PauseSession() = 0;

    // The name is a view of the caller's text, so an implementation that works on after returning
    // needs its own copy.
    virtual void ReportEvent(std::string_view name, const PlainMap& properties) = 0;
    virtual void ReportError(std::string_view condition, std::string_view stackTrace) = 0;
    // The exception is borrowed for the call, so what is needed of it must be read before
    // returning.
    virtual void ReportException(const std::exception& exception, std::string_view condition) = 0;
    virtual void ReportAdRevenue(const AdRevenue& revenue) = 0;
    virtual void ReportAppOpen(std::string_view link) = 0;

    virtual void SetUserProfileId(std::string_view id) = 0;

    /// A text, a number or a bool.
    virtual void ReportUserAttribute(std::string_view name, const PlainValue& value) = 0;
};

}  // namespace Velmor
