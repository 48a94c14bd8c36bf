/*
 * Builds the rows that the leaderboard shows, from the server's replies or, when a request fails,
 * from the cached rows of the last good reply. The two reply handlers form a chain: the last
 * season's reply fills three winners and requests the current season, whose reply fills the rest
 * and refreshes the view. The view then fetches rows by one running index that counts both
 * headings. The player's row is a single shared object, held on its own and inside the current
 * season's list, so a change made through one is seen through the other.
 */
#include "app/leaderboard/leaderboard_service.h"

#include "app/leaderboard/leaderboard_cache.h"
#include "app/leaderboard/leaderboard_view.h"
#include "app/player/app_events.h"
#include "app/player/avatars_collection.h"
#include "app/player/user_data.h"
#include "app/startup/server_service.h"
#include "backend/account/auth/auth_subsystem.h"
#include "backend/account/social/social_user_profile.h"
#include "backend/api/dravo_api.h"
#include "backend/api/dravo_api_context.h"
#include "backend/api/modules/leaderboard_module.h"
#include "backend/client/dravo_communicator.h"
#include "base/clock.h"
#include "base/format.h"
#include "base/random.h"
#include "engine/locale/localization.h"
#include "framework/events/event_dispatcher.h"
#include "platform/codec/plain_value.h"

namespace App {
namespace {

constexpr std::string_view USER_CACHE = "/u_cache";
constexpr std::string_view LAST_SEASON_CACHE = "/ls_cache";
constexpr std::string_view CURRENT_SEASON_CACHE = "/cs_cache";
constexpr int FIRST_FAKE_ID = 1000;

std::string FakeName(int id) {
    return Format("User{0}", id);
}

/// The cache holds the made-up players too, and the id of one may be that of a real player.
bool BelongsTo(const LeaderboardRecord& record, int userId) {
    // A made-up row ties its id, name and place together, and this recognises it by all three.
    // With user id 1004, a row of id 1004 named User1004 at place 5 is made up, since 1004 - 1000
    // + 1 = 5. The same id with another name, another place or unreadable info counts as the
    // player. The 64-bit subtraction keeps a very low id from overflowing.
    if (record.id != userId) return false;
    const auto info = LeaderboardUserInfo::FromJson(record.info);
    const bool madeUp =
        info && info->name == FakeName(userId) && std::int64_t{userId} - FIRST_FAKE_ID + 1 == record.place;
    return !madeUp;
}

LeaderboardService::Records Cached(std::string_view cacheName) {
    // A cache miss gives an empty list, which the update methods then fill with made-up rows.
    return TryGetCachedRecords(cacheName).value_or(LeaderboardRecords{}).Data;
}

void CacheRows(const std::vector<LeaderboardService::Item>& rows, std::string_view cacheName) {
    LeaderboardRecords records;
    // Made-up rows are stored as well, so a later failure shows the same names and scores again
    // instead of new random ones.
    for (const auto& row : rows) records.Data.push_back(row->Record);
    MakeCache(records, cacheName);
}

}  // namespace

LeaderboardService::LeaderboardService(ServerService& serverService) : _serverService(serverService) {
    StartAfterLogin();
}

std::optional<int> LeaderboardService::UserIndex() const {
    if (!_userLeaderboardData) return std::nullopt;
    // Place 1 sits just below the heading, at index 5. A place of 5000 is cut to 1000 and gives
    // index 1004, the row where UpdateCurrentSeason puts such a player.
    return CURRENT_HEADING + std::min(_userLeaderboardData->Record.place, MOST_ROWS);
}

void LeaderboardService::SetLeaderboardView(LeaderboardView& view) {
    _leaderboardView = view;
}

void LeaderboardService::RefreshView() {
    if (_leaderboardView) _leaderboardView->Refresh();
}

void LeaderboardService::OnLastSeasonGet(const std::string& errorCode, const std::string&, const Records& list,
                                         const LeaderboardRecord&, float, int, int, int) {
    const bool ok = errorCode == "ok";
    // Rows that came from the cache are not written back to it.
    UpdateLastSeason(ok ? list : Cached(LAST_SEASON_CACHE), ok);
    // The next request goes out after a failure too. The view is refreshed only at the end of the
    // chain, when both lists are ready.
    Dravo::Api::DravoApi::Leaderboard().Get(LEADERBOARD_ID, 0, REQUEST_PORTION_SIZE, true, false, UserId(),
                                            {this, &LeaderboardService::OnCurrentSeasonGet});
}

void LeaderboardService::OnCurrentSeasonGet(const std::string& errorCode, const std::string&, const Records& list,
                                            const LeaderboardRecord& self, float, int, int, int) {
    if (errorCode == "ok") {
        UpdateCurrentSeason(list, self, true);
    } else {
        UpdateCurrentSeason(Cached(CURRENT_SEASON_CACHE), TryGetCachedRecord(USER_CACHE).value_or(LeaderboardRecord{}),
                            false);
    }
    RefreshView();
}

int LeaderboardService::GetItemsCount() const {
    return static_cast<int>(_lastSeasonData.size() + _currentSeasonData.size()) + 2;
}

LeaderboardService::Item LeaderboardService::GetItemData(int index) const {
    const bool current = index >= CURRENT_HEADING;
    // Turns the running index into a position within one season, where -1 means the heading. Index
    // 0 and index 4 are headings, 1 to 3 give winners 0 to 2, and 5 gives position 0 of the
    // current season.
    const int position = index - (current ? CURRENT_HEADING : 0) - 1;
    if (position < 0) return std::make_shared<LeaderboardItemData>(current);
    const auto& season = current ? _currentSeasonData : _lastSeasonData;
    // A position past the end gets a made-up row that is not stored, so asking again can give
    // another score and avatar.
    return position < std::ssize(season) ? season[position] : GetFakeItem(position, current);
}

void LeaderboardService::CheckItemForPlaceChanging(int index) {
    // The index is a position in the current season's list, without headings. With scores 50, 40,
    // 45, the row at 2 swaps with the 40, the two exchange places 3 and 2, and it stops below the
    // 50. An equal score is passed as well. Index 0 or one past the end changes nothing.
    for (auto& rows = _currentSeasonData; index >= 1 && index < std::ssize(rows); --index) {
        if (rows[index]->Record.score < rows[index - 1]->Record.score) return;
        --rows[index]->Record.place;
        ++rows[index - 1]->Record.place;
        std::swap(rows[index], rows[index - 1]);
    }
}

Task LeaderboardService::StartAfterLogin() {
    const auto loggedIn = [this] {
        const auto* communicator = _serverService.Dravo().Communicator();
        return communicator && communicator->LoggedIn();
    };
    while (!loggedIn()) co_await Delay(50ms);
    UpdateLeaderboard(false);
    // Listening starts only after the login.
    EventDispatcher::AddListener<UserDataAvatarIdUpdatedEvent>(this, &LeaderboardService::RefreshUserAvatar);
    Localization::Changed.Add(this, &LeaderboardService::RefreshView);
}

int LeaderboardService::UserId() const {
    return _serverService.Dravo().Auth().UserID();
}

void LeaderboardService::UpdateLastSeason(const Records& records, bool isCacheNeeded) {
    _lastSeasonData.clear();
    // Always gives three rows. They must be added in order, because a made-up row takes its score
    // from the row before it.
    for (int i = 0; i < LAST_SEASON_SIZE; ++i) {
        const LeaderboardRecord* record = i < std::ssize(records) ? &records[i] : nullptr;
        _lastSeasonData.push_back(
            record ? std::make_shared<LeaderboardItemData>(false, *record, BelongsTo(*record, UserId()))
                   : GetFakeItem(i, false));
    }
    if (isCacheNeeded) CacheRows(_lastSeasonData, LAST_SEASON_CACHE);
}

void LeaderboardService::UpdateCurrentSeason(const Records& records, LeaderboardRecord self, bool isCacheNeeded) {
    // A player without a place is put right after the requested portion, at place 21, with the
    // rest of the record reset.
    if (self.place <= 0) {
        self = {};
        self.id = UserId();
        self.place = REQUEST_PORTION_SIZE + 1;
    }
    // Must come before the loop, which puts this same object into the list.
    _userLeaderboardData = MakeUserItem(self);
    EventDispatcher::Dispatch(UserLeaderboardRecordUpdatedEvent{self});

    // Place 21 gives row 20 and so 21 rows, place 5 still gives 20 rows, and place 5000 gives
    // 1000. Made-up players fill the gap between the reply and the player.
    const int userRow = std::min(self.place, MOST_ROWS) - 1;
    _currentSeasonData.clear();
    for (int i = 0; i < std::max(REQUEST_PORTION_SIZE, userRow + 1); ++i) {
        const LeaderboardRecord* record = i < std::ssize(records) ? &records[i] : nullptr;
        // Where the reply has a record, its id decides whether it is the player's. Past the end of
        // the reply, the place does.
        const bool isUser = record ? BelongsTo(*record, self.id) : i == userRow;
        _currentSeasonData.push_back(isUser   ? _userLeaderboardData
                                     : record ? std::make_shared<LeaderboardItemData>(true, *record, false)
                                              : GetFakeItem(i, true));
    }
    if (!isCacheNeeded) return;
    // Stores the record after the missing place was filled in, so a later failure puts the player
    // in the same row.
    MakeCache(self, USER_CACHE);
    CacheRows(_currentSeasonData, CURRENT_SEASON_CACHE);
}

LeaderboardService::Item LeaderboardService::MakeUserItem(const LeaderboardRecord& self) const {
    UserData& user = UserData::Instance();
    const auto social = user.FacebookUserProfile();
    const LeaderboardUserInfo fromProfile{UserId(), user.UserName(), user.AvatarID(),
                                          social ? social->PhotoSmallURL.value_or("") : ""};
    // The info in the record wins, and the local profile is used only if it can't be read. The
    // sprite comes from the profile in both cases.
    return std::make_shared<LeaderboardItemData>(self, LeaderboardUserInfo::FromJson(self.info).value_or(fromProfile),
                                                 user.AvatarSprite());
}

LeaderboardService::Item LeaderboardService::GetFakeItem(int index, bool isCurrentSeason) const {
    return std::make_shared<LeaderboardItemData>(isCurrentSeason, GetFakeRecord(index, isCurrentSeason), false);
}

LeaderboardRecord LeaderboardService::GetFakeRecord(int index, bool isCurrentSeason) const {
    const auto& season = isCurrentSeason ? _currentSeasonData : _lastSeasonData;
    LeaderboardRecord record;
    record.id = index + FIRST_FAKE_ID;
    record.place = index + 1;
    if (index == 0) {
        // The first row has no row above it to follow, so its score is random. A later one gets
        // slightly less than its predecessor, but not below zero. If two real winners came, the
        // third row has id 1002, place 3 and a score just under the second's. Without a stored row
        // right above, the score keeps its default.
        record.score = Random::Range(100, 999);
    } else if (index <= std::ssize(season)) {
        record.score = std::max(season[index - 1]->Record.score - Random::Range(1, 3), 0.0f);
    }
    record.info = ToJson({{"id", record.id},
                          {"name", FakeName(record.id)},
                          {"avatarID", Random::Range(1, AvatarsCollection::GetAvatarsCount() + 1)}});
    return record;
}

void LeaderboardService::RefreshUserAvatar(const UserDataAvatarIdUpdatedEvent& event) {
    if (!_userLeaderboardData) return;
    // Changes the shared object, so the row in the current season's list follows. Rows on screen
    // hear the same event themselves, so no refresh is needed here.
    _userLeaderboardData->UserInfo.avatarID = event.AvatarID;
    _userLeaderboardData->Avatar = UserData::Instance().AvatarSprite();
}

}  // namespace App
