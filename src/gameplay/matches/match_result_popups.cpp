/*
 * Fills and closes the popups that show how a round ended. The round summary starts with blank
 * scores and empty tile containers, takes the opponent's avatar and the winner's name from its
 * arguments, and hides when the lobby appears. The single-player outcome view needs just an avatar
 * and a score. In both views Start connects the close button.
 */
#include "gameplay/matches/match_result_popups.h"

#include "app/player/app_events.h"
#include "app/player/user_data.h"
#include "base/clock.h"
#include "engine/scene/node.h"
#include "framework/events/event_dispatcher.h"
#include "services/locale/locale_manager.h"

namespace App {

void RoundFinishPopup::Init(IPopupView& view, UIPopup& popup, const PopupArgs& args) {
    BasePopup::Init(view, popup, args);
    EventDispatcher::AddListener<LobbyShownEvent>(this, &RoundFinishPopup::OnLobbyShown);
}

// The listener is removed after the first lobby event, so one Init answers to one return to the
// lobby.
void RoundFinishPopup::OnLobbyShown() {
    Hide();
    EventDispatcher::RemoveListener<LobbyShownEvent>(this, &RoundFinishPopup::OnLobbyShown);
}

void RoundFinishPopupView::Init(std::shared_ptr<IPopupService> popup, const PopupArgs& args) {
    PopupView::Init(std::move(popup), args);
    // A template may leave out any of these, and the summary shows what it has.
    if (OpponentAvatarImage) OpponentAvatarImage->SetSprite(args.Get<Sprite>(0));
    // Passing empty text clears whatever score the template holds.
    for (const Handle<Text>& score : {PlayerScoreText, OpponentScoreText}) {
        if (score) score->SetText({});
    }
    if (WinnerText) WinnerText->SetText(LocaleManager::FormatString("POPUP_ROUND_WIN_TITLE", args.Get<std::string>(1)));
    DestroyAllChildren(PlayerTilesContainer);
    DestroyAllChildren(OpponentTilesContainer);
    GetService().Popup()->ShowFinished.Add(this, &RoundFinishPopupView::DelayedPlayWinnerAnimation);
}

// A missing text gives an empty tween. The handle is captured by value, so the callback keeps its
// own copy after this returns. A value of 12 ends as "+12", while 0 and -3 are shown as "0" and
// "-3", the minus coming from the number itself.
Tween RoundFinishPopupView::TweenScoreText(const Handle<Text>& text, int value) {
    if (!text) return {};
    return Tweens::Count(*text, 0, value, 0.5f,
                         [text](int shown) { text->SetText(Format("{0}{1}", shown > 0 ? "+" : "", shown)); });
}

// Goes from the last child to the first and leaves the container itself in place. A container that
// the template lacks is skipped.
void RoundFinishPopupView::DestroyAllChildren(const Handle<Node>& container) {
    if (!container) return;
    const auto& children = container->Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) (*child)->Destroy();
}

void RoundFinishPopupView::Start() {
    CloseButton->PointerDown.Add(this, &RoundFinishPopupView::HidePopup);
    if (UserAvatarImage) UserData::Instance().LoadAvatar(*UserAvatarImage);
}

Task RoundFinishPopupView::DelayedPlayWinnerAnimation() {
    // The result has no animation to play after this yet.
    co_await ScaledDelay(1s);
}

// The argument order is fixed: the avatar at 0 and the score at 1.
void MatchOutcomeView::Init(std::shared_ptr<IPopupService> popup, const PopupArgs& args) {
    PopupView::Init(std::move(popup), args);
    SetAvatar(args.Get<Sprite>(0));
    SetScore(args.Get<int>(1));
}

void MatchOutcomeView::Start() {
    CloseButton->PointerDown.Add(this, &MatchOutcomeView::HidePopup);
}

}  // namespace App
