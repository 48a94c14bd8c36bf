#pragma once

#include "backend/account/analytics.h"
#include "base/object.h"

namespace Velmor::Framework {

class BasicAnalyticsTracker;

/// The hub's side towards the back-end library, installed for as long as it lives. It turns the library's values into
/// the hub's, and brings the calls that come from workers to the main thread.
class DravoAnalyticsHook final : public Dravo::IDravoCommunicatorAnalyticsTracker {
public:
    explicit DravoAnalyticsHook(BasicAnalyticsTracker& hub);
    ~DravoAnalyticsHook() override;

    bool IsInitialized() const override;
    void SetUserId(const std::string& uid) override;
    void SetUserProperty(const std::string& name, const DravoValue& value) override;
    void TrackEvent(const std::string& name, const DravoObject& properties) override;
    void TrackError(const std::string& name, std::exception_ptr exception, const DravoObject& properties) override;
    bool CheckErrorCodeTracking(const std::string& messageType, const std::string& errorCode) override;

private:
    void OnMainThread(std::function<void(BasicAnalyticsTracker&)> call);

    BasicAnalyticsTracker& _hub;
};

}  // namespace Velmor::Framework
