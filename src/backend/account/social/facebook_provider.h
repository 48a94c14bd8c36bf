#pragma once

#include <string>
#include <string_view>

#include "backend/account/social/social_provider.h"

namespace Velmor {
struct SocialResult;
}

namespace Velmor::Social {

/// The provider over `ISocialSdk`.
class FacebookProvider : public SocialProvider {
public:
    /// The provider made last; one is made if there is none.
    static FacebookProvider& Instance();

    FacebookProvider();

    /// Initialises the SDK, signs in if need be and fetches the profile. A later call replaces both callbacks.
    ///
    /// Neither runs when the profile request fails, or when the player was signed in and the provider is initialised
    /// already: the profile is then only refreshed.
    void Init(Callback<> callback, Callback<> failCallback = {}) override;

    /// A profile from the network's reply.
    ProfilePtr PrepareProfile(std::string_view json) const;
    ProfilePtr PrepareProfile(const DravoObject& reply) const;

    /// The address by which the application was opened at the last sign-in, without its query.
    const std::string& AppLinkUrl() const { return _appLinkUrl; }

    static inline Signal<> InstanceInitializationComplete;

private:
    void OnSdkInitialized();
    void OnLogin(const SocialResult& result);
    void OnAppLink(const SocialResult& result);
    void RequestProfile(bool justSignedIn);
    void OnProfile(const SocialResult& result, bool justSignedIn);

    struct Pending {
        Callback<> Done;
        Callback<> Failed;
    };

    Pending _pending;
    std::string _appLinkUrl;
};

}  // namespace Velmor::Social
