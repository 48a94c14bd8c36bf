/*
 * Turns attribution calls into journal lines under the service "attribution". An event's token
 * becomes the line's name and its callback parameters the properties; ad revenue takes the same
 * path as an event named "ad_revenue". `Start` drops its settings, so none of the callbacks in
 * them is called from here.
 */
#include "platform/sdk/attribution_sdk.h"

#include "platform/sdk/analytics_journal.h"

namespace Velmor {
namespace {

class AttributionStandIn : public IAttributionSdk {
public:
    void Start(const Settings&) override {}
    std::optional<PlainMap> GetAttribution() const override { return std::nullopt; }

    void TrackEvent(std::string_view token, const PlainMap& callbackParameters) override {
        AnalyticsJournal::Record("attribution", token, callbackParameters);
    }

    void TrackAdRevenue(const AdRevenue& revenue) override {
        TrackEvent("ad_revenue", {{"source", revenue.Source},
                                  {"amount", revenue.Amount},
                                  {"currency", revenue.Currency},
                                  {"network", revenue.Network},
                                  {"placement", revenue.Placement},
                                  {"adUnit", revenue.AdUnit}});
    }
};

}  // namespace

std::shared_ptr<IAttributionSdk> IAttributionSdk::CreateStandIn() {
    return std::make_shared<AttributionStandIn>();
}

}  // namespace Velmor
