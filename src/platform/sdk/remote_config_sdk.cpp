/*
 * Serves configuration from two JSON files in two steps: `Fetch` merges them into `_fetched`, and
 * `Activate` turns that into the texts that `ActiveValues` returns. A fetch alone therefore leaves
 * the active values as they were. Answers go through `AnswerLater`, a frame after the work itself
 * is done, while the analytics calls pass straight to the journal.
 */
#include "platform/sdk/remote_config_sdk.h"

#include "base/log.h"
#include "platform/sdk/analytics_journal.h"
#include "platform/sdk/stand_in.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/packaged_files.h"

namespace Velmor {
namespace {

constexpr std::string_view SERVICE = "remote_config";

class RemoteConfigStandIn : public StandIn, public IRemoteConfigSdk {
public:
    void CheckAndFixDependencies(Callback<DependencyStatus> done) override {
        AnswerLater(done, DependencyStatus::Available);
    }

    void OpenDefaultApp() override {}

    void Fetch(std::chrono::seconds, Callback<bool> done) override {
        PlainMap values;
        // The defaults go first, so that the data folder's file is laid over them. If they fail,
        // the second file is not read.
        const bool success = Overlay(values, PackagedFiles::Folder() / DEFAULTS_FILE) &&
                             Overlay(values, DataFolder::Path() / "remote_config.json");
        // After a failure the values of the last good fetch stay, and a later `Activate` still
        // works from them.
        if (success) _fetched = std::move(values);
        AnswerLater(done, success);
    }

    void Activate(Callback<> done) override {
        // Cleared first, or a key that the newest fetch no longer has would stay active.
        _active.Clear();
        for (const auto& [key, value] : _fetched) {
            const auto* text = value.As<std::string>();
            // A text is taken as it is, without JSON quotes; none becomes an empty text, and
            // anything else its JSON form, so true becomes "true".
            _active.Set(key, text ? *text : value.IsNone() ? "" : value.ToJson());
        }
        AnswerLater(done);
    }

    OrderedMap<std::string, std::string> ActiveValues() const override { return _active; }

    // The file is read once a run, so there is never an update.
    void SetUpdateListener(Callback<ConfigUpdate>) override {}

    void LogEvent(std::string_view name, const PlainMap& parameters) override {
        AnalyticsJournal::Record(SERVICE, name, parameters);
    }

    void SetUserId(std::string_view id) override { AnalyticsJournal::Record(SERVICE, "set_user_id", {{"id", id}}); }

    void SetUserProperty(std::string_view name, std::string_view value) override {
        AnalyticsJournal::Record(SERVICE, "set_user_property", {{std::string(name), value}});
    }

private:
    /// A missing file adds nothing and is no failure.
    static bool Overlay(PlainMap& values, const FilePath& path) {
        if (std::error_code error; !std::filesystem::exists(path, error)) return true;

        // Stands for the case that no text could be read; when there is text, the parser is given
        // the variable for its own reason.
        std::string failure = "the file cannot be read";
        const auto text = ReadFile(path);
        const auto overlay = text ? ParseJsonObject(*text, &failure) : std::nullopt;
        if (!overlay) {
            Log::Error("[RemoteConfig] {0}: {1}", path.string(), failure);
            return false;
        }
        Merge(values, *overlay);
        return true;
    }

    PlainMap _fetched;
    OrderedMap<std::string, std::string> _active;
};

}  // namespace

std::shared_ptr<IRemoteConfigSdk> IRemoteConfigSdk::CreateStandIn() {
    return std::make_shared<RemoteConfigStandIn>();
}

}  // namespace Velmor
