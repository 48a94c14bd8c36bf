/*
 * Freezes game time and brings it back, keeping the scale to return to in one static value that
 * all callers share.
 */
#include "services/ads/ad_time_scale_controller.h"

#include "base/clock.h"
#include "base/log.h"

namespace Velmor::Framework {
namespace {

constexpr std::string_view TAG = "AdTimeScaleController";

}  // namespace

void AdTimeScaleController::Zero() {
    // A second `Zero` must not save 0 over the real scale: at scale 2, `Zero`, `Zero`, `Restore`
    // ends at 2 again.
    if (Clock::TimeScale() <= 0) return;
    _timeScale = Clock::TimeScale();
    Clock::SetTimeScale(0);
    Log::Info("[{0}] Zero - Saved time scale = {1}", TAG, _timeScale);
}

void AdTimeScaleController::Restore() {
    if (_timeScale > 0) {
        Clock::SetTimeScale(_timeScale);
    } else if (Clock::TimeScale() == 0) {
        // Nothing was ever saved, yet time stands still, so normal speed is the fallback.
        Clock::SetTimeScale(1);
    }
    Log::Info("[{0}] Restored time scale = {1}", TAG, Clock::TimeScale());
}

}  // namespace Velmor::Framework
