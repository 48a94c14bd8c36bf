/*
 * Journals what would be scheduled or cancelled, under one service name, and keeps only the flag
 * that initialisation has finished. Scheduling does not look at that flag, so a notification is
 * recorded even before `Initialize` is called.
 */
#include "platform/sdk/notifications_sdk.h"

#include "base/wall_clock.h"
#include "platform/sdk/analytics_journal.h"
#include "platform/sdk/stand_in.h"

namespace Velmor {
namespace {

constexpr std::string_view SERVICE = "notifications";

class NotificationsStandIn : public StandIn, public INotificationsSdk {
public:
    void SetMode(OperatingMode) override {}

    void Initialize(const std::vector<Channel>&) override {
        // The flag is set a frame later, so `Initialized()` is still false straight after this
        // call, as a caller must expect.
        AnswerLater(Callback<>(this, [this] { _initialized = true; }));
    }

    bool Initialized() const override { return _initialized; }
    std::optional<LocalNotification> CreateNotification() override { return LocalNotification(); }

    void Schedule(const LocalNotification& notification) override {
        // Only the count since the epoch is carried over, without a time-zone conversion, because
        // `DeliveryTime` is already a reading of the device's clock.
        const WallTime time(notification.DeliveryTime.time_since_epoch());
        AnalyticsJournal::Record(SERVICE, "schedule",
                                 {{"time", FormatTime(time, "%Y-%m-%d %H:%M:%S")},
                                  {"title", notification.Title},
                                  {"body", notification.Body},
                                  {"data", notification.Data}});
    }

    void CancelAll() override { AnalyticsJournal::Record(SERVICE, "cancel_all"); }

private:
    bool _initialized = false;
};

}  // namespace

std::shared_ptr<INotificationsSdk> INotificationsSdk::CreateStandIn() {
    return std::make_shared<NotificationsStandIn>();
}

}  // namespace Velmor
