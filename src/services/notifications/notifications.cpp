/*
 * Runs the cycle of the local schedule: initialise, clear, let the subclass fill the queue, apply.
 * The adding methods narrow down to the one that takes a time and two ids, which hands the item to
 * the owned service. Delivery reports travel the other way, from the service to the analytics
 * tracker and then to this object's own signal.
 */
#include "services/notifications/notifications.h"

#include "base/log.h"
#include "base/random.h"
#include "services/notifications/mobile_notifications_service.h"

namespace Velmor::Framework {

AbstractNotifications::AbstractNotifications(std::unique_ptr<ILocalNotificationsService> localNotificationsService,
                                             INotificationsAnalyticsTracker* analyticsTracker)
    : _localNotificationsService(std::move(localNotificationsService)), _analyticsTracker(analyticsTracker) {}

void AbstractNotifications::Initialize() {
    if (Initialized() || !CheckNotificationsEnabled()) return;
    Log::Info("[NotificationsManager] InitNotifications");
    // The handler and the text function are in place before Init, so that whatever the platform
    // reports from then on finds them.
    _localNotificationsService->NotificationReceived.Add(this, &AbstractNotifications::OnLocalNotificationReceived);
    _localNotificationsService->PrepareTextFunc = [this](const std::string& textId) { return PrepareText(textId); };
    _localNotificationsService->Init();
}

void AbstractNotifications::ClearNotifications() {
    _localNotificationsService->ClearNotifications();
}

void AbstractNotifications::AddNotification(LocalTime time, std::string_view titleId, std::string_view textId) {
    if (Initialized()) _localNotificationsService->AddNotification(time, titleId, textId);
}

void AbstractNotifications::AddNotification(int hours, std::string_view titleId, std::string_view textId) {
    AddNotification(After(Now(), hours), titleId, textId);
}

void AbstractNotifications::AddRandomTextNotification(LocalTime time, std::string_view titleId, TextIds textIds) {
    if (!Initialized() || textIds.empty()) return;
    // An empty id among the texts is allowed: when it is the one picked, no notification is added.
    const std::string_view textId = Random::Pick(textIds);
    if (!textId.empty()) AddNotification(time, titleId, textId);
}

void AbstractNotifications::AddRandomTextNotifications(std::span<const int> hours, std::string_view titleId,
                                                       TextIds textIds) {
    // The clock is read once for the whole series, so the gaps are exact: from 10:00, the hours 1
    // and 3 give 11:00 and 13:00.
    const LocalTime now = Now();
    for (const int offset : hours) AddRandomTextNotification(After(now, offset), titleId, textIds);
}

LocalTime AbstractNotifications::After(LocalTime start, int hours) const {
    // In DevMode an offset of 24 means 24 minutes, not a day.
    return start + (DevMode ? std::chrono::minutes(hours) : std::chrono::hours(hours));
}

void AbstractNotifications::ApplyNotifications() {
    if (Initialized()) _localNotificationsService->ApplyNotifications();
}

void AbstractNotifications::RefreshNotifications() {
    Initialize();
    // The platform may finish initialising later. This refresh then leaves the schedule alone, and
    // a later one can fill it.
    if (!Initialized()) return;
    // Applying leaves the queue filled, so without this step a second refresh would schedule the
    // earlier items again.
    ClearNotifications();
    CreateNotifications();
    ApplyNotifications();
}

void AbstractNotifications::OnApplicationPause(bool pause) {
    if (pause && Initialized() && CheckNotificationsEnabled()) RefreshNotifications();
}

void AbstractNotifications::OnLocalNotificationReceived(const std::optional<std::string>& textId) {
    if (_analyticsTracker) _analyticsTracker->TrackNotificationReceived("local", textId);
    LocalNotificationReceived.Raise(textId);
}

Notifications::Notifications(INotificationsAnalyticsTracker* analyticsTracker)
    : AbstractNotifications(std::make_unique<MobileNotificationsService>(), analyticsTracker) {}

}  // namespace Velmor::Framework
