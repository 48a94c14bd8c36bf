/*
 * Builds leaderboard rows from records. The player details are parsed from the record's info text,
 * and they decide whether the avatar comes from the collection at once or from a photograph loaded
 * by address.
 */
#include "app/leaderboard/leaderboard_item_data.h"

#include "app/player/avatars_collection.h"
#include "backend/client/simple_image_loader.h"
#include "framework/config/dictionary_utility.h"

namespace App {

std::optional<LeaderboardUserInfo> LeaderboardUserInfo::FromJson(std::string_view text) {
    const auto json = ParseJsonObject(text);
    if (!json) return std::nullopt;
    // Keys that are absent fall back to 0 or empty text.
    return LeaderboardUserInfo{.id = DictionaryUtility::GetValue(*json, "id", 0),
                               .name = DictionaryUtility::GetValue(*json, "name", std::string()),
                               .avatarID = DictionaryUtility::GetValue(*json, "avatarID", 0),
                               .photoSmall = DictionaryUtility::GetValue(*json, "photoSmall", std::string())};
}

// UserInfo is declared before Record, so info is parsed before the record is moved from. Swapping
// those members would break this.
LeaderboardItemData::LeaderboardItemData(bool isCurrentSeason, LeaderboardRecord record, bool isUser)
    : IsUser(isUser),
      IsCurrentSeason(isCurrentSeason),
      UserInfo(LeaderboardUserInfo::FromJson(record.info).value_or(LeaderboardUserInfo{})),
      Record(std::move(record)) {
    if (UserInfo.photoSmall.empty()) {
        // An ID that the collection does not know becomes 1.
        if (!AvatarsCollection::GetAvatar(UserInfo.avatarID)) UserInfo.avatarID = 1;
        Avatar = AvatarsCollection::GetAvatar(UserInfo.avatarID);
        return;
    }
    // Avatar stays empty until this runs.
    const auto onPhoto = [this](const Utils::WebSpritePtr& photo) {
        Avatar = Sprite(std::dynamic_pointer_cast<const Picture>(photo->Texture->Picture));
    };
    Utils::SimpleImageLoader::LoadSprite(UserInfo.photoSmall, {this, onPhoto}, false);
}

// IsCurrentSeason and Type keep their defaults: a player of the current season.
LeaderboardItemData::LeaderboardItemData(LeaderboardRecord record, LeaderboardUserInfo userInfo, Sprite avatar)
    : IsUser(true), Avatar(std::move(avatar)), UserInfo(std::move(userInfo)), Record(std::move(record)) {}

}  // namespace App
