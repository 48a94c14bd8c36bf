/*
 * Keeps the values in a map under `_mutex`, while a worker writes them out as JSON. A change sets
 * `_changed` and wakes the worker, which waits a moment for more changes and calls `Save`; `Flush`
 * and the last `Release` call the same `Save` on their own threads. `_saveMutex` lets one save run
 * at a time and is taken before `_mutex`, an order that new code must keep.
 */
#include "platform/storage/key_value_file.h"

#include <nlohmann/json.hpp>

#include "base/log.h"

namespace Velmor {
namespace {

using namespace std::chrono_literals;

// Long enough for the writes of one frame to land in one save.
constexpr auto GATHER_TIME = 50ms;
constexpr auto RETRY_TIME = 2s;

// With exceptions off, text that does not parse gives a discarded value, which is not an object.
// Entries that are neither numbers nor texts are skipped, and so are gone after the next save.
std::optional<KeyValueFile::Values> ReadValues(const FilePath& path) {
    const auto json = nlohmann::json::parse(ReadFile(path).value_or(""), nullptr, false);
    if (!json.is_object()) return std::nullopt;

    KeyValueFile::Values values;
    for (const auto& [key, value] : json.items()) {
        // Above INT64_MAX an unsigned number would turn negative as an `int64_t`, so
        // 9223372036854775808 is kept as a double.
        const bool huge = value.is_number_unsigned() && value.get<std::uint64_t>() > INT64_MAX;
        if (value.is_number_integer() && !huge) {
            values[key] = value.get<std::int64_t>();
        } else if (value.is_number()) {
            values[key] = value.get<double>();
        } else if (value.is_string()) {
            values[key] = value.get<std::string>();
        }
    }
    return values;
}

std::string ToJson(const KeyValueFile::Values& values) {
    auto json = nlohmann::json::object();
    for (const auto& entry : values) std::visit([&](const auto& value) { json[entry.first] = value; }, entry.second);
    // `replace` puts a substitute character for invalid UTF-8, on which `dump` would otherwise
    // throw.
    return json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
}

}  // namespace

KeyValueFile::KeyValueFile(FilePath path, FileAccess access, std::function<void()> onSaveFailed)
    : _path(std::move(path)), _access(access), _onSaveFailed(std::move(onSaveFailed)) {
    // Runs before the worker starts, and so touches the values without a lock.
    Load();
    _saver = Worker([this](std::stop_token stop) { SaveWhenChanged(stop); });
}

KeyValueFile::~KeyValueFile() {
    _saver = {};
    Flush();
}

std::optional<KeyValueFile::Value> KeyValueFile::Get(std::string_view key) const {
    const std::scoped_lock lock(_mutex);
    const auto found = _values.find(key);
    return found == _values.end() ? std::nullopt : std::optional(found->second);
}

void KeyValueFile::Set(std::string_view key, Value value) {
    const std::scoped_lock lock(_mutex);
    const auto [entry, added] = _values.try_emplace(std::string(key), value);
    // Writing the same value again costs no save. The type counts too: an integer 1 and a double
    // 1.0 differ.
    if (!added && entry->second == value) return;
    entry->second = std::move(value);
    MarkChanged();
}

void KeyValueFile::Remove(std::string_view key) {
    const std::scoped_lock lock(_mutex);
    if (_values.erase(std::string(key)) > 0) MarkChanged();
}

void KeyValueFile::Clear() {
    const std::scoped_lock lock(_mutex);
    _values.clear();
    MarkChanged();
}

void KeyValueFile::Flush() {
    Save();
}

void KeyValueFile::Hold() {
    const std::scoped_lock lock(_mutex);
    ++_holds;
}

void KeyValueFile::Release() {
    {
        const std::scoped_lock lock(_mutex);
        // After two `Hold`s the first `Release` leaves 1 and returns, and the second saves. The
        // lock must end before `Flush`, since `Save` takes it again.
        if (--_holds > 0) return;
    }
    Flush();
}

void KeyValueFile::Load() {
    if (_access == FileAccess::OwnerOnly) {
        // Someone may have loosened them since the last save, but what they hold is private all the same.
        for (const FilePath& file : {_path, Sibling(".good")}) {
            if (RestrictToOwner(file))
                Log::Warning("{0} could be read by others, and now only by its owner", file.string());
        }
    }
    std::error_code error;
    if (!std::filesystem::exists(_path, error)) return;
    if (auto values = ReadValues(_path)) {
        _values = std::move(*values);
        return;
    }

    // Read before the renames below, which may move this copy.
    auto good = ReadValues(Sibling(".good"));

    // A missing file would pass for a first start, so its place is not left empty for a save that may never succeed.
    const FilePath aside = Sibling(".damaged");
    // A copy leaves the damaged file in its place until a save replaces it. If copying fails, a
    // rename is tried, and the good copy moves into the gap.
    std::filesystem::copy_file(_path, aside, std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        std::filesystem::rename(_path, aside, error);
        if (!error && good) std::filesystem::rename(Sibling(".good"), _path, error);
    }

    Log::Warning("{0} is damaged and is kept as {1}; {2}", _path.string(), aside.filename().string(),
                 good ? "the last good copy is used" : "there is no good copy, so it starts empty");
    if (good) _values = std::move(*good);
    // The worker's first save then rewrites the main file.
    _changed = true;
}

void KeyValueFile::MarkChanged() {
    _changed = true;
    _wake.notify_one();
}

void KeyValueFile::SaveWhenChanged(const std::stop_token& stop) {
    const auto waitForChange = [&] {
        std::unique_lock lock(_mutex);
        return _wake.wait(lock, stop, [this] { return _changed; });
    };
    while (waitForChange() && SleepFor(stop, GATHER_TIME)) {
        // A failed save leaves `_changed` set, so without this pause the loop would try again
        // after only `GATHER_TIME`.
        if (!Save()) SleepFor(stop, RETRY_TIME);
    }
}

bool KeyValueFile::Save() {
    // Keeps an older snapshot from landing on a newer one, and makes a `Flush` wait for a save
    // that is under way.
    std::unique_lock saving(_saveMutex);
    std::unique_lock lock(_mutex);
    // What is held stays marked as changed, for the release to save.
    if (_holds > 0 || !std::exchange(_changed, false)) return true;
    const Values values = _values;
    // The disk is written without `_mutex`, so `Get` and `Set` do not wait for it. A change made
    // meanwhile sets `_changed` again and gets its own save.
    lock.unlock();

    const std::string text = ToJson(values);
    std::error_code error = WriteFileAtomically(_path, text, _access);
    // The second copy is touched only once the first is written, so a failure never costs both.
    if (!error) error = WriteFileAtomically(Sibling(".good"), text, _access);
    const bool alreadyFailing = std::exchange(_failing, static_cast<bool>(error));
    if (!error) return true;

    lock.lock();
    MarkChanged();
    lock.unlock();
    // Both locks are free before the callback, which would deadlock if it used this object under
    // them.
    saving.unlock();
    if (!alreadyFailing) Log::Error("Cannot save {0}: {1}", _path.string(), error.message());
    if (_onSaveFailed) _onSaveFailed();
    return false;
}

FilePath KeyValueFile::Sibling(std::string_view suffix) const {
    return FilePath(_path).concat(suffix);
}

}  // namespace Velmor
