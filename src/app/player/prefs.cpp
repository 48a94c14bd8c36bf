/*
 * Tests the policy first, so without approval this never creates the profile.
 */
#include "app/player/prefs.h"

#include "app/player/user_data.h"

namespace App {

bool Prefs::CheckAdsAllowed() {
    return IsPolicyApproved() && !UserData::Instance().NoAds.GetValue();
}

}  // namespace App
