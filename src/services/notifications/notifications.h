#pragma once

#include <span>

#include "services/analytics/analytics_trackers.h"
#include "services/notifications/local_notifications_service.h"

namespace Velmor::Framework {

/// Local notifications as a game sees them; a subclass defines the schedule. Until the platform has finished
/// initialising, adding and applying do nothing.
class AbstractNotifications : public Object, public IOnApplicationPauseListener {
public:
    using TextIds = std::span<const std::string_view>;

    /// With the notification's text id.
    Signal<const std::optional<std::string>&> LocalNotificationReceived;

    /// Takes hours as minutes.
    bool DevMode = false;

    bool Initialized() const { return _localNotificationsService->Initialized(); }
    void Initialize();
    void SetUserId(std::string_view uid) { _userId = uid; }

    void ClearNotifications();
    void AddNotification(LocalTime time, std::string_view titleId, std::string_view textId);
    void AddNotification(int hours, std::string_view titleId, std::string_view textId);
    void AddRandomTextNotification(LocalTime time, std::string_view titleId, TextIds textIds);
    void AddRandomTextNotifications(std::span<const int> hours, std::string_view titleId, TextIds textIds);
    void ApplyNotifications();

    /// Replaces the whole schedule with one that counts from now.
    void RefreshNotifications();

    /// Going to the background refreshes.
    void OnApplicationPause(bool pause) override;

protected:
    /// The tracker may be absent, and must outlive this object.
    AbstractNotifications(std::unique_ptr<ILocalNotificationsService> localNotificationsService,
                          INotificationsAnalyticsTracker* analyticsTracker);

    static LocalTime Now() { return TimestampUtil::ToLocal(WallClock::Now()); }

    virtual bool CheckNotificationsEnabled() const { return true; }
    virtual std::string PrepareText(const std::string& textId) const { return textId; }
    virtual void CreateNotifications() = 0;

private:
    LocalTime After(LocalTime start, int hours) const;
    void OnLocalNotificationReceived(const std::optional<std::string>& textId);

    std::string _userId;
    std::unique_ptr<ILocalNotificationsService> _localNotificationsService;
    INotificationsAnalyticsTracker* _analyticsTracker;
};

/// The same over the platform's notifications manager.
class Notifications : public AbstractNotifications {
protected:
    explicit Notifications(INotificationsAnalyticsTracker* analyticsTracker);
};

}  // namespace Velmor::Framework
