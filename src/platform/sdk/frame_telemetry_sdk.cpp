/*
 * Answers a start directly with the fixed text "Unsupported"; nothing here raises `Uploaded`, so
 * its listeners hear nothing.
 */
#include "platform/sdk/frame_telemetry_sdk.h"

namespace Velmor {
namespace {

class FrameTelemetryStandIn : public IFrameTelemetrySdk {
    std::string Start() override { return "Unsupported"; }
};

}  // namespace

std::shared_ptr<IFrameTelemetrySdk> IFrameTelemetrySdk::CreateStandIn() {
    return std::make_shared<FrameTelemetryStandIn>();
}

}  // namespace Velmor
