/*
 * Reports an activation at construction and at each return to the foreground.
 */
#include "services/analytics/facebook_tracker.h"

#include "platform/sdk/sdk.h"
#include "platform/sdk/social_sdk.h"

namespace Velmor::Framework {
namespace {

void ReportActivation() {
    ISocialSdk& network = Sdk<ISocialSdk>::Get();
    if (network.IsInitialized()) return network.ReportActivation();
    // Until the SDK is initialized, the report is left to the callback of Init.
    network.Init([] { Sdk<ISocialSdk>::Get().ReportActivation(); });
}

}  // namespace

FacebookTracker::FacebookTracker() {
    ReportActivation();
}

void FacebookTracker::OnApplicationPause(bool pause) {
    if (!pause) ReportActivation();
}

}  // namespace Velmor::Framework
