/*
 * Mirrors the player's name, avatar and score, and opens the profile popup on a press. The events
 * tell just when to refresh; the Refresh methods fetch the current values themselves. Construct
 * must have supplied the popup factory before the button is pressed.
 */
#include "app/profile/user_info_panel.h"

#include "app/leaderboard/leaderboard_service.h"
#include "app/player/app_events.h"
#include "app/player/user_data.h"
#include "app/popups/popup_factory_service.h"
#include "app/profile/profile_popup.h"
#include "base/numbers.h"
#include "engine/scene/node.h"
#include "framework/events/event_dispatcher.h"

namespace App {

// Nothing is redrawn here: the score appears at Start or with the next record event, so set the
// service before Start to show it at once.
void UserInfoPanel::SetLeaderboardService(LeaderboardService& leaderboardService) {
    _leaderboardService = leaderboardService;
}

void UserInfoPanel::Start() {
    EventDispatcher::AddListener<UserDataNameUpdatedEvent>(this, &UserInfoPanel::RefreshName);
    EventDispatcher::AddListener<UserDataAvatarIdUpdatedEvent>(this, &UserInfoPanel::RefreshAvatar);
    EventDispatcher::AddListener<UserLeaderboardRecordUpdatedEvent>(this, &UserInfoPanel::RefreshScore);
    Button->PointerDown.Add(this, &UserInfoPanel::OnButtonPressed);
    // The events report later changes, so the first values are fetched by hand.
    RefreshName();
    RefreshAvatar();
    RefreshScore();
}

void UserInfoPanel::OnEnable() {
    AvatarContainer->SetActive(true);
}

void UserInfoPanel::RefreshName() {
    NameText->SetText(UserData::Instance().UserName());
}

void UserInfoPanel::RefreshAvatar() {
    UserData::Instance().LoadAvatar(*AvatarImage);
}

void UserInfoPanel::RefreshScore() {
    // Without a text, a service or the player's own entry, the score text stays as it was.
    if (!ScoreText || !_leaderboardService || !_leaderboardService->UserLeaderboardData()) return;
    // The fraction is cut off before the conversion, so 99.9 shows as 99 and not as 100.
    ScoreText->SetText(
        std::to_string(RoundToInt(std::trunc(_leaderboardService->UserLeaderboardData()->Record.score))));
}

void UserInfoPanel::OnButtonPressed() {
    _popupFactory->ShowPopup<ProfilePopup>();
}

}  // namespace App
