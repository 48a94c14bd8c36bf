/*
 * Shows one city at a time and decides whether the player sees a lock, the play button or the
 * offer of energy. The city on view can differ from the service's current city: browsing to a
 * locked one leaves the current city as it was. SetCity draws the city and passes on to
 * SetButtonState, which handles the lock and leaves an open city to ShowPlayOrBuyButton. A change
 * in energy enters this chain at SetButtonState, so the city on view stays.
 */
#include "app/lobby/main_view.h"

#include "app/economy/buy_energy_popup.h"
#include "app/economy/city_service.h"
#include "app/economy/currency_service.h"
#include "app/economy/tables.h"
#include "app/player/user_data.h"
#include "app/popups/popup_factory_service.h"
#include "backend/api/tables/dravo_table_cities_item.h"
#include "services/analytics/analytics_service.h"

namespace App {

void MainView::Init(CityService& cityService, CurrencyService& currencyService, SupplyService& supplyService,
                    AppConfig& appConfig, IPopupFactoryService& popupFactory, AnalyticsService& analyticsService) {
    _cityService = &cityService;
    _currencyService = currencyService;
    _supplyService = &supplyService;
    _appConfig = &appConfig;
    _popupFactory = &popupFactory;
    _analyticsService = &analyticsService;
    // If the component was enabled before its services came, OnEnable returned without
    // subscribing, so it is run again. If it is not running yet, the engine's own call will do
    // this later.
    if (IsRunning()) OnEnable();
}

void MainView::Refresh() {
    // Can be called too early. LobbyService calls again once the tables are loaded.
    if (!_currencyService || !Tables().Loaded()) return;
    SetCity(_cityService->CurrentCity());
    UpdateKeyView();
}

void MainView::UnlockNewCity() {
    // The city is chosen but not yet counted, so this shows it behind its lock.
    Refresh();
    LockObject->SetEnabled(true);
    // With 2 cities unlocked and city 3 current, the Refresh above still finds 2 < 3 and shows the
    // lock. Only now does the count become 3. SetButtonState must not follow, as it would switch
    // the lock object off at once, so the button is chosen directly.
    _cityService->SetCitiesUnlocked(_cityService->CitiesUnlocked() + 1);
    ShowPlayOrBuyButton();
}

void MainView::ShowForTutorial() {
    for (Node* node : {&PrevButton->GetNode(), &NextButton->GetNode(), &*KeyPanel}) node->SetActive(false);
}

void MainView::SetNormalState() {
    for (const auto& button : {PrevButton, NextButton, MetalKey.Button}) button->GetNode().SetActive(true);
    UpdateKeyView();
    PlayButton->SetInteractable(true);
    Refresh();
}

void MainView::Start() {
    PlayButton->PointerDown.Add(this, &MainView::OnPlayButtonPressed);
    BuyEnergyButton->PointerDown.Add(this, &MainView::OnEnergyBuyButtonPressed);
    PrevButton->PointerDown.Add(this, &MainView::OnPrevButtonPressed);
    NextButton->PointerDown.Add(this, &MainView::OnNextButtonPressed);
    MetalKey.Button->PointerDown.Add(this, [this] { OnKeyButtonPressed(false); });
    GoldKey.Button->PointerDown.Add(this, [this] { OnKeyButtonPressed(true); });
}

void MainView::OnEnable() {
    if (!_currencyService) return;
    _currencyService->CurrencyValueChangedCallback.Add(this, &MainView::OnCurrencyValueChanged);
    // Catches up on changes that went unheard while the page was disabled.
    Refresh();
}

void MainView::OnDisable() {
    if (_currencyService)
        _currencyService->CurrencyValueChangedCallback.Remove(this, &MainView::OnCurrencyValueChanged);
}

void MainView::OnPlayButtonPressed() {
    // The price comes from the same call that ShowPlayOrBuyButton compares with the balance, so
    // the button is on offer only when the energy covers it.
    _currencyService->Remove(CurrencyType::ENERGY, _cityService->GetCityInfo().energyPrice, "MainView");
    _cityService->OnPlayButtonPressed();
    _analyticsService->TrackGameStart(UserData::Instance().GamesStarted.Increase(1), _cityService->CurrentCity());
}

void MainView::OnEnergyBuyButtonPressed() {
    // Redraws the page once the popup is gone, so that bought energy can turn the offer into the
    // play button.
    _popupFactory->ShowPopup<BuyEnergyPopup>()->Popup()->HideFinished.Add(this, &MainView::Refresh);
}

void MainView::OnPrevButtonPressed() {
    if (_visibleCity > 1) SetCity(_visibleCity - 1);
}

void MainView::OnNextButtonPressed() {
    if (_visibleCity < CITY_COUNT) SetCity(_visibleCity + 1);
}

void MainView::OnCurrencyValueChanged(CurrencyType type, int, std::optional<Vec2>) {
    if (type == CurrencyType::ENERGY) SetButtonState();
}

void MainView::SetCity(int cityNumber) {
    // Cities count from 1 and sprites from 0. The clamp keeps the sprite index from going below 0
    // or past the last city.
    _visibleCity = std::clamp(cityNumber, 1, CITY_COUNT);
    // Only an unlocked city becomes the current one. With 3 unlocked, moving on to city 4 shows it
    // locked while city 3 stays current.
    if (_cityService->CitiesUnlocked() >= _visibleCity) _cityService->SetCurrentCity(_visibleCity);
    CityName->SetTerm(Format("CITY_NAME_{0}", _visibleCity));
    CityImage->SetSprite(CitySprites.at(_visibleCity - 1));
    SetButtonState();
}

void MainView::SetButtonState() {
    PrevButton->SetInteractable(_visibleCity != 1);
    NextButton->SetInteractable(_visibleCity != CITY_COUNT);

    const bool locked = _cityService->CitiesUnlocked() < _visibleCity;
    LockObject->GetNode().SetActive(locked);
    if (!locked) return ShowPlayOrBuyButton();
    PlayButton->GetNode().SetActive(false);
    // Names the city on view explicitly, because a locked city is not the current one.
    LockText->SetTerm("MENU_CITY_LOCKED_NOTE", _cityService->GetCityInfo(_visibleCity).unlockLevelFame);
}

void MainView::ShowPlayOrBuyButton() {
    const int price = _cityService->GetCityInfo().energyPrice;
    // A balance equal to the price is enough: with a price of 5, an energy of 5 shows the play
    // button and 4 shows the offer. The price is written on whichever of the two is visible.
    const bool affordable = _currencyService->GetUserValue(CurrencyType::ENERGY) >= price;
    PlayButton->GetNode().SetActive(affordable);
    BuyEnergyButton->GetNode().SetActive(!affordable);
    (affordable ? PlayButtonText : BuyEnergyButtonText)->SetText(std::to_string(price));
}

}  // namespace App
