/*
 * Saves leaderboard answers as JSON and reads them back. Both MakeCache overloads convert to JSON
 * and end in Write, which backs up the old file before replacing it. Both readers go through
 * TryGetCache, which tries the file and then the backup.
 */
#include "app/leaderboard/leaderboard_cache.h"

#include <nlohmann/json.hpp>

#include "base/log.h"
#include "platform/storage/data_folder.h"

namespace App {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view BACKUP = "_backup";

// Joined as text, since cacheName brings its own slash: "data", "/top" and "_backup" give
// "data/top_backup".
FilePath PathOf(std::string_view cacheName, std::string_view suffix = {}) {
    return FilePath(DataFolder::Path()).concat(cacheName).concat(suffix);
}

Json ToJson(const LeaderboardRecord& record) {
    Json json;
    LeaderboardRecord::Fields(record, [&](const char* key, const auto& value) { json[key] = value; });
    return json;
}

LeaderboardRecord RecordFrom(const Json& json) {
    LeaderboardRecord record;
    // A missing key keeps the field's default. A value of the wrong type throws, which TryGetCache
    // treats as damage.
    LeaderboardRecord::Fields(record, [&](const char* key, auto& value) { value = json.value(key, value); });
    return record;
}

LeaderboardRecords RecordsFrom(const Json& json) {
    LeaderboardRecords records;
    for (const Json& entry : json.at("Data")) records.Data.push_back(RecordFrom(entry));
    return records;
}

void Write(const Json& json, std::string_view cacheName) {
    std::error_code error;
    // If the backup cannot be written, the current file is left untouched.
    if (const auto old = ReadFile(PathOf(cacheName))) error = WriteFileAtomically(PathOf(cacheName, BACKUP), *old);
    if (!error)
        error = WriteFileAtomically(PathOf(cacheName), json.dump(-1, ' ', false, Json::error_handler_t::replace));
    if (error) Log::Error("Cannot save {0}: {1}", PathOf(cacheName).string(), error.message());
}

template <class T>
std::optional<T> TryGetCache(std::string_view cacheName, T (*read)(const Json&)) {
    for (const FilePath& path : {PathOf(cacheName), PathOf(cacheName, BACKUP)}) {
        try {
            // A file that cannot be read is passed over without a warning, and the backup is tried
            // next.
            if (const auto text = ReadFile(path)) return read(Json::parse(*text));
        } catch (const Json::exception&) {
            Log::Warning("{0} is damaged", path.string());
        }
    }
    return std::nullopt;
}

}  // namespace

void MakeCache(const LeaderboardRecord& data, std::string_view cacheName) {
    Write(ToJson(data), cacheName);
}

void MakeCache(const LeaderboardRecords& data, std::string_view cacheName) {
    Json list = Json::array();
    for (const LeaderboardRecord& record : data.Data) list.push_back(ToJson(record));
    // An empty list is still written under "Data", so it reads back as an answer without records
    // rather than as none.
    Write({{"Data", list}}, cacheName);
}

std::optional<LeaderboardRecord> TryGetCachedRecord(std::string_view cacheName) {
    return TryGetCache(cacheName, RecordFrom);
}

std::optional<LeaderboardRecords> TryGetCachedRecords(std::string_view cacheName) {
    return TryGetCache(cacheName, RecordsFrom);
}

}  // namespace App
