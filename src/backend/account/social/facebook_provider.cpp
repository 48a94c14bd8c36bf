/*
 * Signs the player in through the social SDK and turns the reply into a profile. `Init` leads to
 * `OnSdkInitialized`, which asks for the profile at once if the player is logged in and otherwise
 * goes through `OnLogin` first. `OnProfile` ends the run by storing the profile and announcing it.
 * The steps are joined by SDK callbacks, and `_pending` holds the caller's callbacks between them.
 */
#include "backend/account/social/facebook_provider.h"

#include "backend/client/debug_logger.h"
#include "base/text.h"
#include "platform/sdk/sdk.h"
#include "platform/sdk/social_sdk.h"

namespace Velmor::Social {
namespace {

Handle<FacebookProvider> instance;

ISocialSdk& Network() {
    return Sdk<ISocialSdk>::Get();
}

std::string PictureAddress(const std::string& id, int side) {
    return Format("{0}{1}/picture/?width={2}&height={2}", Network().ApiAddress(), id, side);
}

}  // namespace

FacebookProvider& FacebookProvider::Instance() {
    static std::unique_ptr<FacebookProvider> own;
    // The constructor sets `instance`, so it can be dereferenced below. `own` only keeps the
    // provider alive.
    if (!instance) own = std::make_unique<FacebookProvider>();
    return *instance;
}

FacebookProvider::FacebookProvider() : SocialProvider(SocialNetworkType::FACEBOOK) {
    instance = this;
}

void FacebookProvider::Init(Callback<> callback, Callback<> failCallback) {
    // Stored before the SDK is asked, because an initialised SDK makes the next step run within
    // this call.
    _pending = {std::move(callback), std::move(failCallback)};
    if (Network().IsInitialized()) return OnSdkInitialized();
    Network().Init({this, &FacebookProvider::OnSdkInitialized});
}

void FacebookProvider::OnSdkInitialized() {
    const bool loggedIn = Network().IsLoggedIn();
    DebugLogger::Log("[FacebookProvider] SDK initialization completed. Logged in: {0}", BoolText(loggedIn));
    if (loggedIn) return RequestProfile(false);
    Network().LogIn({"gaming_profile"}, {this, &FacebookProvider::OnLogin});
}

void FacebookProvider::OnLogin(const SocialResult& result) {
    if (Network().IsLoggedIn() && result.Error.empty()) {
        if (Network().CurrentAccessToken()) RequestProfile(true);
        Network().RequestLaunchLink({this, &FacebookProvider::OnAppLink});
        return;
    }

    DebugLogger::Log("[FacebookProvider] Login failed. Error: {0}", result.Error);
    // `_pending` is emptied before the callback runs, so a callback that calls `Init` again does
    // not lose its new pair.
    std::exchange(_pending, {}).Failed();
    InitializationFailed.Raise();
}

void FacebookProvider::OnAppLink(const SocialResult& result) {
    if (result.Text.empty()) return;
    const std::size_t query = result.Text.find('?');
    // Without a '?' the position is `npos` and the whole text is kept. "start?x=1" becomes
    // "start", while a text that begins with '?' stays whole instead of becoming empty.
    _appLinkUrl = query == 0 ? result.Text : result.Text.substr(0, query);
}

void FacebookProvider::RequestProfile(bool justSignedIn) {
    Network().RequestJson(
        "me", {{"fields", "id,first_name,last_name,picture"}},
        {this, [this, justSignedIn](const SocialResult& result) { OnProfile(result, justSignedIn); }});
}

void FacebookProvider::OnProfile(const SocialResult& result, bool justSignedIn) {
    if (!result.Error.empty()) return DebugLogger::Log("[FacebookProvider] response error: {0}", result.Error);

    _playerProfile = PrepareProfile(result.Text);
    // A refresh stops here with the new profile already stored. A fresh sign-in goes on and raises
    // the signals again.
    if (_initialized && !justSignedIn) return;

    _initialized = true;
    std::exchange(_pending, {}).Done();
    InitializationComplete.Raise();
    InstanceInitializationComplete.Raise();
}

ProfilePtr FacebookProvider::PrepareProfile(std::string_view json) const {
    return PrepareProfile(OrEmpty(DravoObject::FromJSONString(json)));
}

ProfilePtr FacebookProvider::PrepareProfile(const DravoObject& reply) const {
    const std::string id = reply.SafeGetString("uid", reply.SafeGetString("id"));
    const auto profile = std::make_shared<FacebookUserProfile>(id, NetworkType());
    profile->FirstName = reply.SafeGetString("first_name");
    profile->LastName = reply.SafeGetString("last_name");

    const DravoObject& picture = OrEmpty(OrEmpty(reply["picture"].AsObject())["data"].AsObject());
    const std::string url = picture.SafeGetString("url");
    // An address in the reply serves for both sizes. Without one, addresses for sides of 50 and
    // 100 are built from the id.
    profile->PhotoSmallURL = url.empty() ? PictureAddress(id, 50) : url;
    profile->PhotoMediumURL = url.empty() ? PictureAddress(id, 100) : url;

    AddProfileToCache(profile);
    DebugLogger::Log("[FacebookProvider] PrepareProfile {0}", profile->ToJSONString(true));
    return profile;
}

}  // namespace Velmor::Social
