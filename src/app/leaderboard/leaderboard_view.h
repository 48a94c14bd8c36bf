#pragma once

#include <array>

#include "app/player/app.h"
#include "engine/scene/template.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_view.h"

namespace App {

class LeaderboardItemData;
class LeaderboardService;
struct UserDataNameUpdatedEvent;

/// One row of the list, used again for other rows. It follows the profile while it shows the player.
class LeaderboardItemView : public Component {
public:
    struct Colors {
        Color NameText;
        Color ScoreText;
        Color PanelBackground;
        Color PanelPlace;
    };

    Handle<Node> UserPanel;
    Handle<Node> DelimiterPanel;
    Handle<Text> DelimiterText;
    Handle<Text> PlaceText;
    Handle<Text> NameText;
    Handle<Text> ScoreText;
    Handle<Image> AvatarImage;
    Handle<Graphic> PanelBackgroundImage;
    Handle<Graphic> PlaceBackgroundImage;
    Handle<Graphic> ScoreBackgroundImage;
    /// Last season's three places, then the current season's other players, then the player.
    std::array<Colors, 5> Palette;

    void SetData(const LeaderboardItemData& data);

private:
    void ShowPlayer(const LeaderboardItemData& data);
    void OnUserNameUpdated(const UserDataNameUpdatedEvent& event);
    void OnUserAvatarUpdated();
};

/// The leaderboard's list, with buttons that jump to the player and back to the top.
class LeaderboardView : public Component {
public:
    Handle<UIView> View;
    Handle<RecyclingList> Scroller;
    Template<LeaderboardItemView> ItemPrefab;
    float CellSize = 0;
    Handle<UIButton> MeButton;
    Handle<UIButton> LeadersButton;

    void Construct(LeaderboardService& leaderboardService);

    void Show(bool instantly) { View->Show(instantly); }
    void Hide(bool instantly) { View->Hide(instantly); }

    /// Reloads the list and goes to its top.
    void Refresh();

private:
    void Awake() override;
    void OnMeButtonPressed();
    void OnLeadersButtonPressed();
    void OnScrollerScrolled();

    Handle<LeaderboardService> _leaderboardService;
};

}  // namespace App
