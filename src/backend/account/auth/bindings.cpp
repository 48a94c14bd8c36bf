/*
 * Gives the social network's current access token as the binding's password, or an empty string
 * without a login or token.
 */
#include "backend/account/auth/bindings.h"

#include "platform/sdk/sdk.h"
#include "platform/sdk/social_sdk.h"

namespace Velmor::Dravo {

std::string FacebookBinding::GetAuthPassword() const {
    const ISocialSdk& sdk = Sdk<ISocialSdk>::Get();
    return sdk.IsLoggedIn() ? sdk.CurrentAccessToken().value_or(SocialAccessToken()).Text : "";
}

}  // namespace Velmor::Dravo
