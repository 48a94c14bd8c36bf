/*
 * Drives the remote-configuration service through dependency check, fetch and activation. Requests
 * made too early are remembered in a flag, the signals and `_userId`, and `OnDependenciesChecked`
 * takes them up once the check has answered. A successful fetch or a later update leads to
 * `Activate`, whose answer marks the configuration fetched and releases the waiting callbacks. The
 * members have no lock, so calls from outside belong on the main thread, where the service's
 * answers are taken.
 */
#include "framework/config/firebase_wrapper.h"

#include "base/clock.h"
#include "base/log.h"
#include "base/text.h"
#include "framework/util/action_utility.h"
#include "platform/sdk/sdk.h"

namespace Velmor::Framework::Firebase {
namespace {

using DependencyStatus = IRemoteConfigSdk::DependencyStatus;

constexpr std::string_view TAG = "FirebaseHelper";

IRemoteConfigSdk& Service() {
    return Sdk<IRemoteConfigSdk>::Get();
}

// The inner lambda holds copies of the callback and its arguments, so neither depends on the
// service's call still being active.
template <class... Args>
Callback<Args...> OnMainThread(Callback<Args...> callback) {
    return [callback](Args... args) { ActionUtility::RunSynchronously([=] { callback(args...); }); };
}

std::string_view NameOf(DependencyStatus status) {
    // The order must follow `DependencyStatus`; a value past the last name makes `at` throw.
    constexpr std::array NAMES{"Available", "Disabled", "Invalid", "Failed"};
    return NAMES.at(static_cast<std::size_t>(status));
}

void InvokeOnce(Signal<>& callbacks, std::string_view step) {
    if (callbacks.Empty()) return;
    Log::Info("[{0}] {1}", TAG, step);
    // The signal is emptied before the calls, so a callback that registers again from inside lands
    // in the new list and waits for the next round.
    ActionUtility::SafeInvoke(std::exchange(callbacks, {}));
}

}  // namespace

std::shared_ptr<IFirebaseWrapper> IFirebaseWrapper::CreateStandIn() {
    return std::make_shared<FirebaseWrapper>();
}

void FirebaseWrapper::Init(const Callback<>& callback) {
    if (Initialized()) {
        if (callback) ReportAlreadyInitialized(callback);
        return;
    }
    // Removing first keeps a callback that is passed twice from being listed twice.
    _onInitializedCallback.Remove(callback);
    _onInitializedCallback.Add(callback);
    if (!std::exchange(_initializationStarted, true)) InitializeFirebase();
}

// Takes the callback by value, because the caller's reference may be gone after the frame's wait.
Task FirebaseWrapper::ReportAlreadyInitialized(Callback<> callback) {
    co_await NextFrame();
    Log::Info("[FirebaseHelper] Init - Already initialized. Invoke callback");
    callback();
}

// The service may throw anything at all, not only a standard exception; neither request fails outward.
void FirebaseWrapper::InitializeFirebase() {
    Log::Info("[FirebaseHelper] CheckAndFixDependenciesAsync - start");
    try {
        Service().CheckAndFixDependencies(
            OnMainThread<DependencyStatus>({this, &FirebaseWrapper::OnDependenciesChecked}));
    } catch (...) {
        OnDependenciesChecked(DependencyStatus::Invalid);
    }
}

void FirebaseWrapper::OnDependenciesChecked(DependencyStatus status) {
    Log::Info("[FirebaseHelper] CheckAndFixDependenciesAsync - done");
    _available = status == DependencyStatus::Available;
    if (_available) {
        Service().OpenDefaultApp();
        Service().SetUpdateListener(
            OnMainThread<IRemoteConfigSdk::ConfigUpdate>({this, &FirebaseWrapper::OnRemoteConfigUpdate}));
    } else {
        Log::Error("[{0}] Could not resolve all Firebase dependencies: {1}", TAG, NameOf(status));
    }

    // Set before the callbacks run, because one of them may call `FetchConfig`, which needs this
    // state. If that starts the fetch, the state is already past `Initialized` and the
    // `FetchAsync` below returns without a second request.
    _state = State::Initialized;
    InvokeOnce(_onInitializedCallback, "InvokeOnInitializedCallback");
    if (!_userId.empty()) DoSetUserId();
    if (_startFetching) FetchAsync();
}

void FirebaseWrapper::FetchConfig(const Callback<>& callback) {
    _onFetchedCallback.Remove(callback);
    _onFetchedCallback.Add(callback);
    _startFetching = true;
    FetchAsync();
}

void FirebaseWrapper::FetchAsync() {
    // No later step restores `Initialized`, so further calls start no new fetch. A request made
    // before the check has answered survives in `_startFetching`.
    if (!_available || _state != State::Initialized) return;
    _state = State::FetchingStarted;
    Log::Info("[FirebaseHelper] Start fetching config");
    try {
        Service().Fetch(0s, OnMainThread<bool>({this, &FirebaseWrapper::OnFetchFinished}));
    } catch (...) {
        OnFetchFinished(false);
    }
}

void FirebaseWrapper::OnFetchFinished(bool success) {
    _state = State::FetchingFinished;
    Log::Info("[FirebaseHelper] Config fetching finished: {0}", success ? "FETCHED" : "FAILED");
    // After a failure the callbacks stay registered, and an update from the service can still
    // activate and deliver them.
    if (success) Activate();
}

void FirebaseWrapper::OnRemoteConfigUpdate(const IRemoteConfigSdk::ConfigUpdate& update) {
    if (update.Error) return Log::Info("[{0}] OnRemoteConfigUpdate. Error: {1}", TAG, *update.Error);
    Log::Info("[FirebaseHelper] OnRemoteConfigUpdate. Updated keys: {0}", Join(update.UpdatedKeys, ", "));
    Activate();
}

void FirebaseWrapper::Activate() {
    Service().Activate(OnMainThread(Callback<>(this, &FirebaseWrapper::OnActivated)));
}

void FirebaseWrapper::OnActivated() {
    _fetched = true;
    InvokeOnce(_onFetchedCallback, "InvokeOnFetchedCallback");
}

PlainMap FirebaseWrapper::GetConfig() const {
    PlainMap values;
    if (!_available) return values;
    for (const auto& [key, text] : Service().ActiveValues()) values.Set(key, text);
    return values;
}

void FirebaseWrapper::SetUserId(std::string_view userId) {
    _userId = userId;
    DoSetUserId();
}

void FirebaseWrapper::DoSetUserId() {
    if (!_available) return;
    Service().SetUserId(_userId);
    Service().SetUserProperty("dravo_user_id", _userId);
}

}  // namespace Velmor::Framework::Firebase
