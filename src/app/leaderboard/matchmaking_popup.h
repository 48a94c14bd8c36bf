#pragma once

#include "app/popups/popup.h"
#include "engine/ui/text.h"

namespace App {

/// Faces the player with an opponent, over a row of candidates. The game does not show it yet.
class MatchmakingPopup : public PopupOf<class MatchmakingPopupView> {};

class MatchmakingPopupView : public PopupViewOf<MatchmakingPopup> {
public:
    Handle<Text> UserName;
    Handle<Text> UserScore;
    Handle<Text> OpponentName;
    Handle<Text> OpponentScore;
    Handle<Image> UserAvatarImage;
    Handle<Image> OpponentAvatarImage;
    std::vector<Handle<Image>> Avatars;

    int OpponentAmount() const { return static_cast<int>(Avatars.size()); }
    int CurrentOpponentIndex() const { return 7; }

    /// An image with no sprite of its own among these keeps what it shows.
    void SetOpponentAvatars(std::span<const Sprite> avatars) const;

    /// A negative score changes nothing.
    void SetUserScore(int score) const;
    void SetOpponentScore(int score) const;
    void SetUserName(std::string name) const { UserName->SetText(std::move(name)); }
    void SetOpponentName(std::string name) const { OpponentName->SetText(std::move(name)); }

private:
    void Start() override;
};

}  // namespace App
