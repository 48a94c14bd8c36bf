/*
 * Lets several events compete to end initialisation through `FinishInitialization`, where the
 * first one uses up the callback.
 */
#include "framework/config/config_provider.h"

#include "base/log.h"

namespace Velmor::Framework::ConfigProvider {

AbstractConfigProvider::AbstractConfigProvider(Callback<> initializationCallback)
    : _initializationCallback(std::move(initializationCallback)) {}

void AbstractConfigProvider::Fetch(const Callback<>& onConfigUpdated, std::chrono::milliseconds timeout) {
    _configUpdatedCallback.Remove(onConfigUpdated);
    _configUpdatedCallback.Add(onConfigUpdated);
    StartFetching();

    // A bypass asked for before the service was ready is remembered, and takes effect here.
    if (_bypassFetching) {
        FinishInitialization();
    } else if (timeout > 0ms) {
        FinishAfter(timeout);
    }
}

Task AbstractConfigProvider::FinishAfter(std::chrono::milliseconds timeout) {
    co_await Delay(timeout);
    FinishInitialization();
}

void AbstractConfigProvider::BypassFetching() {
    _bypassFetching = true;
    if (!_initialized) Log::Info("[ConfigProvider] BypassFetching");
    if (GetServiceInitialized()) FinishInitialization();
}

void AbstractConfigProvider::OnConfigFetched() {
    // The values go out first, so that `Config` still merges them whole.
    _configUpdatedCallback.Raise();
    FinishInitialization();
}

Task AbstractConfigProvider::OnServiceInitialized() {
    if (GetServiceAvailable()) co_return;
    // The service may answer while the subclass is being constructed, before `Config` holds the
    // provider that its callback uses.
    co_await NextFrame();
    FinishInitialization();
}

void AbstractConfigProvider::FinishInitialization() {
    _initialized = true;
    // The member is emptied before the call, so later events find no callback left.
    std::exchange(_initializationCallback, {})();
}

}  // namespace Velmor::Framework::ConfigProvider
