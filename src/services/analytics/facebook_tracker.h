#pragma once

#include "services/analytics/analytics_trackers.h"

namespace Velmor::Framework {

/// Tells the social network when the application comes to the front. Making it is what starts that network's SDK.
class FacebookTracker : public IAnalyticsTrackerModule, public IOnApplicationPauseListener {
public:
    FacebookTracker();

    void OnApplicationPause(bool pause) override;
};

}  // namespace Velmor::Framework
