/*
 * Sends product-analytics calls to the journal under the service "analytics". The changes to a
 * user pass through `LogEvent` as events with names of their own, so they stand among the other
 * events in the order of the calls.
 */
#include "platform/sdk/product_analytics_sdk.h"

#include "platform/sdk/analytics_journal.h"

namespace Velmor {
namespace {

class ProductAnalyticsStandIn : public IProductAnalyticsSdk {
public:
    void Init(const Settings&) override {}

    void LogEvent(std::string_view name, const PlainMap& properties) override {
        AnalyticsJournal::Record("analytics", name, properties);
    }

    void SetUserId(std::string_view id) override { LogEvent("set_user_id", {{"id", id}}); }

    void SetUserProperty(std::string_view name, const PlainValue& value) override {
        LogEvent("set_user_property", {{std::string(name), value}});
    }

    // Records the step and keeps no total: adding 5 and then 3 gives two lines, not one with 8.
    void AddUserProperty(std::string_view name, const PlainValue& amount) override {
        LogEvent("add_user_property", {{std::string(name), amount}});
    }
};

}  // namespace

std::shared_ptr<IProductAnalyticsSdk> IProductAnalyticsSdk::CreateStandIn() {
    return std::make_shared<ProductAnalyticsStandIn>();
}

}  // namespace Velmor
