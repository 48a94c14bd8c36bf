/*
 * Sells energy for money or for watching an advertisement. Both ways end in AddEnergy, which
 * closes the popup once the balance covers the current city's energy price. The view fills in the
 * prices when it starts, and keeps the money button usable only while the player can pay.
 */
#include "app/economy/buy_energy_popup.h"

#include "app/economy/city_service.h"
#include "app/economy/currency_service.h"
#include "app/economy/rewarded_offer.h"
#include "app/player/app_config.h"
#include "backend/api/tables/dravo_table_cities_item.h"
#include "base/format.h"
#include "services/ads/ad_service.h"

namespace App {

BuyEnergyPopup::BuyEnergyPopup(AppConfig& appConfig, IAdService& adService, CurrencyService& currencyService,
                               IPopupFactoryService& popupFactory, CityService& cityService)
    : _appConfig(appConfig),
      _adService(adService),
      _currencyService(currencyService),
      _popupFactory(popupFactory),
      _cityService(cityService) {}

int BuyEnergyPopup::GetMoneyPrice() const {
    return _appConfig.EnergyBuyPrice();
}

int BuyEnergyPopup::GetEnergyForMoney() const {
    return _appConfig.EnergyBuyCount();
}

bool BuyEnergyPopup::CheckIfMoneyEnough() const {
    return _currencyService.GetUserValue(CurrencyType::MONEY) >= GetMoneyPrice();
}

bool BuyEnergyPopup::CheckIfEnergyEnough() const {
    return _currencyService.GetUserValue(CurrencyType::ENERGY) >= _cityService.GetCityInfo().energyPrice;
}

// The balance isn't checked here; the view's button state stands for that check. Money is taken
// before the energy is added, because adding may close the popup.
void BuyEnergyPopup::OnMoneyButtonPressed() {
    _currencyService.Remove(CurrencyType::MONEY, GetMoneyPrice(), "BuyEnergyPopup");
    AddEnergy(GetEnergyForMoney());
}

void BuyEnergyPopup::OnAdsButtonPressed() {
    // Held strongly, as the reward may come after the popup has closed.
    const Callback<> pay = Callback<>(this, [this] { AddEnergy(ENERGY_FOR_AD); }).Strong();
    RewardedOffer{AdService::ENERGY_REWARD, "BuyEnergyPopup", true, pay}.Show(_adService, _popupFactory);
}

void BuyEnergyPopup::AddEnergy(int amount) {
    _currencyService.Add(CurrencyType::ENERGY, amount, "BuyEnergyPopup");
    // If the energy is still short, the popup stays open for another purchase.
    if (CheckIfEnergyEnough()) Hide();
}

void BuyEnergyPopupView::Start() {
    BuyEnergyPopup& popup = GetService();
    BackButton->PointerDown.Add(this, &BuyEnergyPopupView::HidePopup);
    MoneyButton->PointerDown.Add(this, &BuyEnergyPopupView::OnMoneyButtonPressed);
    // This goes straight to the popup, while the money button passes through the view, which has
    // to refresh that button afterwards.
    AdsButton->PointerDown.Add(&popup, &BuyEnergyPopup::OnAdsButtonPressed);

    MoneyPriceText->SetText(std::to_string(popup.GetMoneyPrice()));
    EnergyForMoneyText->SetText(Format("+{0}", popup.GetEnergyForMoney()));
    EnergyForAdsText->SetText(Format("+{0}", BuyEnergyPopup::ENERGY_FOR_AD));
    MoneyButton->SetInteractable(popup.CheckIfMoneyEnough());
}

void BuyEnergyPopupView::OnMoneyButtonPressed() {
    GetService().OnMoneyButtonPressed();
    // With a price of 100, a balance of 150 pays once and leaves 50, so the button is switched
    // off.
    MoneyButton->SetInteractable(GetService().CheckIfMoneyEnough());
}

}  // namespace App
