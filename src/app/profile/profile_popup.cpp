/*
 * Fills the profile popup from the user data, writes name and avatar choices back, and switches to
 * the network's name and picture after a login. The wiring follows the popup's phases: Init
 * subscribes to the show events, the start of showing wires the name and the login button, and its
 * end wires the avatars and the close button. OnFacebookInitialized is reached from OnEnable when
 * a login already exists, or as the callback of the login button.
 */
#include "app/profile/profile_popup.h"

#include "app/player/app_config.h"
#include "app/player/user_data.h"
#include "backend/account/social/facebook_provider.h"
#include "base/log.h"
#include "engine/scene/node.h"
#include "platform/sdk/sdk.h"
#include "platform/sdk/social_sdk.h"
#include "services/ads/iad_service.h"

namespace App {

using Social::FacebookProvider;

void ProfilePopupView::Construct(AppConfig& appConfig, IAdService& adService) {
    _appConfig = &appConfig;
    _adService = &adService;
}

void ProfilePopupView::Init(std::shared_ptr<IPopupService> popup, const PopupArgs& args) {
    PopupView::Init(std::move(popup), args);
    // The pointer was moved into the base call, so the popup is reached through GetService from
    // here on.
    GetService().Popup()->ShowStarted.Add(this, &ProfilePopupView::OnShowStarted);
    GetService().Popup()->ShowFinished.Add(this, &ProfilePopupView::OnShowFinished);
}

bool ProfilePopupView::IsFBLoggedIn() {
    const ISocialSdk& sdk = Sdk<ISocialSdk>::Get();
    // Being logged in without an access token does not count as a login.
    return sdk.IsLoggedIn() && sdk.CurrentAccessToken();
}

void ProfilePopupView::OnEnable() {
    if (IsFBLoggedIn()) OnFacebookInitialized();
}

void ProfilePopupView::OnShowStarted() {
    NameInputField->SetText(UserData::Instance().UserName());
    // Subscribed after the stored name is filled in, so on a first showing that text cannot come
    // back as the player's edit.
    NameInputField->Changed.Add([](const std::string& name) { UserData::Instance().SetUserName(name, true); });
    FacebookButton->GetNode().SetActive(!IsFBLoggedIn());
    FacebookButton->PointerDown.Add(this, &ProfilePopupView::OnFacebookButtonPressed);
}

void ProfilePopupView::OnShowFinished() {
    // Ids count from 1 and indices from 0: a stored id of 3 switches on Avatars[2] and switches
    // the others off.
    for (int i = 0; i < std::ssize(Avatars); ++i) Avatars[i]->SetIsOn(UserData::Instance().AvatarID() == i + 1);
    // A separate loop, so no toggle has its handler added before all of them show the stored
    // choice.
    for (const auto& avatar : Avatars) avatar->Changed.Add(this, &ProfilePopupView::OnAvatarToggleValueChanged);
    CloseButton->PointerDown.Add(this, &ProfilePopupView::HidePopup);
}

void ProfilePopupView::OnAvatarToggleValueChanged(bool on) {
    // A toggle going off carries no choice, so nothing is saved for it.
    if (!on) return;
    Log::Info("OnAvatarToggleSelected");
    // The event tells the new state but not which toggle sent it, so the list is searched. If the
    // third one is on, the distance from the start is 2 and the saved id is 3.
    const auto chosen = std::ranges::find_if(Avatars, [](const auto& avatar) { return avatar->IsOn(); });
    UserData::Instance().SetAvatarID(static_cast<int>(chosen - Avatars.begin()) + 1, true);
}

void ProfilePopupView::OnFacebookButtonPressed() {
    // Held back before the login begins; OnFacebookInitialized allows it again.
    AllowAdOnReturn(false);
    FacebookProvider::Instance().Init({this, &ProfilePopupView::OnFacebookInitialized});
}

// Stores a fetched profile in the user data before the picture and the name are read back from
// there, so both entry points end in the same look. The avatar choice is hidden and the name field
// locked, as the network now supplies both.
void ProfilePopupView::OnFacebookInitialized() {
    UserData& user = UserData::Instance();
    // Signed in from an earlier run, the provider may not have fetched the profile yet; the stored one then stays.
    if (const auto profile = FacebookProvider::Instance().PlayerProfile())
        user.FacebookBlob.SetValue(profile->ToJSONString(true));

    FacebookButton->GetNode().SetActive(false);
    AvatarsGroup->SetActive(false);
    user.LoadAvatar(*FacebookAvatarImage);
    if (const auto profile = user.FacebookUserProfile()) NameInputField->SetText(profile->Name());
    NameInputField->SetEnabled(false);
    FacebookAvatar->SetActive(true);
    AllowAdOnReturn(true);
}

// Where the configuration has this advertisement switched off, the trigger is left untouched in
// both directions.
void ProfilePopupView::AllowAdOnReturn(bool allowed) {
    // Coming back from the network's login screen is no moment for an advertisement.
    if (_appConfig->GetAdOnAppUnpauseConditionEnabled()) _adService->Interstitial()->SetTriggerOnAppUnpaused(allowed);
}

}  // namespace App
