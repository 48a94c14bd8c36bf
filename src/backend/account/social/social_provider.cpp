/*
 * Keeps the profiles that all providers share, by network code and id.
 */
#include "backend/account/social/social_provider.h"

#include <map>

namespace Velmor::Social {
namespace {

std::map<std::string, ProfilePtr> cachedProfiles;

}  // namespace

ProfilePtr SocialProvider::FindCachedProfile(const std::string& combinedId) {
    const auto found = cachedProfiles.find(combinedId);
    return found == cachedProfiles.end() ? nullptr : found->second;
}

void SocialProvider::AddProfileToCache(const ProfilePtr& profile) {
    // A missing first name counts as empty.
    if (profile->Id().empty() || profile->FirstName.value_or("").empty()) return;
    // A later profile replaces the earlier one, whose holders keep their copy alive.
    cachedProfiles[profile->CombinedUserID()] = profile;
}

}  // namespace Velmor::Social
