/*
 * Registers itself as the back-end library's tracker and passes what arrives on to the hub. User
 * ids and user properties go through OnMainThread, which runs the call at once or posts it.
 * Events, errors and the two queries reach the hub directly on the calling thread.
 */
#include "services/analytics/dravo_analytics_hook.h"

#include "app/player/dravo_values.h"
#include "base/format.h"
#include "base/main_thread.h"
#include "base/type_name.h"
#include "services/analytics/basic_analytics_tracker.h"

namespace Velmor::Framework {

DravoAnalyticsHook::DravoAnalyticsHook(BasicAnalyticsTracker& hub) : _hub(hub) {
    Dravo::Analytics::SetTracker(this);
}

DravoAnalyticsHook::~DravoAnalyticsHook() {
    Dravo::Analytics::SetTracker(nullptr);
}

bool DravoAnalyticsHook::IsInitialized() const {
    return _hub.IsInitialized();
}

void DravoAnalyticsHook::SetUserId(const std::string& uid) {
    OnMainThread([uid](BasicAnalyticsTracker& hub) { hub.SetUserId(uid); });
}

void DravoAnalyticsHook::SetUserProperty(const std::string& name, const DravoValue& value) {
    // Name and value are captured as copies, the value already converted, because a posted call
    // can run after both references have expired.
    OnMainThread([name, plain = ToPlain(value)](BasicAnalyticsTracker& hub) { hub.SetUserProperty(name, plain); });
}

void DravoAnalyticsHook::TrackEvent(const std::string& name, const DravoObject& properties) {
    _hub.TrackEvent(name, ToPlain(properties));
}

void DravoAnalyticsHook::TrackError(const std::string& name, std::exception_ptr exception,
                                    const DravoObject& properties) {
    // rethrow_exception must not be given a null pointer, so an error without an exception goes
    // out here.
    if (!exception) return _hub.TrackError(name, nullptr, ToPlain(properties));
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        _hub.TrackError(name, &error, ToPlain(properties));
    } catch (...) {
        // The library hands over whatever its listeners threw, and this is the end of the way for it.
        _hub.TrackError(Format("{0} - {1}", name, ExceptionText(exception)), nullptr, ToPlain(properties));
    }
}

bool DravoAnalyticsHook::CheckErrorCodeTracking(const std::string& messageType, const std::string& errorCode) {
    return _hub.CheckErrorCodeTracking(messageType, errorCode);
}

void DravoAnalyticsHook::OnMainThread(std::function<void(BasicAnalyticsTracker&)> call) {
    if (MainThread::IsCurrent()) return call(_hub);
    // The hub is looked at again when the posted call runs, and the call is dropped if it has
    // gone. The lambda does not capture `this`, so the hook itself may be destroyed in the
    // meantime.
    MainThread::Post([hub = Handle(_hub), call = std::move(call)] {
        if (hub) call(*hub);
    });
}

}  // namespace Velmor::Framework
