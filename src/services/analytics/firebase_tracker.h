#pragma once

#include "services/analytics/analytics_trackers.h"

namespace Velmor::Framework {

/// The module of the analytics that comes with the remote-configuration service.
class FirebaseTracker : public IAnalyticsTrackerModule,
                        public IAdRevenueAnalyticsTracker,
                        public INotificationsAnalyticsTracker,
                        public IUserIdAnalyticsTracker {
public:
    void TrackAdRevenue(std::string_view adPlatform, const AdRevenueInfo& info) override;
    void TrackNotificationReceived(std::string_view type, const std::optional<std::string>& payload) override;
    void SetUserId(std::string_view id) override;
};

}  // namespace Velmor::Framework
