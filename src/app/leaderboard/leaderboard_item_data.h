#pragma once

#include <optional>

#include "app/player/app.h"
#include "backend/api/modules/records.h"
#include "base/object.h"
#include "engine/render/sprite.h"

namespace App {

using Velmor::Dravo::Api::LeaderboardRecord;

/// Who a record belongs to. A record carries this as JSON text in its `info`.
struct LeaderboardUserInfo {
    int id = 0;
    std::string name;
    int avatarID = 0;
    std::string photoSmall;

    /// None unless the text is a JSON object.
    static std::optional<LeaderboardUserInfo> FromJson(std::string_view text);
};

enum class LeaderboardItemType { User, Delimiter };

/// One row of the leaderboard: a player, or a season's heading.
class LeaderboardItemData : public Object {
public:
    /// A heading.
    explicit LeaderboardItemData(bool isCurrentSeason)
        : IsCurrentSeason(isCurrentSeason), Type(LeaderboardItemType::Delimiter) {}

    /// A player, with the avatar that the record names; a photograph arrives later.
    LeaderboardItemData(bool isCurrentSeason, LeaderboardRecord record, bool isUser);

    /// The player's own row, from the profile.
    LeaderboardItemData(LeaderboardRecord record, LeaderboardUserInfo userInfo, Sprite avatar);

    bool IsUser = false;
    bool IsCurrentSeason = true;
    LeaderboardItemType Type = LeaderboardItemType::User;
    Sprite Avatar;
    LeaderboardUserInfo UserInfo;
    LeaderboardRecord Record;
};

/// The player's record of the current season has changed.
struct UserLeaderboardRecordUpdatedEvent {
    LeaderboardRecord Record;
};

}  // namespace App
