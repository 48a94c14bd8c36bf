/*
 * Starts the frame telemetry once and sets the display to synchronised frames and a screen that
 * stays awake.
 */
#include "app/startup/performance_tuner_initializer.h"

#include "base/log.h"
#include "engine/application.h"
#include "engine/scene/scenes.h"
#include "platform/sdk/frame_telemetry_sdk.h"
#include "platform/sdk/sdk.h"

namespace App {

IFrameTelemetrySdk* PerformanceTunerInitializer::Tuner() {
    return _started ? &Sdk<IFrameTelemetrySdk>::Get() : nullptr;
}

void PerformanceTunerInitializer::Start() {
    // A later copy finds the tuner running and removes itself, leaving telemetry and display
    // alone.
    if (Tuner()) return GetNode().Destroy();
    // Must be set before the calls below, because Tuner returns null until then.
    _started = this;
    Scenes::KeepAcrossLoads(GetNode());

    Log::Info("Performance tuner started with code: {0}", Tuner()->Start());
    Tuner()->Uploaded.Add(this, [](const std::string& request) { Log::Info("Telemetry uploaded: {0}", request); });
    Application::Display().VSync = true;
    Application::Display().ScreenMaySleep = false;
}

}  // namespace App
