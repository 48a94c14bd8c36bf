#pragma once

#include "app/leaderboard/leaderboard_item_data.h"
#include "framework/util/list_wrapper.h"

namespace App {

using LeaderboardRecords = ListWrapper<LeaderboardRecord>;

/// The last answers, as JSON files in the data folder. `cacheName` begins with a slash. A file that is replaced is kept
/// as "<name>_backup".
void MakeCache(const LeaderboardRecord& data, std::string_view cacheName);
void MakeCache(const LeaderboardRecords& data, std::string_view cacheName);

/// From the file or else its backup; a damaged file counts as none.
std::optional<LeaderboardRecord> TryGetCachedRecord(std::string_view cacheName);
std::optional<LeaderboardRecords> TryGetCachedRecords(std::string_view cacheName);

}  // namespace App
