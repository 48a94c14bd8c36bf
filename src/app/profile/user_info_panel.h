#pragma once

#include "app/player/app.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_button.h"

namespace App {

class IPopupFactoryService;
class LeaderboardService;

/// Shows the player's name, avatar and leaderboard score, and opens the profile.
class UserInfoPanel : public Component {
public:
    Handle<Text> NameText;
    /// May be left out.
    Handle<Text> ScoreText;
    Handle<Node> AvatarContainer;
    Handle<Image> AvatarImage;
    Handle<UIButton> Button;

    void Construct(IPopupFactoryService& popupFactory) { _popupFactory = &popupFactory; }

    /// Not injected, since no container has that service. Without it the panel shows no score.
    void SetLeaderboardService(LeaderboardService& leaderboardService);

private:
    void Start() override;
    void OnEnable() override;
    void RefreshName();
    void RefreshAvatar();
    void RefreshScore();
    void OnButtonPressed();

    IPopupFactoryService* _popupFactory = nullptr;
    Handle<LeaderboardService> _leaderboardService;
};

}  // namespace App
