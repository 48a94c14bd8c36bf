/*
 * Sends usage-analytics calls to the journal under the service "usage_analytics". The other
 * reporting methods pack their arguments into a map and pass it to `ReportEvent`, the one place
 * here that reaches the journal. `Activate` drops its settings and leaves no line.
 */
#include "platform/sdk/usage_analytics_sdk.h"

#include "platform/sdk/analytics_journal.h"

namespace Velmor {
namespace {

class UsageAnalyticsStandIn : public IUsageAnalyticsSdk {
public:
    void Activate(const Settings&) override {}
    // No session state is kept: two resumes in a row give two lines, and no timeout ends a
    // session.
    void ResumeSession() override { ReportEvent("resume_session", {}); }
    void PauseSession() override { ReportEvent("pause_session", {}); }

    void ReportEvent(std::string_view name, const PlainMap& properties) override {
        AnalyticsJournal::Record("usage_analytics", name, properties);
    }

    void ReportError(std::string_view condition, std::string_view stackTrace) override {
        ReportEvent("error", {{"condition", condition}, {"stackTrace", stackTrace}});
    }

    void ReportException(const std::exception& exception, std::string_view condition) override {
        // Only the condition and the message are recorded, not the exception's type.
        ReportEvent("exception", {{"condition", condition}, {"message", exception.what()}});
    }

    void ReportAdRevenue(const AdRevenue& revenue) override {
        // The amount is recorded as given, beside its currency and without conversion.
        ReportEvent("ad_revenue", {{"amount", revenue.Amount},
                                   {"currency", revenue.Currency},
                                   {"adType", revenue.AdType},
                                   {"network", revenue.Network},
                                   {"adUnit", revenue.AdUnit},
                                   {"placement", revenue.Placement}});
    }

    void ReportAppOpen(std::string_view link) override { ReportEvent("app_open", {{"link", link}}); }
    void SetUserProfileId(std::string_view id) override { ReportEvent("set_user_id", {{"id", id}}); }

    void ReportUserAttribute(std::string_view name, const PlainValue& value) override {
        // The attribute's name becomes the key: "level" with 7 gives the properties {"level": 7}
        // under the event "set_user_property".
        ReportEvent("set_user_property", {{std::string(name), value}});
    }
};

}  // namespace

std::shared_ptr<IUsageAnalyticsSdk> IUsageAnalyticsSdk::CreateStandIn() {
    return std::make_shared<UsageAnalyticsStandIn>();
}

}  // namespace Velmor
