/*
 * Shows the metal and gold key cards and carries a collected key into the supply. UpdateKeyView
 * sets both cards from the supply service's state. A press starts the flight in AnimateKeyReceive,
 * and ReceiveKey books the key when it lands, then refreshes the cards. While the metal key is
 * waiting, a countdown rewrites the time left and comes back to UpdateMetalButton at its end.
 */
#include "app/economy/countdown.h"
#include "app/economy/fame_currency.h"
#include "app/economy/supply_service.h"
#include "app/lobby/main_view.h"
#include "app/lobby/menu_switcher_view.h"
#include "app/player/app_config.h"
#include "base/format.h"
#include "base/numbers.h"
#include "platform/storage/preferences.h"

namespace App {
namespace {

constexpr Vec2 ABOVE_TAB{0, 150};

}  // namespace

void MainView::KeyCard::SetReady(bool ready) const {
    IconClaim->SetActive(ready);
    IconWaiting->SetActive(!ready);
    Button->SetInteractable(ready);
}

void MainView::AddGoldKeyReceive(int goldKeyCount) {
    // A count of 0 leaves the stored number alone but still refreshes the page.
    if (goldKeyCount != 0)
        _supplyService->SetGoldKeyReceived(SaturatingAdd(_supplyService->GoldKeyReceived(), goldKeyCount));
    Refresh();
}

void MainView::ShowMetalKey() {
    KeyPanel->SetActive(true);
    GoldKey.Button->GetNode().SetActive(false);
    // Must come before UpdateMetalButton, which compares this time with the wait to decide whether
    // the key is ready.
    _supplyService->SetMetalKeyRefreshTs(0);
    UpdateMetalButton();
}

void MainView::UpdateKeyView() {
    // A missing setting reads as 0, and a wait of 0 seconds would show the metal key as ready.
    if (!_appConfig->Initialized()) return;
    UpdateGoldButton();
    UpdateMetalButton();
}

void MainView::UpdateGoldButton() {
    const bool waiting = _supplyService->GoldKeyReceived() > 0;
    // With no key waiting, the card stays in view as long as a later fame level still grants one,
    // and its text names that level.
    GoldKey.Button->GetNode().SetActive(waiting || FameCurrency::IsNextFameLevelWithGoldKeyRewardWExist());
    GoldKey.SetReady(waiting);
    GoldKey.WaitingText->SetTerm("MENU_KEY_LOCKED_NOTE", FameCurrency::GetNextFameLevelWithGoldKeyReward());
}

void MainView::UpdateMetalButton() {
    // This runs on each refresh as well as at the countdown's end, so a countdown from an earlier
    // call is stopped first; a ready key leaves none running.
    _timerRoutine.Stop();
    const bool ready = CheckIfFreeAvailable();
    MetalKey.SetReady(ready);
    if (ready) return;
    _timerRoutine.Start({.Since = _supplyService->MetalKeyRefreshTs(),
                         .Period = [this] { return _appConfig->KeyMetalDuration(); },
                         .Tick = {this, &MainView::ShowMetalTimeLeft},
                         .Ended = {this, &MainView::UpdateMetalButton}});
}

bool MainView::CheckIfFreeAvailable() const {
    return TimeSince(_supplyService->MetalKeyRefreshTs()) >= std::chrono::seconds(_appConfig->KeyMetalDuration());
}

void MainView::ShowMetalTimeLeft(std::chrono::seconds left) {
    using namespace std::chrono_literals;
    // 3725 seconds give 01:02:05. Hours are taken modulo 24, so the text suits waits shorter than
    // a day.
    MetalKey.WaitingText->SetText(Format("{0:02}:{1:02}:{2:02}", left / 1h % 24, left / 1min % 60, left.count() % 60));
}

void MainView::OnKeyButtonPressed(bool isGold) {
    AnimateKeyReceive(isGold);
    // The metal key is taken at the press and received in ReceiveKey. Gold keys need no such step,
    // as their count stays stored until they land.
    if (!isGold) _supplyService->TakeFreeMetalKey();
}

void MainView::AnimateKeyReceive(bool isGold) {
    // Both buttons are locked so that no second flight can start during this one; UpdateKeyView,
    // called from ReceiveKey, unlocks those that are ready.
    MetalKey.Button->SetInteractable(false);
    GoldKey.Button->SetInteractable(false);

    const KeyCard& card = isGold ? GoldKey : MetalKey;
    Node& key = card.FlyingKey.Instantiate().GetNode();
    key.SetPosition(card.Button->GetNode().Position());
    const Vec2 tab = MenuSwitcher->GetTabRect(MenuSwitcherView::SUPPLY_TAB).Position();
    // Two legs of 0.85 s: the key grows to 3 times its size on its way to its parent's origin,
    // then shrinks to 1 while flying to 150 units above the supply tab. ReceiveKey comes before
    // the flying node is destroyed.
    Sequence(key)
        .Append(Tweens::LocalMove(key, {}, KEY_ANIM_DURATION).SetEase(Ease::OutCubic))
        .Join(Tweens::Scale(key, KEY_SCALE_COEF, KEY_ANIM_DURATION).SetEase(Ease::OutCubic))
        .Append(Tweens::Move(key, tab + ABOVE_TAB, KEY_ANIM_DURATION).SetEase(Ease::InCubic))
        .Join(Tweens::Scale(key, 1, KEY_ANIM_DURATION).SetEase(Ease::InCubic))
        .AppendCallback({this, [this, isGold] { ReceiveKey(isGold); }})
        .AppendCallback({&key, &Node::Destroy});
}

void MainView::ReceiveKey(bool isGold) {
    if (isGold) {
        // The keys wait until they have landed, so nothing is owed for them; they only move, and in one save.
        const PreferencesBatch together;
        // The count must be read here before the next line clears it.
        _supplyService->AddKey(true, _supplyService->GoldKeyReceived());
        _supplyService->SetGoldKeyReceived(0);
    } else {
        _supplyService->ReceiveFreeMetalKey();
    }
    UpdateKeyView();
}

}  // namespace App
