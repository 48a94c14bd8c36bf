#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>

#include "backend/client/serialization/dravo_object.h"
#include "base/clock.h"

namespace Velmor::Dravo {

/// What the application implements to hear from the back-end library. Events and errors come on the main thread, the
/// rest on the thread that reports.
class IDravoCommunicatorAnalyticsTracker {
public:
    virtual ~IDravoCommunicatorAnalyticsTracker() = default;

    virtual bool IsInitialized() const = 0;
    virtual void SetUserId(const std::string& uid) = 0;
    /// A text, a number, a boolean, a list or a map.
    virtual void SetUserProperty(const std::string& name, const DravoValue& value) = 0;
    virtual void TrackEvent(const std::string& name, const DravoObject& properties) = 0;
    /// `exception` may be empty.
    virtual void TrackError(const std::string& name, std::exception_ptr exception, const DravoObject& properties) = 0;
    /// Whether a reply of this type with this code is worth an event.
    virtual bool CheckErrorCodeTracking(const std::string& messageType, const std::string& errorCode) = 0;
};

/// The library's one way to the application's analytics, for one context. Until a tracker is installed and ready,
/// everything is dropped but the latest user id and debug id.
class Analytics {
public:
    static constexpr char EVENT_NAME[] = "Dravo Event";
    static constexpr char EVENT_COMMUNICATOR_START_CONNECTION[] = "Communicator Start Connection";
    static constexpr char EVENT_COMMUNICATOR_CONNECTED[] = "Communicator Connected";
    static constexpr char EVENT_COMMUNICATOR_DISCONNECTED[] = "Communicator Disconnected";
    static constexpr char EVENT_ERROR_CODE_NOT_OK[] = "ErrorCode not ok";

    static inline std::atomic<bool> IsEnabled = true;

    /// The instance stays valid for the whole run.
    static Analytics& GetInstance(const std::string& contextId = {});

    /// The tracker is not owned: before it goes, it must be replaced, by none if need be.
    static void SetTracker(IDravoCommunicatorAnalyticsTracker* tracker);

    void SetUserId(std::string uid);
    void SetDebugId(std::string id);
    void SetUserProperty(const std::string& name, const DravoValue& value);

    /// On a worker these wait until the main thread has told the tracker, or until `stop` is requested. What the
    /// tracker throws does not come back.
    void TrackEvent(std::string name, DravoObject properties = {}, std::stop_token stop = {});
    void TrackError(std::string name, std::exception_ptr exception, DravoObject properties = {},
                    std::stop_token stop = {});

    void TrackEvent(std::string name, std::string propertyName, DravoValue propertyValue);
    /// An event with the one property "value".
    void TrackEventValue(std::string name, DravoValue value);
    void TrackErrorCodeNotOk(const std::string& messageType, const std::string& errorCode, const DravoObjectPtr& data);

    /// Takes the instance out of the registry, so that the next `GetInstance` starts afresh.
    void Dispose();

    /// These two go out with every event while they are above zero.
    std::atomic<Duration> PingTime{};
    std::atomic<Duration> ServerReaction{};

    // Measurements for the communicator's events. Main thread only.
    Duration ConnectionEstablishmentTime{};
    Duration UdpConnectionTime{};
    Duration WebSocketTcpClientConnectionTime{};
    Duration WebSocketSslAuthenticateTime{};
    Duration WebSocketHandshakeTime{};
    std::optional<std::string> WebSocketDisconnectReason;
    std::optional<std::string> ConnectionUrl;
    /// Off while a lost connection is being restored, so that an outage is one report and not one per attempt.
    bool ConnectionEventsEnabled = true;

private:
    explicit Analytics(std::string contextId) : _contextId(std::move(contextId)) {}

    /// The tracker if it takes calls now, which has then been given the pending ids.
    IDravoCommunicatorAnalyticsTracker* CheckReady();
    bool HasPendingUserId();
    void AddContext(DravoObject& properties) const;
    void RunInMainThread(std::function<void(IDravoCommunicatorAnalyticsTracker&)> report, std::stop_token stop);

    const std::string _contextId;
    std::mutex _idMutex;
    std::optional<std::string> _pendingUserId;
    std::optional<std::string> _pendingDebugId;
};

/// A duration as the analytics events carry it.
constexpr double ToMilliseconds(Duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

}  // namespace Velmor::Dravo
