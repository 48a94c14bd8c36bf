#pragma once

#include "platform/sdk/notifications_sdk.h"
#include "services/notifications/local_notifications_service.h"

namespace Velmor::Framework {

/// The binding to the platform's notifications manager.
class MobileNotificationsService final : public AbstractLocalNotificationsService {
public:
    MobileNotificationsService();

    /// The manager finishes later. Asking again meanwhile does no harm.
    void Init() override;
    void ClearNotifications() override;

private:
    bool IsInitialized() const override;
    void ScheduleNotification(LocalTime time, const std::string& title, const std::string& text,
                              const std::string& payload) override;
    void OnDelivered(const std::optional<LocalNotification>& notification);
};

}  // namespace Velmor::Framework
