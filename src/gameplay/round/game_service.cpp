/*
 * Runs the game screen for the rest of the application and measures how long a round is really
 * played. Construct connects the scene's views with the services and must come before ShowView has
 * a screen to show. From then on Update adds to GameTime, gated by flags that the focus and popup
 * callbacks maintain. GameFinishedEvent closes the cycle by hiding the screen and asking for an
 * interstitial.
 */
#include "gameplay/round/game_service.h"

#include "app/popups/popup_factory_service.h"
#include "base/clock.h"
#include "engine/application.h"
#include "gameplay/game_events.h"
#include "gameplay/round/game_view.h"
#include "gameplay/stock/stock_view.h"
#include "gameplay/tutorial/tutorial_popup.h"
#include "gameplay/tutorial/tutorial_view.h"
#include "services/ads/iad_service.h"
#include "services/notifications/notifications_service.h"

namespace App {

GameService::GameService(AppConfig& appConfig, IAdService& adService, NotificationsService& notificationsService,
                         IPopupFactoryService& popupFactory, CurrencyService& currencyService,
                         SkillService& skillService, AnalyticsService& analyticsService, BoosterService& boosterService,
                         CityService& cityService)
    : _appConfig(appConfig),
      _adService(adService),
      _notificationsService(notificationsService),
      _popupFactory(popupFactory),
      _currencyService(currencyService),
      _skillService(skillService),
      _analyticsService(analyticsService),
      _boosterService(boosterService),
      _cityService(cityService) {
    // The window got the focus before this scene was loaded, and will not say so again.
    _isAppFocused = Application::IsFocused();
    Application::FocusChanged.Add(this, &GameService::OnAppFocusChanged);
    UIPopup::Animating.Add(this, &GameService::OnUiPopupAction);
    EventDispatcher::AddListener<GameFinishedEvent>(this, &GameService::OnGameFinished);
}

void GameService::Construct(GameView& gameView, StockView& stockView, TutorialView& tutorialView) {
    _gameView = gameView;
    // The view gets this service too, because its help button comes back through
    // ShowTutorialPopup.
    gameView.Init(*this, _popupFactory, _adService, _currencyService, _skillService, _appConfig);
    stockView.Init(
        {_analyticsService, _appConfig, _adService, _popupFactory, _currencyService, _boosterService, _cityService},
        tutorialView.FigureInfoDatabaseInTutorial);
}

void GameService::Update() {
    // Scaled time is added, so at half speed two real seconds count as one.
    if (IsVisible() && _isAppFocused && !_isAnyPopupOpened) GameTime += ToSeconds(Clock::ScaledDelta());
}

bool GameService::IsVisible() const {
    return _gameView && _gameView->IsVisible();
}

void GameService::ShowView(bool instantly) {
    if (_gameView) {
        _gameView->Show(instantly);
        // The counter is static and outlives the screen, so each show starts it again from 0.
        GameTime = 0;
    }
    _notificationsService.RefreshNotifications();
}

void GameService::HideView(bool instantly) {
    if (_gameView) _gameView->Hide(instantly);
}

void GameService::ShowTutorialPopup() {
    _popupFactory.ShowPopup<TutorialPopup>();
}

void GameService::OnGameFinished() {
    // GameView clears its visible flag at once, even when the hiding is animated, so GameTime
    // stands still before the interstitial is asked for.
    HideView(false);
    _adService.Interstitial()->Show("GameService");
}

void GameService::OnUiPopupAction(UIPopup&, UIPopup::Action) {
    // The whole list is examined, as one popup may be closing while another opens: one hiding and
    // one not still counts as open. An empty list gives false, because all_of holds for no
    // elements.
    _isAnyPopupOpened = !std::ranges::all_of(UIPopup::VisiblePopups(), &UIPopup::IsHiding);
}

}  // namespace App
