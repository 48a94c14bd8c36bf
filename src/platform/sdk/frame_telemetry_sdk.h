#pragma once

#include <string>

#include "base/signal.h"

namespace Velmor {

/// The frame-pacing and performance-telemetry library. The stand-in says that it cannot run here.
class IFrameTelemetrySdk {
public:
    static std::shared_ptr<IFrameTelemetrySdk> CreateStandIn();

    virtual ~IFrameTelemetrySdk() = default;

    /// Returns the name of the result's code.
    virtual std::string Start() = 0;

    /// With the name of the request that went out.
    Signal<const std::string&> Uploaded;
};

}  // namespace Velmor
