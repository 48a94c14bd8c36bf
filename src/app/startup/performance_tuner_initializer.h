#pragma once

#include "app/player/app.h"
#include "engine/scene/component.h"

namespace Velmor {
class IFrameTelemetrySdk;
}

namespace App {

/// Starts the frame telemetry and sets the display's pacing, once a run.
class PerformanceTunerInitializer : public Component {
public:
    /// None until it has been started.
    static IFrameTelemetrySdk* Tuner();

private:
    void Start() override;

    static inline Handle<PerformanceTunerInitializer> _started;
};

}  // namespace App
