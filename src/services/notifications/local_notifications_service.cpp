/*
 * Collects notifications and hands them to ScheduleNotification in order of time. Adding and
 * applying both do nothing until Initialized() is true.
 */
#include "services/notifications/local_notifications_service.h"

#include <algorithm>

#include "base/log.h"

namespace Velmor::Framework {

void AbstractLocalNotificationsService::AddNotification(LocalTime time, std::string_view titleId,
                                                        std::string_view textId) {
    // An entry without a text id is dropped silently, while an empty title id is accepted.
    if (Initialized() && !textId.empty()) _notifications.push_back({time, std::string(titleId), std::string(textId)});
}

void AbstractLocalNotificationsService::ApplyNotifications() {
    if (!Initialized()) return;
    const LocalTime now = TimestampUtil::ToLocal(WallClock::Now());
    // Compares whole seconds only, so entries due within the same second keep the order in which
    // they were added.
    std::ranges::stable_sort(_notifications, {}, [](const NotificationsListItem& item) {
        return std::chrono::floor<std::chrono::seconds>(item.Time);
    });

    std::string report = "NOTIFICATIONS:\n";
    for (const NotificationsListItem& item : _notifications) {
        const std::string title = PrepareText(item.TitleId);
        const std::string text = PrepareText(item.TextId);
        // Hours from now, for the report only: 90 minutes ahead prints as 1.5, and a time in the
        // past is negative.
        const std::chrono::duration<double, std::ratio<3600>> ahead = item.Time - now;
        report += Format("{0} - {1:.1f} - {2} - {3}\n", NotificationTimeText(item.Time), ahead.count(), title, text);
        ScheduleNotification(item.Time, title, text, item.TextId);
    }
    // The exchange clears the flag, so the full report appears once and later calls log the short
    // line.
    Log::Info(std::exchange(_logNotifications, false) ? report : "NOTIFICATIONS SCHEDULED");
}

std::string AbstractLocalNotificationsService::PrepareText(const std::string& id) const {
    // The id itself is the text when there is no function or it returns nothing.
    return PrepareTextFunc ? PrepareTextFunc(id).value_or(id) : id;
}

std::string NotificationTimeText(LocalTime time) {
    return FormatTime(WallTime(time.time_since_epoch()), "%d.%m.%Y %H:%M:%S");
}

}  // namespace Velmor::Framework
