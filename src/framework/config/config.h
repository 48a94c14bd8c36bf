#pragma once

#include <chrono>
#include <memory>

#include "base/signal.h"
#include "framework/config/dictionary_utility.h"

namespace Velmor {
class SerialQueue;
}

namespace Velmor::Framework {

namespace ConfigProvider {
class IConfigProvider;
}

/// The remote configuration: one flat map of values. It starts from this version's cache, or else from the packaged
/// defaults, and is initialised once fresh values have come or the wait for them is over. Values that come later
/// change only the keys listed under "updatable_values".
class Config : public Object {
public:
    static constexpr std::string_view FILENAME_PATTERN = "appconfig{0}.json";

    /// Never initialises inside this call. A time-out of zero means none.
    explicit Config(std::chrono::milliseconds fetchingTimeout);
    ~Config() override;

    bool Initialized() const { return _initialized; }

    /// The key "debug" as it was at initialisation.
    bool DevMode() const { return _devMode; }

    /// Calls back at initialisation, or at once if that is over. A callback added twice waits at its latest place.
    void AddOnInitializedCallback(const Callback<Config&>& callback);

    /// Stops waiting for fresh values, provided that the service has finished its own start.
    void BypassFetching();

    template <ConfigType T>
    T GetConfigValue(std::string_view key, T defaultValue = {}) const {
        return DictionaryUtility::GetValue(_config, key, std::move(defaultValue));
    }

    std::vector<std::string> GetKeysByPrefix(std::string_view prefix) const;

    /// Every run of digits in `text`; signs count as separators. None if there is no run, or one is beyond `int`.
    static std::optional<std::vector<int>> ParseIntArrayValue(std::string_view text);

    /// Takes delivered values, all of them before initialisation or with `overwrite`, and saves the cache.
    void UpdateConfig(const PlainMap& values, bool overwrite);

    /// The back-end connection's settings: "dravo_service" or a built-in template, completed from "dravo_project".
    /// None without a usable project.
    virtual std::optional<PlainMap> GetDravoConfig() const;

protected:
    void SetDevMode(bool devMode) { _devMode = devMode; }
    std::optional<std::vector<int>> ParseIntArray(std::string_view key) const;

    std::optional<PlainMap> GetDravoProjectConfig() const;
    static PlainMap GetDefaultDevDravoConfigTemplate();
    static PlainMap GetDefaultLiveDravoConfigTemplate();
    static std::optional<PlainMap> MergeDravoConfig(PlainMap settings, const PlainMap& project);
    static PlainMap MergeDravoConfig(PlainMap settings, std::string_view clientKey, std::string_view projectName);

private:
    void Init();
    void OnConfigProviderInitialized();
    void OnRemoteConfigUpdated();
    bool TakeUpdatableValues(const PlainMap& values);
    void LogConfigValues() const;

    bool _initialized = false;
    bool _devMode = false;
    Signal<Config&> _onInitializedCallback;
    PlainMap _config;
    std::string _configFilePath;
    std::unique_ptr<ConfigProvider::IConfigProvider> _configProvider;
    std::chrono::milliseconds _fetchingTimeout;
    std::unique_ptr<SerialQueue> _saves;
};

}  // namespace Velmor::Framework
