#pragma once

#include "app/player/app.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_button.h"

namespace App {

class IPopupFactoryService;

/// Shows the player's name and avatar, and opens the profile.
class UserInfoPanel : public Component {
public:
    Handle<Text> NameText;
    Handle<Node> AvatarContainer;
    Handle<Image> AvatarImage;
    Handle<UIButton> Button;

    void Construct(IPopupFactoryService& popupFactory) { _popupFactory = &popupFactory; }

private:
    void Start() override;
    void OnEnable() override;
    void RefreshName();
    void RefreshAvatar();
    void OnButtonPressed();

    IPopupFactoryService* _popupFactory = nullptr;
};

}  // namespace App
