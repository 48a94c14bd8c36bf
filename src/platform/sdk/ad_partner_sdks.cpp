#include "platform/sdk/ad_partner_sdks.h"

#include "platform/sdk/analytics_journal.h"
#include "platform/sdk/stand_in.h"

namespace Velmor {
namespace {

class AdQualityStandIn : public StandIn, public IAdQualitySdk {
public:
    void Initialize(std::string_view, const InitCallbacks& callbacks) override {
        AnalyticsJournal::Record("ad_quality", "initialize");
        // `callbacks.Failure` is never used here, so a start always counts as a success.
        AnswerLater(callbacks.Success);
    }
};

class AdNetworkStandIn : public IAdNetworkSdk {
public:
    void SetSdkKey(std::string_view) override {}
    void SetCreativeDebuggerEnabled(bool) override {}
};

}  // namespace

std::shared_ptr<IAdQualitySdk> IAdQualitySdk::CreateStandIn() {
    return std::make_shared<AdQualityStandIn>();
}

std::shared_ptr<IAdNetworkSdk> IAdNetworkSdk::CreateStandIn() {
    return std::make_shared<AdNetworkStandIn>();
}

}  // namespace Velmor
