#pragma once

#include "app/player/app.h"
#include "base/object.h"
#include "engine/render/sprite.h"
#include "framework/persistent/persistent_value.h"

namespace Velmor {
class Image;
}

namespace Velmor::Social {
class SocialUserProfile;
}

namespace App {

/// The player's profile: name, avatar, social profile, and the values that follow the account. It is made on first
/// use, which must come after the `PersistentValuesService` exists. Main thread only.
class UserData : public Object {
public:
    static constexpr std::string_view PREFS_USER_NAME = "UserName";
    static constexpr std::string_view PREFS_AVATAR_ID = "AvatarID";

    static UserData& Instance();
    static void DestroyInstance();

    /// The social profile as JSON.
    PersistentString FacebookBlob{"facebookBlob", std::nullopt};
    PersistentInt BoosterBlock{"boosterBlock", 1};
    PersistentInt BoosterRotate{"boosterRotate", 1};
    PersistentInt BoosterDelete{"boosterDelete", 1};
    PersistentInt FamePoints{"famePoints", 0};
    PersistentInt Money{"money", 0};
    PersistentInt Energy{"energy", 0};
    /// Unix seconds of the last step of energy recovery.
    PersistentInt EnergyRefreshTS{"energyRefreshTS", 0};
    /// The server has no attributes for these three, so they stay on the device.
    PersistentInt GamesStarted{"gamesStarted", 0};
    PersistentInt GamesWins{"gamesWins", 0};
    PersistentInt GamesLose{"gamesLose", 0};
    PersistentBool NoAds{"noAds", false};
    PersistentInt NumPayments{"numPayments", 0};

    /// Lost games do not count.
    int GamesFinished() { return GamesWins.GetValue(); }
    bool CheckFirstSession() { return FamePoints.GetValue() <= 0; }

    /// Settles every value but `NoAds` with the server's.
    void Refresh();

    const std::string& UserName() const { return _userName; }

    /// Stores the name and tells the server. A blank name, and the present one, are ignored.
    void SetUserName(std::string name, bool notify = true);

    /// Counted from 1.
    int AvatarID() const { return _avatarID; }
    void SetAvatarID(int avatarID, bool notify = true);

    /// What `FacebookBlob` holds; none while that is empty or is no profile.
    std::shared_ptr<const Social::SocialUserProfile> FacebookUserProfile();

    /// Shows the built-in avatar at once, and with a social profile its photo when that arrives.
    void LoadAvatar(Handle<Image> image);
    const Sprite& AvatarSprite() const { return _avatarSprite; }

private:
    UserData() = default;

    void Load();
    void ShowAvatar(Sprite sprite, bool isPhoto, const Handle<Image>& image);

    std::string _userName;
    int _avatarID = 0;
    bool _isFBAvatar = false;
    Sprite _avatarSprite;

    std::string _parsedBlob;
    std::shared_ptr<const Social::SocialUserProfile> _facebookUserProfile;
};

}  // namespace App
