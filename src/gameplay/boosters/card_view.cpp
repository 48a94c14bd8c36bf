/*
 * Turns a press on a card into boosters. `OnButtonPressed` hands it to the subclass: the money
 * card charges the player at once, and the advertisement card waits for a successful result and
 * for the advertisement to close. Both end in `IncreaseBoosterCount`, which adds the boosters,
 * asks for one to be used and then tracks the purchase. `Init` must run before a press, because
 * the handlers read the stored services.
 */
#include "gameplay/boosters/card_view.h"

#include "app/economy/city_service.h"
#include "app/economy/currency_service.h"
#include "app/player/user_data.h"
#include "app/popups/no_ads_available_popup.h"
#include "app/popups/popup_factory_service.h"
#include "base/text.h"
#include "framework/scheduler/routine_controller.h"
#include "gameplay/boosters/booster_service.h"
#include "services/ads/ad_events.h"
#include "services/ads/ad_service.h"
#include "services/analytics/analytics_service.h"

namespace App {

void CardView::Init(const StockServices& services, BoosterType type, int value, int price) {
    _services.emplace(services);
    _boosterType = type;
    _value = value;
    UiButton->PointerDown.Add(this, &CardView::OnButtonPressed);
    if (ValueText) ValueText->SetText(std::to_string(value));
    // A price of 0 leaves the text alone; the advertisement card passes 0.
    if (PriceText && price != 0) PriceText->SetText(std::to_string(price));
}

void CardView::SetAvailable(bool available) {
    Disabled->SetActive(!available);
    UiButton->SetInteractable(available);
}

void CardView::IncreaseBoosterCount(const std::string& buyMethod) {
    _services->Boosters.IncreaseBooster(_boosterType, _value, true);
    _services->Analytics.TrackBoosterBuy(UserData::Instance().GamesStarted.GetValue(), _services->Cities.CurrentCity(),
                                         ToLower(NameOf(_boosterType)), buyMethod);
}

void CardView::OnButtonPressed() {
    // An advertisement that is about to open is a choice made. A panel that is hiding takes no presses at all.
    if (!_services->Ads.Rewarded()->IsBeingShown()) OnPressed();
}

void MoneyCardView::Init(const StockServices& services, BoosterType type, int moneyValue, int price) {
    CardView::Init(services, type, moneyValue, price);
    _price = price;
    // An enable before `Init` finds no services and skips the check, so it is made here, once
    // `_price` is set.
    OnEnable();
}

void MoneyCardView::OnEnable() {
    // Equality is enough: a balance of 100 meets a price of 100.
    if (_services) SetAvailable(_services->Currencies.GetUserValue(CurrencyType::MONEY) >= _price);
}

void MoneyCardView::OnPressed() {
    _services->Currencies.Remove(CurrencyType::MONEY, _price, "MoneyCard");
    IncreaseBoosterCount("money");
}

std::string_view AdsCardView::GetReward(BoosterType type) {
    switch (type) {
        case BoosterType::BLOCK: return AdService::BLOCK_BOOSTER_REWARD;
        case BoosterType::ROTATION: return AdService::ROTATION_BOOSTER_REWARD;
        case BoosterType::DELETE: return AdService::DELETE_BOOSTER_REWARD;
    }
    return {};
}

void AdsCardView::OnPressed() {
    if (_services->Ads.Rewarded()->Show(GetReward(_boosterType), "AdsCardView")) {
        EventDispatcher::AddListener<RewardedAdResultEvent>(this, &AdsCardView::OnRewardedAdResult);
    } else {
        _services->Popups.ShowPopup<NoAdsAvailablePopup>();
    }
}

void AdsCardView::OnRewardedAdResult(const RewardedAdResultEvent& event) {
    if (!event.Success || event.Reward != GetReward(_boosterType)) return;
    EventDispatcher::RemoveListener<RewardedAdResultEvent>(this, &AdsCardView::OnRewardedAdResult);
    RoutineController::StartRoutine(AdClosedWaitRoutine());
}

Routine AdsCardView::AdClosedWaitRoutine() {
    while (_services->Ads.Rewarded()->IsBeingShown()) co_await NextFrame();
    // Granted after the wait, because one booster is to be used at once and `IncreaseBooster` asks
    // only now whether the round is still running. If it is not, the boosters are just added to
    // the count.
    IncreaseBoosterCount("ad");
}

}  // namespace App
