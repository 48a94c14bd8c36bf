/*
 * Runs the start of the application and then moves the player between lobby and round. The
 * constructor starts InitApp, which waits until the tables are loaded and Construct has supplied
 * the view, asks for the policy if needed, and then announces that the application is ready. From
 * then on two events drive the screens: a play request hides the lobby and shows the game, and a
 * finished game brings the lobby back. Until Construct has run, the methods that pass a call on to
 * the view do nothing.
 */
#include "app/lobby/lobby_service.h"

#include "app/economy/city_service.h"
#include "app/economy/currency_service.h"
#include "app/economy/on_play_button_pressed_event.h"
#include "app/economy/supply_view.h"
#include "app/economy/tables.h"
#include "app/lobby/lobby_view.h"
#include "app/options/options_popup.h"
#include "app/player/app_config.h"
#include "app/player/app_events.h"
#include "app/popups/popup_factory_service.h"
#include "app/profile/policy_popup.h"
#include "base/clock.h"
#include "framework/events/event_dispatcher.h"
#include "gameplay/game_events.h"
#include "gameplay/round/game_service.h"
#include "services/ads/iad_service.h"
#include "services/analytics/analytics_service.h"
#include "services/consent/policy_service.h"

namespace App {

LobbyService::LobbyService(AnalyticsService& analyticsService, GameService& gameService, IAdService& adService,
                           IPopupFactoryService& popupFactory, CurrencyService& currencyService,
                           CityService& cityService, SupplyService& supplyService, BoosterService& boosterService,
                           AppConfig& appConfig, DebugService&, PolicyService& policyService)
    : _analyticsService(analyticsService),
      _gameService(gameService),
      _adService(adService),
      _popupFactory(popupFactory),
      _currencyService(currencyService),
      _cityService(cityService),
      _supplyService(supplyService),
      _boosterService(boosterService),
      _appConfig(appConfig),
      _policyService(policyService) {
    InitApp();
    EventDispatcher::AddListener<GameFinishedEvent>(this, &LobbyService::OnGameFinished);
    EventDispatcher::AddListener<OnPlayButtonPressedEvent>(this, &LobbyService::OnPlayRequested);
}

void LobbyService::Construct(LobbyView& lobbyView, SupplyView& supplyView) {
    // This is what InitApp waits for. The view's Init below has to follow, since the main page
    // draws nothing without its services.
    _lobbyView = lobbyView;
    lobbyView.Init(_analyticsService, *this, _currencyService, _cityService, _supplyService, _appConfig, _popupFactory);
    supplyView.Init(_supplyService, _currencyService, _boosterService, _appConfig, _adService, _popupFactory);
}

void LobbyService::Dispose() {
    // Mirrors the two registrations in the constructor. A listener added there has to be removed
    // here, or events would still reach a disposed service.
    EventDispatcher::RemoveListener<GameFinishedEvent>(this, &LobbyService::OnGameFinished);
    EventDispatcher::RemoveListener<OnPlayButtonPressedEvent>(this, &LobbyService::OnPlayRequested);
}

bool LobbyService::IsVisible() const {
    return _lobbyView && _lobbyView->IsVisible();
}

void LobbyService::ShowView(bool instantly) {
    if (!_lobbyView) return;
    _lobbyView->Show(instantly);
    // Sent only if there was a view to show. The view itself sends this event for its first
    // appearance, in Start.
    EventDispatcher::Dispatch(LobbyShownEvent{});
}

void LobbyService::HideView(bool instantly) {
    if (_lobbyView) _lobbyView->Hide(instantly);
}

void LobbyService::ShowTopView(bool instantly) {
    if (_lobbyView) _lobbyView->ShowTopView(instantly);
}

void LobbyService::ShowOptionsPopup() {
    OptionsPopup::Toggle(_popupFactory);
}

void LobbyService::OnPlayButtonPressed(bool instantly) {
    // Only changes the screens. The energy for a round is taken by MainView when its play button
    // is pressed.
    HideView(instantly);
    _gameService.ShowView(instantly);
}

void LobbyService::ShowForTutorial() {
    if (!_lobbyView) return;
    _lobbyView->ShowForTutorial();
    EventDispatcher::Dispatch(LobbyShownEvent{});
}

void LobbyService::DisablePlayButton() {
    if (_lobbyView) _lobbyView->DisablePlayButton();
}

void LobbyService::SetNormalState() {
    if (_lobbyView) _lobbyView->SetNormalState();
}

void LobbyService::ShowMetalKey() {
    if (_lobbyView) _lobbyView->ShowMetalKey();
}

Task LobbyService::InitApp() {
    // The view comes after the constructor, so this always waits, and by then every service of the scene is there.
    while (!Tables().Loaded() || !_lobbyView) co_await Delay(100ms);
    // On later runs the approval is already there, and the start goes straight on without popup or
    // starting money.
    if (!_policyService.PolicyApproved()) co_await AskForPolicy();

    // The view may have appeared before the tables were loaded, in which case its main page
    // skipped the drawing. This makes up for it.
    _lobbyView->Refresh();
    _adService.Banner()->Show();
    // Comes after the approval, so on a first run neither the banner nor whatever listens for this
    // event starts before the player has agreed.
    EventDispatcher::Dispatch(AppReadyEvent{});
    Log::Info("AppReadyEvent invoked");
}

Task LobbyService::AskForPolicy() {
    _popupFactory.ShowPopup<PolicyPopup>();
    while (!_policyService.PolicyApproved()) co_await Delay(500ms);
    _analyticsService.TrackEvent("First Session - Policy popup hidden");
    // Reached only in a run that began without approval. The balance check keeps a player who
    // already has money from getting the starting sum on top.
    if (_currencyService.GetUserValue(CurrencyType::MONEY) == 0) {
        _currencyService.Add(CurrencyType::MONEY, _appConfig.StartMoney(), "startMoney");
    }
}

}  // namespace App
