/*
 * Fills one map in `Init` from the cache or the defaults, then lets the provider drive it through
 * two callbacks. `OnRemoteConfigUpdated` brings values, which `UpdateConfig` merges in full or by
 * the key list, depending on `_initialized`. `OnConfigProviderInitialized` sets that flag and
 * releases the waiting callbacks. An update that is taken posts a copy of the whole map to
 * `_saves`, which writes the file that the next start of the same version loads.
 */
#include "framework/config/config.h"

#include <algorithm>

#include "base/log.h"
#include "base/numbers.h"
#include "base/text.h"
#include "base/worker.h"
#include "framework/config/firebase_config_provider.h"
#include "platform/device/app_info.h"
#include "platform/sdk/remote_config_sdk.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/packaged_files.h"

namespace Velmor::Framework {
namespace {

constexpr std::string_view UPDATABLE_VALUES = "updatable_values";
constexpr std::string_view CLIENT_KEY = "client_key";
constexpr std::string_view MASK = "***";

/// Bytes beyond ASCII count as letters.
bool IsWordCharacter(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// The views point into `text`, which must outlive them. With `IsWordCharacter`, "a, b_2" gives "a"
// and "b_2", but a hyphen separates too, so "some-key" would be read as two keys.
std::vector<std::string_view> FindRuns(std::string_view text, bool (*belongs)(char)) {
    std::vector<std::string_view> runs;
    for (auto start = std::ranges::find_if(text, belongs); start != text.end();) {
        const auto end = std::find_if_not(start, text.end(), belongs);
        runs.emplace_back(start, end);
        start = std::find_if(end, text.end(), belongs);
    }
    return runs;
}

/// A value as the log shows it. A project that does not parse is masked whole, as its key cannot be told apart.
std::string LoggedText(std::string_view key, const PlainValue& value) {
    const std::string text = value.ToText().value_or("");
    auto object = ParseJsonObject(text);
    if (object && object->Contains(CLIENT_KEY)) {
        (*object)[CLIENT_KEY] = MASK;
        return ToJson(*object);
    }
    // This catches what the branch above cannot mask by itself, such as a client key nested deeper
    // in an object or named in text that is not an object. An empty value stays empty, so that the
    // log still shows it is unset.
    const bool secret =
        key == CLIENT_KEY || text.find(CLIENT_KEY) != std::string::npos || (key == "dravo_project" && !object);
    return secret && !text.empty() ? std::string(MASK) : text;
}

void LoadConfig(PlainMap& config, const FilePath& path) {
    // No file is the normal case on a version's first start, so it is not logged. Here and on
    // every failure below, `config` stays as it was.
    if (std::error_code error; !std::filesystem::exists(path, error)) return;

    const std::string text = ReadFile(path).value_or("");
    std::string failure;
    if (text.empty()) {
        Log::Info("[Config] LoadConfig - failed to load or file is empty");
    } else if (const auto values = ParseJsonObject(text, &failure)) {
        Merge(config, *values);
        Log::Info("[Config] LoadConfig - done");
    } else {
        Log::Info("[Config] LoadConfig - failed to parse: {0}", failure);
    }
}

// The pattern without its placeholder: the name must start with "appconfig" and end with ".json",
// whatever version stands between them.
bool IsCacheName(std::string_view name) {
    constexpr std::string_view PATTERN = Config::FILENAME_PATTERN;
    return name.starts_with(PATTERN.substr(0, PATTERN.find('{'))) &&
           name.ends_with(PATTERN.substr(PATTERN.find('}') + 1));
}

/// A failure is silent: the cache keeps what it had.
void SaveConfig(const PlainMap& config, const FilePath& path) {
    Log::Info("[Config] SaveConfig");
    // The values hold the client key.
    if (WriteFileAtomically(path, ToJson(config), FileAccess::OwnerOnly)) return;

    std::error_code error;
    for (std::filesystem::directory_iterator file(path.parent_path(), error), end; !error && file != end;
         file.increment(error)) {
        const FilePath name = file->path().filename();
        if (name != path.filename() && IsCacheName(name.string())) std::filesystem::remove(file->path(), error);
    }
}

}  // namespace

Config::Config(std::chrono::milliseconds fetchingTimeout)
    : _fetchingTimeout(fetchingTimeout), _saves(std::make_unique<SerialQueue>()) {
    Init();
}

// Defined here because the header only declares `SerialQueue` and `IConfigProvider`, and a
// `std::unique_ptr` needs the full type to delete its object.
Config::~Config() = default;

void Config::Init() {
    _configProvider = std::make_unique<ConfigProvider::FirebaseConfigProvider>(
        Callback<>(this, &Config::OnConfigProviderInitialized));

    // The version is part of the name, so a new version does not find the old cache and starts
    // from its own packaged defaults. Version "1.2" would use "appconfig1.2.json".
    _configFilePath = DataFolder::Path() / Format(FILENAME_PATTERN, AppInfo::VERSION);
    LoadConfig(_config, _configFilePath);
    // A cache hides the defaults altogether, also the keys that it lacks.
    if (_config.Empty()) {
        // Defaults that are missing or do not parse leave the map empty, and callers of
        // `GetConfigValue` then get the default they pass.
        const std::string defaults = PackagedFiles::Read(IRemoteConfigSdk::DEFAULTS_FILE).value_or("");
        _config = ParseJsonObject(defaults).value_or(PlainMap());
    }

    // This comes last, so that delivered values are merged into a map that is already filled.
    _configProvider->Fetch({this, &Config::OnRemoteConfigUpdated}, _fetchingTimeout);
}

void Config::AddOnInitializedCallback(const Callback<Config&>& callback) {
    if (_initialized) return callback(*this);
    _onInitializedCallback.Remove(callback);
    _onInitializedCallback.Add(callback);
}

void Config::BypassFetching() {
    _configProvider->BypassFetching();
}

void Config::OnConfigProviderInitialized() {
    Log::Info("[Config] OnConfigProviderInitialized - Fetched = {0}", BoolText(_configProvider->Fetched()));
    // Read before the callbacks are raised, as they may ask for `DevMode` or for `GetDravoConfig`,
    // which picks its template by it.
    _devMode = GetConfigValue("debug", false);
    LogConfigValues();
    // Set before raising, so that a callback added from within another one is called at once
    // instead of waiting for a signal that has already gone.
    _initialized = true;
    std::exchange(_onInitializedCallback, {}).Raise(*this);
}

void Config::LogConfigValues() const {
    std::string text = "---- RC values ----\n";
    for (const auto& [key, value] : _config) text += Format("  {0}, value = {1}\n", key, LoggedText(key, value));
    Log::Info(text);
}

void Config::OnRemoteConfigUpdated() {
    UpdateConfig(_configProvider->GetConfig(), false);
}

void Config::UpdateConfig(const PlainMap& values, bool overwrite) {
    // The provider raises its update before it finishes initialisation, so a first delivery in
    // time is merged whole. One that comes after the time-out finds `_initialized` set and goes by
    // the list.
    if (!_initialized || overwrite) {
        Merge(_config, values);
    } else if (!TakeUpdatableValues(values)) {
        return;
    }
    // The job holds its own copies, so it needs neither this object nor the live map, which may
    // change before the job runs.
    _saves->Post([copy = _config, path = _configFilePath] { SaveConfig(copy, path); });
}

/// False when there is no list of updatable keys.
bool Config::TakeUpdatableValues(const PlainMap& values) {
    const PlainValue* delivered = values.Find(UPDATABLE_VALUES);
    std::string keys = delivered ? delivered->ToText().value_or("") : "";
    // A list that comes with the values goes before the one already held. `keys` owns the text
    // that the views in the loop point into.
    if (keys.empty()) keys = GetConfigValue<std::string>(UPDATABLE_VALUES);

    for (const std::string_view key : FindRuns(keys, IsWordCharacter)) {
        // With the list "a,b" and the values a = 1 and c = 2, only "a" changes: "b" was not
        // delivered and "c" is not listed. The list itself is stored only if it names its own key.
        const PlainValue* value = values.Find(key);
        if (!value) continue;
        _config[key] = *value;
        Log::Info("[{0}] Updated: {1} = {2}", "Config", key, LoggedText(key, *value));
    }
    return !keys.empty();
}

std::vector<std::string> Config::GetKeysByPrefix(std::string_view prefix) const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : _config) {
        if (key.starts_with(prefix)) keys.push_back(key);
    }
    return keys;
}

std::optional<std::vector<int>> Config::ParseIntArray(std::string_view key) const {
    return ParseIntArrayValue(GetConfigValue<std::string>(key));
}

std::optional<std::vector<int>> Config::ParseIntArrayValue(std::string_view text) {
    std::vector<int> numbers;
    // Anything but a digit separates, so "3, 17" gives 3 and 17, but "1.5" gives 1 and 5.
    for (const std::string_view digits : FindRuns(text, IsDigit)) {
        const auto number = ParseInt(digits);
        if (!number) return std::nullopt;
        numbers.push_back(*number);
    }
    if (numbers.empty()) return std::nullopt;
    return numbers;
}

}  // namespace Velmor::Framework
