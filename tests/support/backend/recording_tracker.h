#pragma once

#include <functional>
#include <string>
#include <vector>

#include "backend/account/analytics.h"

namespace Velmor::Testing {

/// Keeps what the back-end library tells analytics, for as long as it lives. Main thread only.
class RecordingTracker : public Dravo::IDravoCommunicatorAnalyticsTracker {
public:
    RecordingTracker() { Dravo::Analytics::SetTracker(this); }
    ~RecordingTracker() override { Dravo::Analytics::SetTracker(nullptr); }

    /// The properties of the events of one "event_type".
    std::vector<DravoObject> EventsOf(std::string_view type) const {
        std::vector<DravoObject> found = Events;
        std::erase_if(found, [&](const DravoObject& event) { return event.SafeGetString("event_type") != type; });
        return found;
    }

    bool IsInitialized() const override { return Initialized; }
    void SetUserId(const std::string& uid) override { UserIds.push_back(uid); }
    void SetUserProperty(const std::string& name, const DravoValue& value) override { UserProperties.Set(name, value); }
    void TrackEvent(const std::string&, const DravoObject& properties) override {
        Events.push_back(properties);
        if (Heard) Heard(properties);
    }
    void TrackError(const std::string& name, std::exception_ptr, const DravoObject& properties) override {
        Errors.emplace_back(name, properties);
    }
    bool CheckErrorCodeTracking(const std::string&, const std::string& errorCode) override {
        return errorCode != IgnoredErrorCode;
    }

    bool Initialized = true;
    /// Called with each event once it is kept.
    std::function<void(const DravoObject&)> Heard;
    std::string IgnoredErrorCode = "userNotInClan";

    std::vector<std::string> UserIds;
    DravoObject UserProperties;
    std::vector<DravoObject> Events;
    std::vector<std::pair<std::string, DravoObject>> Errors;
};

}  // namespace Velmor::Testing
