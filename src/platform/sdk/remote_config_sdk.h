#pragma once

#include <chrono>
#include <memory>

#include "base/callback.h"
#include "platform/codec/plain_value.h"

namespace Velmor {

/// The remote-configuration service, with the analytics that comes with it. It may call back on any thread.
///
/// The stand-in serves the packaged defaults overlaid with the data folder's "remote_config.json", and records its
/// analytics in the `AnalyticsJournal`.
class IRemoteConfigSdk {
public:
    static constexpr std::string_view DEFAULTS_FILE = "remote_config_defaults.json";

    enum class DependencyStatus { Available, Disabled, Invalid, Failed };

    /// New values wait on the server, or watching for them has failed.
    struct ConfigUpdate {
        std::optional<std::string> Error;
        std::vector<std::string> UpdatedKeys;
    };

    static std::shared_ptr<IRemoteConfigSdk> CreateStandIn();
    virtual ~IRemoteConfigSdk() = default;

    virtual void CheckAndFixDependencies(Callback<DependencyStatus> done) = 0;
    virtual void OpenDefaultApp() = 0;

    /// `done` is told whether the fetch succeeded. Its values count only once they are activated.
    virtual void Fetch(std::chrono::seconds maxCacheAge, Callback<bool> done) = 0;
    virtual void Activate(Callback<> done) = 0;
    virtual OrderedMap<std::string, std::string> ActiveValues() const = 0;

    /// Replaces the earlier listener.
    virtual void SetUpdateListener(Callback<ConfigUpdate> listener) = 0;

    virtual void LogEvent(std::string_view name, const PlainMap& parameters) = 0;
    virtual void SetUserId(std::string_view id) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
};

}  // namespace Velmor
