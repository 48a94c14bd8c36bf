#pragma once

// The popups of a round against an opponent. The game has no such rounds yet, and never shows them.

#include "app/popups/popup.h"
#include "base/task.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_button.h"

namespace App {

/// Sums up a round. Takes the opponent's avatar (`Sprite`) and the winner's name (`std::string`), and closes by itself
/// when the lobby comes back.
class RoundFinishPopup : public PopupOf<class RoundFinishPopupView> {
public:
    void Init(IPopupView& view, UIPopup& popup, const PopupArgs& args) override;

private:
    void OnLobbyShown();
};

class RoundFinishPopupView : public PopupViewOf<RoundFinishPopup> {
public:
    /// The names of the result's animations.
    static constexpr std::string_view TRIGGER_WIN = "Win";
    static constexpr std::string_view TRIGGER_LOSE = "Lose";
    static constexpr std::string_view TRIGGER_DRAW = "Draw";

    Handle<UIButton> CloseButton;
    Handle<Image> UserAvatarImage;
    Handle<Image> OpponentAvatarImage;
    Handle<Node> PlayerTilesContainer;
    Handle<Node> OpponentTilesContainer;
    Handle<Text> PlayerScoreText;
    Handle<Text> OpponentScoreText;
    Handle<Text> WinnerText;

    void Init(std::shared_ptr<IPopupService> popup, const PopupArgs& args) override;

    /// Counts from 0 to `value`, with a "+" before a gain.
    static Tween TweenScoreText(const Handle<Text>& text, int value);

private:
    static void DestroyAllChildren(const Handle<Node>& container);

    void Start() override;
    Task DelayedPlayWinnerAnimation();
};

/// One player's avatar and score. The popups below take the two in that order, as a `Sprite` and an `int`.
class MatchOutcomeView : public PopupView {
public:
    Handle<UIButton> CloseButton;
    Handle<Image> AvatarImage;
    Handle<Text> Score;

    void Init(std::shared_ptr<IPopupService> popup, const PopupArgs& args) override;
    void SetAvatar(Sprite avatar) const { AvatarImage->SetSprite(std::move(avatar)); }
    void SetScore(int value) const { Score->SetText(std::to_string(value)); }

private:
    void Start() override;
};

/// Shows the player.
class GameWinPopup : public PopupOf<class GameWinPopupView> {};
class GameWinPopupView : public PopupViewOf<GameWinPopup, MatchOutcomeView> {};

/// Shows the opponent.
class GameLosePopup : public PopupOf<class GameLosePopupView> {};
class GameLosePopupView : public PopupViewOf<GameLosePopup, MatchOutcomeView> {};

}  // namespace App
