/*
 * Shows what level-ups bring and, when the close button is pressed, flies the icons to the top bar
 * before hiding. It pays nothing itself: `FameCurrency` does so once hiding has finished.
 */
#include "app/economy/fame_up_popup.h"

#include "base/clock.h"
#include "base/numbers.h"
#include "framework/events/event_dispatcher.h"
#include "gameplay/game_events.h"

namespace App {

void FameUpPopup::Init(IPopupView& view, UIPopup& popup, const PopupArgs& args) {
    BasePopup::Init(view, popup, args);
    // Arguments go by position, so their order and types must match the `ShowPopup` call in
    // `FameCurrency`.
    AddLevel(args.Get<int>(0), args.Get<int>(1), args.Get<int>(2), args.Get<int>(3));
    GetView()->SetGravityPoints(args.Get<GravityPoints>(4));
}

// Sums the rewards while the popup stays open, so 100 money followed by 150 shows 250; the level
// is simply replaced.
void FameUpPopup::AddLevel(int goldKeys, int money, int energy, int fameLevel) {
    const FameUpPopupView& view = *GetView();
    view.GoldKey.Set(_goldKeys = SaturatingAdd(_goldKeys, goldKeys));
    view.Money.Set(_money = SaturatingAdd(_money, money));
    view.Energy.Set(_energy = SaturatingAdd(_energy, energy));
    view.FameLevelText->SetText(std::to_string(fameLevel));
}

void FameUpPopupView::Reward::Set(int value) const {
    Holder->SetActive(value > 0);
    Amount->SetText(std::to_string(value));
}

void FameUpPopupView::Start() {
    CloseButton->PointerDown.Add(this, &FameUpPopupView::ShowAnim);
}

Task FameUpPopupView::ShowAnim() {
    // Hidden first, so that a second press can't start the animation again.
    CloseButton->GetNode().SetActive(false);
    TweenCurrencyIcon(*Money.Icon, _currenciesGravityPos.Money);
    TweenCurrencyIcon(*Energy.Icon, _currenciesGravityPos.Energy);
    // Covers the icons' 0.5 s move and 0.1 s shrink; change these together.
    co_await Delay(600ms);
    // The building-complete popup leaves the end of the round to this one.
    EventDispatcher::Dispatch(GameFinishedEvent{});
    HidePopup();
}

void FameUpPopupView::TweenCurrencyIcon(Node& icon, Vec2 endPos) {
    Sequence(icon)
        .Append(Tweens::Move(icon, endPos, 0.5f).SetEase(Ease::InOutCubic))
        .Append(Tweens::Scale(icon, 0, 0.1f));
}

}  // namespace App
