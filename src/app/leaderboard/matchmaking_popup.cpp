/*
 * Writes avatars and scores into the popup's widgets and leaves a widget alone when there is
 * nothing valid to show.
 */
#include "app/leaderboard/matchmaking_popup.h"

#include "app/player/user_data.h"

namespace App {

void MatchmakingPopupView::SetOpponentAvatars(std::span<const Sprite> avatars) const {
    // The shorter list sets the limit: 5 sprites for 8 images leave the last 3 untouched.
    for (std::size_t i = 0; i < std::min(Avatars.size(), avatars.size()); ++i) {
        if (avatars[i]) Avatars[i]->SetSprite(avatars[i]);
    }
}

void MatchmakingPopupView::SetUserScore(int score) const {
    if (score >= 0) UserScore->SetText(std::to_string(score));
}

void MatchmakingPopupView::SetOpponentScore(int score) const {
    if (score >= 0) OpponentScore->SetText(std::to_string(score));
}

void MatchmakingPopupView::Start() {
    UserData::Instance().LoadAvatar(*UserAvatarImage);
}

}  // namespace App
