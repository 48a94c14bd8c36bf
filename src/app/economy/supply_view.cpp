/*
 * Runs the depot page, turning presses into box openings and service state into texts and buttons.
 * Init supplies the services, and the callback of AppConfig then fills in the prices. While the
 * page is enabled, signals from the key and booster services refresh it, so a purchase changes the
 * service and the display follows. The metal box shows a key button, a free button or a countdown,
 * chosen in UpdateMetalButtons from the key count and the stamp of the last wait.
 */
#include "app/economy/supply_view.h"

#include "app/economy/countdown.h"
#include "app/economy/currency_service.h"
#include "app/economy/rewarded_offer.h"
#include "app/economy/supply_service.h"
#include "app/lobby/menu_switcher_view.h"
#include "app/player/app_config.h"
#include "base/format.h"
#include "gameplay/boosters/booster_service.h"
#include "gameplay/boosters/booster_view.h"
#include "platform/storage/preferences.h"
#include "services/ads/ad_service.h"

namespace App {

void SupplyView::Init(SupplyService& supplyService, CurrencyService& currencyService, BoosterService& boosterService,
                      AppConfig& appConfig, IAdService& adService, IPopupFactoryService& popupFactory) {
    _supplyService = supplyService;
    _currencyService = &currencyService;
    _boosterService = boosterService;
    _appConfig = &appConfig;
    _adService = &adService;
    _popupFactory = &popupFactory;
    // Registered after the services are set, because the callback uses them.
    appConfig.AddOnInitializedCallback({this, &SupplyView::OnAppConfigInitialized});
    MoneyWidget->Button->PointerDown.Add(this, &SupplyView::OpenShop);
    MenuSwitcher->OnBtnMenuSwitched.Add(this, &SupplyView::OnBtnMenuSwitched);
    // An OnEnable that came before Init returned early, so its work is done now.
    if (IsRunning()) OnEnable();
}

void SupplyView::ShowSupplyView() {
    MoneyWidget->NoAnimationWhenEnabled = true;
    SupplyTop->Show();
}

void SupplyView::HideSupplyView() {
    SupplyTop->Hide();
}

void SupplyView::AnimateBoostersIncrease(int blockCount, int rotationCount, int deleteCount) {
    const std::array counts{blockCount, rotationCount, deleteCount};
    // The counts are in BoosterType order, which is also the order of Boosters. This is only the
    // flight of the icons; SupplyService credits the boosters afterwards.
    for (std::size_t kind = 0; kind < counts.size(); ++kind) {
        if (counts[kind] <= 0) continue;
        Node& icon = Boosters[kind].FlyingIcon.Instantiate(GetNode()).GetNode();
        Boosters[kind].View->GetNode().GetComponent<CurrencyWidget>()->AddValue(counts[kind], &icon);
    }
}

void SupplyView::Start() {
    // The handlers capture isGold by value, as the loop variable is gone by the time a button is
    // pressed.
    for (const bool isGold : {false, true}) {
        const Offer& offer = isGold ? Gold : Metal;
        offer.InfoButton->PointerDown.Add(this, [=, this] { OnInfoButtonPressed(isGold); });
        offer.MoneyButton->PointerDown.Add(this, [=, this] { OnMoneyButtonPressed(isGold); });
        offer.KeyButton->PointerDown.Add(this, [=, this] { OnKeyButtonPressed(isGold); });
    }
    FreeButton->PointerDown.Add(this, &SupplyView::OnFreeButtonPressed);
}

void SupplyView::OnEnable() {
    if (!_supplyService) return;
    UpdateKeyView();
    UpdateBoosterView();
    _supplyService->OnKeyCountChanged.Add(this, &SupplyView::UpdateKeyView);
    _boosterService->OnBoosterCountChanged.Add(this, &SupplyView::UpdateBoosterView);
}

void SupplyView::OnDisable() {
    _timerRoutine.Stop();
    // The page can be disabled before Init, while these handles are still empty.
    if (_supplyService) _supplyService->OnKeyCountChanged.Remove(this, &SupplyView::UpdateKeyView);
    if (_boosterService) _boosterService->OnBoosterCountChanged.Remove(this, &SupplyView::UpdateBoosterView);
}

void SupplyView::OnAppConfigInitialized() {
    MoneyWidget->Init(*_currencyService);
    Metal.MoneyText->SetText(std::to_string(_appConfig->KeyMetalPrice()));
    Gold.MoneyText->SetText(std::to_string(_appConfig->KeyGoldPrice()));
    // Brings up the metal buttons, which UpdateMetalButtons leaves alone until the configuration
    // is there.
    UpdateKeyView();
}

void SupplyView::UpdateKeyView() {
    Metal.KeyText->SetText(Format("{0}/{1}", _supplyService->MetalKey(), 1));
    Gold.KeyText->SetText(Format("{0}/{1}", _supplyService->GoldKey(), 1));
    // Without a key the gold button stays in place but is not interactable, whereas the metal one
    // gives way to the free button or the countdown.
    Gold.KeyButton->SetInteractable(_supplyService->GoldKey() != 0);
    UpdateMetalButtons();
}

// Leaves exactly one of the three metal buttons active: the key button if there is a key, else the
// free button if the wait is over, else the countdown.
void SupplyView::UpdateMetalButtons() {
    if (!_appConfig->Initialized()) return;
    const bool hasKey = _supplyService->MetalKey() != 0;
    const bool waiting = !hasKey && !CheckIfFreeAvailable();
    Metal.KeyButton->GetNode().SetActive(hasKey);
    FreeButton->GetNode().SetActive(!hasKey && !waiting);
    TimerButtonObject->SetActive(waiting);
    // This runs at each key change, so an earlier countdown is stopped before another may start.
    _timerRoutine.Stop();
    // No countdown starts on a page that is not running; OnEnable comes through here again.
    if (waiting && IsRunning()) StartTimer();
}

void SupplyView::UpdateBoosterView() {
    for (const BoosterType type : BOOSTER_TYPES) {
        const int count = _boosterService->GetBoosterCount(type);
        BoosterView& counter = *Boosters[static_cast<int>(type)].View;
        counter.UiButton->SetInteractable(count != 0);
        counter.SetCountText(count);
    }
}

// The end of the wait counts as available: with a timeout of 300, 299 seconds are too few and 300
// are enough.
bool SupplyView::CheckIfFreeAvailable() const {
    return TimeSince(_supplyService->MetalAdTimeOutRefreshTs()) >=
           std::chrono::seconds(_appConfig->KeyMetalAdTimeout());
}

void SupplyView::StartTimer() {
    _timerRoutine.Start({.Since = _supplyService->MetalAdTimeOutRefreshTs(),
                         .Period = [this] { return _appConfig->KeyMetalAdTimeout(); },
                         .Tick = {this, &SupplyView::ShowTimeLeft},
                         .Ended = {this, &SupplyView::OnTimerEnded}});
}

void SupplyView::ShowTimeLeft(std::chrono::seconds left) {
    // Whole minutes, then the seconds left over: 125 seconds give 2 and 5, shown as 02:05 after a
    // space.
    const std::string time = Format(" {0:02}:{1:02}", left / 1min % 60, left.count() % 60);
    TimerText->SetTerm("MENU_SUPPLY_DEPOT_FREE_TIMER", time);
}

void SupplyView::OnTimerEnded() {
    if (_supplyService->MetalKey() != 0) return;
    // Must precede the new stamp: the old one still counts as expired, so the free button appears.
    // With the new stamp the countdown would show instead.
    UpdateMetalButtons();
    // The wait begins again at once: whoever leaves the page without taking the box finds the countdown on return.
    _supplyService->SetMetalAdTimeOutRefreshTs(NowStamp());
}

void SupplyView::OnInfoButtonPressed(bool isGoldBox) {
    UIView& bubble = *(isGoldBox ? Gold : Metal).Bubble;
    // Read before HideBubbles, which closes both. A second press on the same button thus closes
    // its bubble, and a press on the other swaps them.
    const bool wasOpen = bubble.IsShowing() || bubble.IsVisible();
    HideBubbles();
    if (!wasOpen) bubble.Show();
}

void SupplyView::HideBubbles() {
    Metal.Bubble->Hide();
    Gold.Bubble->Hide();
}

void SupplyView::OnBtnMenuSwitched(int page) {
    if (page != MenuSwitcherView::SUPPLY_TAB) HideBubbles();
}

void SupplyView::OnMoneyButtonPressed(bool isGold) {
    // Checked before anything is charged, so a press while a box is opening costs nothing.
    if (_supplyService->IsOpeningBox()) return;
    const int price = isGold ? _appConfig->KeyGoldPrice() : _appConfig->KeyMetalPrice();
    // Having exactly the price is enough: at a price of 100, 100 buys the box and 99 leads to the
    // shop.
    if (_currencyService->GetUserValue(CurrencyType::MONEY) < price) return OpenShop();
    // The price and the boosters that it buys reach the disk together.
    const PreferencesBatch together;
    _currencyService->Remove(CurrencyType::MONEY, price, "SupplyView");
    _supplyService->ShowOpenBoxPopup(isGold, "money");
}

void SupplyView::OnKeyButtonPressed(bool isGold) {
    if (_supplyService->IsOpeningBox()) return;
    // The spent key and the boosters owed for it are saved together, so neither is on the disk
    // without the other.
    const PreferencesBatch together;
    _supplyService->AddKey(isGold, -1);
    _supplyService->ShowOpenBoxPopup(isGold, "key");
}

void SupplyView::OnFreeButtonPressed() {
    const RewardedOffer offer{AdService::METAL_KEY_REWARD, "SupplyView", true, {this, &SupplyView::OnFreeBoxEarned}};
    // The next wait begins once the advertisement has started, whether or not it earns the box. If
    // none was ready, the stamp stays as it was.
    if (offer.Show(*_adService, *_popupFactory)) _supplyService->SetMetalAdTimeOutRefreshTs(NowStamp());
}

void SupplyView::OnFreeBoxEarned() {
    _supplyService->ShowOpenBoxPopup(false, "ad");
    // Setting the stamp raises no signal, so the buttons are refreshed here to replace the free
    // button with the countdown.
    UpdateKeyView();
}

void SupplyView::OpenShop() {
    MenuSwitcher->SwitchMenuTab(MenuSwitcherView::SHOP_TAB);
}

// Covers the shop button and both money buttons; the key and free buttons are left as they are.
void SupplyView::SetSpendingEnabled(bool enabled) {
    for (const auto& button : {MoneyWidget->Button, Metal.MoneyButton, Gold.MoneyButton})
        button->SetInteractable(enabled);
}

}  // namespace App
