#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <variant>

#include "base/worker.h"
#include "platform/storage/files.h"

namespace Velmor {

/// A flat JSON object of numbers and texts, kept in memory and saved in the background. Any thread may use it.
///
/// Every save is followed by a second copy, "<name>.good". A file that does not parse is kept as "<name>.damaged"
/// and that copy takes its place.
class KeyValueFile {
public:
    using Value = std::variant<std::int64_t, double, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    /// `onSaveFailed` hears of each save that fails, on the thread that tried it.
    KeyValueFile(FilePath path, FileAccess access, std::function<void()> onSaveFailed = {});
    ~KeyValueFile();

    std::optional<Value> Get(std::string_view key) const;
    void Set(std::string_view key, Value value);
    void Remove(std::string_view key);
    void Clear();

    /// Saves now, on the calling thread, if anything is unsaved.
    void Flush();

    /// Between the two nothing is saved, so that the changes made meanwhile reach the disk together or not at all. The
    /// last `Release` saves at once, on its thread. They nest, and hold back every thread's saves: keep them short.
    void Hold();
    void Release();

private:
    void Load();
    void MarkChanged();
    void SaveWhenChanged(const std::stop_token& stop);
    bool Save();
    FilePath Sibling(std::string_view suffix) const;

    const FilePath _path;
    const FileAccess _access;
    const std::function<void()> _onSaveFailed;

    mutable std::mutex _mutex;
    std::condition_variable_any _wake;
    Values _values;
    bool _changed = false;
    int _holds = 0;

    std::mutex _saveMutex;
    bool _failing = false;

    Worker _saver;
};

}  // namespace Velmor
