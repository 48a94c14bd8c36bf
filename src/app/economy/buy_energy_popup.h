/*
 * Declares the energy popup in two halves: a model that holds the services and does the buying,
 * and a view that holds the buttons and texts and asks the model for prices and for what can be
 * afforded.
 */
#pragma once

#include "app/popups/popup.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_button.h"
#include "framework/container/declarations.h"

namespace App {

class AppConfig;
class CityService;
class CurrencyService;
class IPopupFactoryService;

/// Sells energy for money or for a rewarded advertisement, and closes once a round can be afforded.
class BuyEnergyPopup : public PopupOf<class BuyEnergyPopupView> {
public:
    // Used both for the amount paid out and for the label on the button, so the two can't
    // disagree.
    static constexpr int ENERGY_FOR_AD = 1;

    using Inject = Dependencies<AppConfig, IAdService, CurrencyService, IPopupFactoryService, CityService>;
    // The parameters follow the order of the types listed in Inject.
    BuyEnergyPopup(AppConfig& appConfig, IAdService& adService, CurrencyService& currencyService,
                   IPopupFactoryService& popupFactory, CityService& cityService);

    int GetMoneyPrice() const;
    int GetEnergyForMoney() const;
    bool CheckIfMoneyEnough() const;
    bool CheckIfEnergyEnough() const;

    void OnMoneyButtonPressed();
    void OnAdsButtonPressed();

private:
    void AddEnergy(int amount);

    // The services are held by reference and not owned, so they must outlive the popup.
    AppConfig& _appConfig;
    IAdService& _adService;
    CurrencyService& _currencyService;
    IPopupFactoryService& _popupFactory;
    CityService& _cityService;
};

class BuyEnergyPopupView : public PopupViewOf<BuyEnergyPopup> {
public:
    Handle<UIButton> BackButton;
    Handle<UIButton> MoneyButton;
    Handle<UIButton> AdsButton;
    Handle<Text> MoneyPriceText;
    Handle<Text> EnergyForMoneyText;
    Handle<Text> EnergyForAdsText;

private:
    void Start() override;
    void OnMoneyButtonPressed();
};

}  // namespace App
