/*
 * Passes what the back-end library reports to a tracker that the application installs, with one
 * reporter per context id. Events and errors are packed into a job for the main thread, while user
 * properties and ids go to the tracker on the calling thread. Both ways lead through CheckReady,
 * which decides whether the tracker takes calls and hands over the ids that were waiting. The
 * tracker is shared by all contexts; the registry and the pending ids are locked separately, and
 * neither lock is held while the tracker is called.
 */
#include "backend/account/analytics.h"

#include <memory>
#include <vector>

#include "backend/client/debug_logger.h"
#include "backend/client/protocol.h"
#include "backend/client/secrets.h"
#include "base/main_thread.h"

namespace Velmor::Dravo {
namespace {

using Tracker = IDravoCommunicatorAnalyticsTracker;

std::atomic<Tracker*> installedTracker = nullptr;

// Guards both the registry and the list of instances below.
std::mutex registryMutex;
OrderedMap<std::string, Analytics*> registry;
/// Disposed instances stay too, as others may still refer to them.
std::vector<std::unique_ptr<Analytics>> instances;

// SetTracker walks a copy because the walk calls the tracker: if that called GetInstance in turn,
// the same thread would lock the mutex twice, which std::mutex does not allow.
OrderedMap<std::string, Analytics*> CopyRegistry() {
    const std::scoped_lock lock(registryMutex);
    return registry;
}

}  // namespace

Analytics& Analytics::GetInstance(const std::string& contextId) {
    const std::scoped_lock lock(registryMutex);
    Analytics*& instance = registry[contextId];
    if (!instance) instance = instances.emplace_back(new Analytics(contextId)).get();
    return *instance;
}

void Analytics::SetTracker(Tracker* tracker) {
    installedTracker = tracker;
    for (const auto& [contextId, instance] : CopyRegistry()) {
        // A user id set before the tracker came is delivered now; a debug id on its own waits for
        // the next call that reaches CheckReady.
        if (instance->HasPendingUserId()) instance->CheckReady();
    }
}

void Analytics::SetUserId(std::string uid) {
    {
        // The inner scope ends the lock before CheckReady, which takes the same mutex.
        const std::scoped_lock lock(_idMutex);
        _pendingUserId = std::move(uid);
    }
    CheckReady();
}

void Analytics::SetDebugId(std::string id) {
    {
        const std::scoped_lock lock(_idMutex);
        _pendingDebugId = std::move(id);
    }
    CheckReady();
}

void Analytics::SetUserProperty(const std::string& name, const DravoValue& value) {
    if (Tracker* tracker = CheckReady()) tracker->SetUserProperty(name, value);
}

void Analytics::TrackEvent(std::string name, DravoObject properties, std::stop_token stop) {
    properties.Set("event_type", std::move(name));
    properties.Set("dravo_package_version", PackageInfo::VERSION);
    AddContext(properties);
    // Read once into a local, so that the value checked is the value sent even if another thread
    // changes it in between.
    if (const Duration ping = PingTime; ping > 0ms) properties.Set("ping_time", ToMilliseconds(ping));
    if (const Duration reaction = ServerReaction; reaction > 0ms) {
        properties.Set("server_reaction", ToMilliseconds(reaction));
    }
    RunInMainThread([properties](Tracker& tracker) { tracker.TrackEvent(EVENT_NAME, properties); }, std::move(stop));
}

void Analytics::TrackError(std::string name, std::exception_ptr exception, DravoObject properties,
                           std::stop_token stop) {
    AddContext(properties);
    RunInMainThread([=](Tracker& tracker) { tracker.TrackError(name, exception, properties); }, std::move(stop));
}

void Analytics::TrackEvent(std::string name, std::string propertyName, DravoValue propertyValue) {
    TrackEvent(std::move(name), DravoObject{{std::move(propertyName), std::move(propertyValue)}});
}

void Analytics::TrackEventValue(std::string name, DravoValue value) {
    TrackEvent(std::move(name), "value", std::move(value));
}

void Analytics::TrackErrorCodeNotOk(const std::string& messageType, const std::string& errorCode,
                                    const DravoObjectPtr& data) {
    // The tracker is asked before the reply is turned into text, so an unwanted code costs no
    // serialising.
    Tracker* tracker = CheckReady();
    if (!tracker || !tracker->CheckErrorCodeTracking(messageType, errorCode)) return;
    TrackEvent(EVENT_ERROR_CODE_NOT_OK, {{"message_type", messageType},
                                         {"error_code", errorCode},
                                         {"data", data ? DravoValue(WithoutSecrets(*data).ToJSONString()) : nullptr}});
}

void Analytics::Dispose() {
    const std::scoped_lock lock(registryMutex);
    // After a Dispose and a new GetInstance the id belongs to a newer instance, which a second
    // Dispose of the old one must leave alone.
    if (Analytics** entry = registry.Find(_contextId); entry && *entry == this) registry.Remove(_contextId);
}

Tracker* Analytics::CheckReady() {
    Tracker* tracker = installedTracker;
    if (!tracker || !tracker->IsInitialized() || !IsEnabled) return nullptr;

    std::unique_lock lock(_idMutex);
    // Taken out under the lock, so two threads cannot both deliver the same id, and not before the
    // tracker is ready, so an early id is kept.
    const auto userId = std::exchange(_pendingUserId, std::nullopt);
    const auto debugId = std::exchange(_pendingDebugId, std::nullopt);
    lock.unlock();

    // The application has one user: that of the default context.
    if (userId && _contextId.empty()) tracker->SetUserId(*userId);
    // The context "eu", for example, sends its debug id as "eu debugID".
    if (debugId) tracker->SetUserProperty(_contextId.empty() ? "debugID" : _contextId + " debugID", *debugId);
    return tracker;
}

bool Analytics::HasPendingUserId() {
    const std::scoped_lock lock(_idMutex);
    return _pendingUserId.has_value();
}

void Analytics::AddContext(DravoObject& properties) const {
    // The key is misspelt in the reports that already exist, and must stay so.
    if (!_contextId.empty()) properties.Set("darvo_context", _contextId);
}

void Analytics::RunInMainThread(std::function<void(Tracker&)> report, std::stop_token stop) {
    if (!installedTracker) return;
    // CheckReady runs again inside the job, as the tracker may have been replaced or switched off
    // by then. The captured instance is still there, since disposed ones are kept too.
    auto job = [this, report = std::move(report)] {
        try {
            if (Tracker* tracker = CheckReady()) report(*tracker);
        } catch (const std::exception& error) {
            // Not at the exception level, which would be reported to the tracker that has just failed.
            DebugLogger::LogWarning("[Analytics] The tracker failed: {0}", error.what());
        }
    };
    MainThread::Invoke(std::move(job), std::move(stop));
}

}  // namespace Velmor::Dravo
