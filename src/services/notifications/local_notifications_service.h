#pragma once

#include <optional>

#include "base/signal.h"
#include "framework/util/timestamp_util.h"

namespace Velmor::Framework {

/// The side of the notifications that faces the platform.
class ILocalNotificationsService {
public:
    using TextFunc = std::function<std::optional<std::string>(const std::string& textId)>;

    virtual ~ILocalNotificationsService() = default;

    /// With the notification's text id, if the report carries one.
    Signal<const std::optional<std::string>&> NotificationReceived;

    /// Turns an id into a text. Where it is absent or gives none, the id stands for itself.
    TextFunc PrepareTextFunc;

    virtual bool Initialized() const = 0;
    virtual void Init() = 0;
    virtual void ClearNotifications() = 0;
    virtual void AddNotification(LocalTime time, std::string_view titleId, std::string_view textId) = 0;
    virtual void ApplyNotifications() = 0;
};

/// Queues notifications, and hands them to a platform binding in the order of their times.
class AbstractLocalNotificationsService : public Object, public ILocalNotificationsService {
public:
    std::string SmallIcon = "icon_1";
    std::string LargeIcon = "icon_common";

    bool Initialized() const override { return IsInitialized(); }
    void ClearNotifications() override { _notifications.clear(); }
    void AddNotification(LocalTime time, std::string_view titleId, std::string_view textId) override;

    /// The queue stays as it is, so applying twice schedules twice.
    void ApplyNotifications() override;

protected:
    virtual bool IsInitialized() const = 0;
    virtual void ScheduleNotification(LocalTime time, const std::string& title, const std::string& text,
                                      const std::string& payload) = 0;

private:
    struct NotificationsListItem {
        LocalTime Time;
        std::string TitleId;
        std::string TextId;
    };

    std::string PrepareText(const std::string& id) const;

    std::vector<NotificationsListItem> _notifications;
    bool _logNotifications = true;
};

/// `time` as the log shows it.
std::string NotificationTimeText(LocalTime time);

}  // namespace Velmor::Framework
