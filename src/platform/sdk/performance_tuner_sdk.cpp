/*
 * Answers a start directly with the fixed text "PlatformNotSupported"; it keeps no state, so a
 * repeated start gives the same.
 */
#include "platform/sdk/performance_tuner_sdk.h"

namespace Velmor {
namespace {

class PerformanceTunerStandIn : public IPerformanceTunerSdk {
    std::string Start() override { return "PlatformNotSupported"; }
};

}  // namespace

std::shared_ptr<IPerformanceTunerSdk> IPerformanceTunerSdk::CreateStandIn() {
    return std::make_shared<PerformanceTunerStandIn>();
}

}  // namespace Velmor
