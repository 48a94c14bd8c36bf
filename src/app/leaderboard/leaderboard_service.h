#pragma once

#include "app/leaderboard/leaderboard_item_data.h"
#include "base/task.h"
#include "framework/container/declarations.h"

namespace App {

class LeaderboardView;
class ServerService;
struct UserDataAvatarIdUpdatedEvent;

/// The rows of the leaderboard: last season's three winners, then the current season's best and the player. Made-up
/// players fill the empty places, and a failed request shows the last answer. The game does not use it yet.
class LeaderboardService : public Object {
public:
    static constexpr char LEADERBOARD_ID[] = "top_wins";
    static constexpr int LAST_SEASON_SIZE = 3;
    static constexpr int REQUEST_PORTION_SIZE = 20;
    /// A place comes from outside. A player further down than this gets the last row.
    static constexpr int MOST_ROWS = 1000;
    /// The index of the current season's heading.
    static constexpr int CURRENT_HEADING = LAST_SEASON_SIZE + 1;

    using Item = std::shared_ptr<LeaderboardItemData>;
    using Records = std::vector<LeaderboardRecord>;

    using Inject = Dependencies<ServerService>;
    explicit LeaderboardService(ServerService& serverService);

    /// None before the first answer.
    const Item& UserLeaderboardData() const { return _userLeaderboardData; }
    const std::vector<Item>& CurrentSeasonData() const { return _currentSeasonData; }
    std::optional<int> UserIndex() const;

    /// Asks for nothing: no board is requested yet.
    void UpdateLeaderboard(bool /*isAfterGame*/) {}

    void SetLeaderboardView(LeaderboardView& view);
    void RefreshView();

    /// For the leaderboard module's replies. The first goes on to ask for the current season.
    void OnLastSeasonGet(const std::string& errorCode, const std::string& boardID, const Records& list,
                         const LeaderboardRecord& self, float timeLeft, int period, int startTS, int endTS);
    void OnCurrentSeasonGet(const std::string& errorCode, const std::string& boardID, const Records& list,
                            const LeaderboardRecord& self, float timeLeft, int period, int startTS, int endTS);

    /// With the two headings.
    int GetItemsCount() const;
    Item GetItemData(int index) const;

    /// Moves a row of the current season up past those that have no higher score.
    void CheckItemForPlaceChanging(int index);

private:
    Task StartAfterLogin();
    int UserId() const;
    void UpdateLastSeason(const Records& records, bool isCacheNeeded);
    void UpdateCurrentSeason(const Records& records, LeaderboardRecord self, bool isCacheNeeded);
    Item MakeUserItem(const LeaderboardRecord& self) const;
    Item GetFakeItem(int index, bool isCurrentSeason) const;
    LeaderboardRecord GetFakeRecord(int index, bool isCurrentSeason) const;
    void RefreshUserAvatar(const UserDataAvatarIdUpdatedEvent& event);

    Item _userLeaderboardData;
    std::vector<Item> _lastSeasonData;
    std::vector<Item> _currentSeasonData;
    Handle<LeaderboardView> _leaderboardView;
    ServerService& _serverService;
};

}  // namespace App
