/*
 * Binds the base class's queue to the platform's notifications manager. The constructor sets the
 * manager's mode, Init registers the channel and subscribes to deliveries, and
 * ScheduleNotification turns a prepared item into a platform notification. A delivery report comes
 * back through OnDelivered and goes out as NotificationReceived, with the payload that was stored
 * in Data.
 */
#include "services/notifications/mobile_notifications_service.h"

#include "base/log.h"
#include "platform/sdk/sdk.h"

namespace Velmor::Framework {
namespace {

constexpr const char* CHANNEL_ID = "Default";

INotificationsSdk& Manager() {
    return Sdk<INotificationsSdk>::Get();
}

}  // namespace

MobileNotificationsService::MobileNotificationsService() {
    Manager().SetMode({.Queue = false, .ClearOnReturn = true});
}

void MobileNotificationsService::Init() {
    Manager().Initialize({{CHANNEL_ID, "Default Game Channel", "Generic notifications"}});
    Manager().Delivered.Add(this, &MobileNotificationsService::OnDelivered);
}

bool MobileNotificationsService::IsInitialized() const {
    return Manager().Initialized();
}

void MobileNotificationsService::ClearNotifications() {
    // The queue is emptied even while the manager is not ready; cancelling what the platform
    // already holds depends on that.
    AbstractLocalNotificationsService::ClearNotifications();
    if (IsInitialized()) Manager().CancelAll();
}

void MobileNotificationsService::ScheduleNotification(LocalTime time, const std::string& title, const std::string& text,
                                                      const std::string& payload) {
    if (text.empty()) return Log::Info("[MobileNotificationsService] {0} has no text", payload);
    auto notification = Manager().CreateNotification();
    if (!notification) return Log::Info("[MobileNotificationsService] This platform has no notifications");

    notification->Title = title;
    notification->Body = text;
    notification->DeliveryTime = time;
    notification->Data = payload;
    notification->SmallIcon = SmallIcon;
    notification->LargeIcon = LargeIcon;
    // The id under which Init registered the channel, so the two must stay the same.
    notification->Group = CHANNEL_ID;
    Manager().Schedule(*notification);
}

void MobileNotificationsService::OnDelivered(const std::optional<LocalNotification>& notification) {
    Log::Info("[MobileNotificationsService] Delivered: {0}", notification ? notification->Title : "");
    // A report that carries no notification is still passed on, as an empty optional.
    NotificationReceived.Raise(notification ? std::optional(notification->Data) : std::nullopt);
}

}  // namespace Velmor::Framework
