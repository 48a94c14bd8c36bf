#pragma once

#include <memory>
#include <string>

#include "backend/account/social/social_user_profile.h"
#include "base/signal.h"

namespace Velmor::Social {

using ProfilePtr = std::shared_ptr<const SocialUserProfile>;

/// Signs the player in to one social network and fetches the player's profile. Main thread only.
class SocialProvider : public Object {
public:
    explicit SocialProvider(std::string networkType) : _networkType(std::move(networkType)) {}

    /// A profile that any provider has met, by its combined id.
    static ProfilePtr FindCachedProfile(const std::string& combinedId);

    virtual void Init(Callback<> callback, Callback<> failCallback = {}) = 0;

    /// True from the first time the profile arrived.
    bool Initialized() const { return _initialized; }
    const std::string& NetworkType() const { return _networkType; }
    /// None until then.
    const ProfilePtr& PlayerProfile() const { return _playerProfile; }

    Signal<> InitializationComplete;
    Signal<> InitializationFailed;

protected:
    /// Only a profile with an id and a first name is worth keeping.
    static void AddProfileToCache(const ProfilePtr& profile);

    bool _initialized = false;
    ProfilePtr _playerProfile;

private:
    std::string _networkType;
};

}  // namespace Velmor::Social
