#pragma once

#include "app/player/app.h"
#include "services/analytics/adjust_tracker.h"
#include "services/analytics/amplitude_tracker.h"
#include "services/analytics/app_metrica_tracker.h"

// These make the analytics modules with the game's own keys.

namespace App {

struct AdjustTrackerFabric {
    static std::shared_ptr<AdjustTracker> CreateAdjustTracker();
};

struct AmplitudeTrackerFabric {
    static std::shared_ptr<AmplitudeTracker> CreateAmplitudeTracker();
};

struct AppMetricaTrackerFabric {
    static std::shared_ptr<AppMetricaTracker> CreateAppMetricaTracker();
};

}  // namespace App
