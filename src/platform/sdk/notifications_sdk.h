#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "base/signal.h"

namespace Velmor {

struct LocalNotification {
    std::string Title;
    std::string Body;
    /// On the device's own clock.
    std::chrono::local_time<std::chrono::milliseconds> DeliveryTime;
    std::string Data;
    std::string SmallIcon;
    std::string LargeIcon;
    std::string Group;
};

/// The manager of the notifications that the device shows while the game is closed. The stand-in records the schedule
/// in the `AnalyticsJournal` and delivers nothing.
class INotificationsSdk {
public:
    struct OperatingMode {
        bool Queue = false;
        bool ClearOnReturn = false;
    };

    struct Channel {
        std::string Id;
        std::string Name;
        std::string Description;
    };

    static std::shared_ptr<INotificationsSdk> CreateStandIn();
    virtual ~INotificationsSdk() = default;

    /// On the main thread. A report may carry no notification.
    Signal<const std::optional<LocalNotification>&> Delivered;

    virtual void SetMode(OperatingMode mode) = 0;

    /// Finishes later, on its own.
    virtual void Initialize(const std::vector<Channel>& channels) = 0;
    virtual bool Initialized() const = 0;

    /// None where the platform has no notifications.
    virtual std::optional<LocalNotification> CreateNotification() = 0;
    virtual void Schedule(const LocalNotification& notification) = 0;
    virtual void CancelAll() = 0;
};

}  // namespace Velmor
