#pragma once

#include "base/task.h"
#include "services/analytics/analytics_service.h"
#include "services/notifications/notifications.h"

namespace App {

/// The game's reminders, once the privacy policy is accepted: a series that counts from the moment the player leaves,
/// and some at fixed times in the week after the install.
class NotificationsService : public Notifications, public IContainerApplicationPauseListener {
public:
    using Inject = Dependencies<AppConfig, AnalyticsService>;
    NotificationsService(AppConfig& appConfig, AnalyticsService& analyticsService);

    void OnApplicationPause(bool pause) override { Notifications::OnApplicationPause(pause); }

private:
    std::string PrepareText(const std::string& textId) const override;
    void CreateNotifications() override;

    Task Init();
    void AddDayZeroNotifications();
    void AddNotificationsInExactTime();

    AppConfig& _appConfig;
    bool _firstSession = false;
};

}  // namespace App
