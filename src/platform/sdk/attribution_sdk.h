#pragma once

#include <memory>

#include "base/callback.h"
#include "base/log.h"
#include "platform/codec/plain_value.h"

namespace Velmor {

/// The attribution service: where a player came from, events by token, and ad revenue. It calls back on the main
/// thread. The stand-in records in the `AnalyticsJournal`, and knows of no attribution.
class IAttributionSdk {
public:
    struct Settings {
        std::string AppToken;
        bool Production = false;
        LogLevel LogFrom = LogLevel::Error;
        bool SendInBackground = false;
        bool EventBuffering = false;
        bool OpenDeferredLinks = false;

        Callback<const std::string&> Logger;
        Callback<const std::string&> DeferredDeeplink;
        Callback<> AttributionChanged;
        /// With the service's message; those of an event also with its token.
        Callback<const std::string&> SessionSuccess;
        Callback<const std::string&> SessionFailure;
        Callback<const std::string&, const std::string&> EventSuccess;
        Callback<const std::string&, const std::string&> EventFailure;
    };

    struct AdRevenue {
        std::string Source;
        double Amount = 0;
        std::string Currency;
        std::string Network;
        std::string Placement;
        std::string AdUnit;
    };

    static std::shared_ptr<IAttributionSdk> CreateStandIn();
    virtual ~IAttributionSdk() = default;

    virtual void Start(const Settings& settings) = 0;

    /// The attribution record's properties by name, "adid" among them; none while there is no record.
    virtual std::optional<PlainMap> GetAttribution() const = 0;

    /// Each parameter is a text or nothing.
    virtual void TrackEvent(std::string_view token, const PlainMap& callbackParameters) = 0;
    virtual void TrackAdRevenue(const AdRevenue& revenue) = 0;
};

}  // namespace Velmor
