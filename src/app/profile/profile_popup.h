#pragma once

#include "app/popups/popup.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_button.h"

namespace App {

class AppConfig;

/// Lets the player type a name and pick an avatar, or take both from the social network.
class ProfilePopup : public PopupOf<class ProfilePopupView> {};

class ProfilePopupView : public PopupViewOf<ProfilePopup> {
public:
    Handle<TextField> NameInputField;
    Handle<UIButton> FacebookButton;
    Handle<UIButton> CloseButton;
    /// In the order of the avatars' ids, from 1.
    std::vector<Handle<UIToggle>> Avatars;
    Handle<Node> AvatarsGroup;
    Handle<Node> FacebookAvatar;
    Handle<Image> FacebookAvatarImage;

    void Construct(AppConfig& appConfig, IAdService& adService);
    void Init(std::shared_ptr<IPopupService> popup, const PopupArgs& args) override;

private:
    static bool IsFBLoggedIn();

    void OnEnable() override;
    void OnShowStarted();
    void OnShowFinished();
    void OnAvatarToggleValueChanged(bool on);
    void OnFacebookButtonPressed();
    void OnFacebookInitialized();
    void AllowAdOnReturn(bool allowed);

    AppConfig* _appConfig = nullptr;
    IAdService* _adService = nullptr;
};

}  // namespace App
