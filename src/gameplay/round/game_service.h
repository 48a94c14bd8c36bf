#pragma once

#include "app/player/app.h"
#include "engine/ui/ui_view.h"
#include "framework/container/declarations.h"
#include "services/ads/iad_service.h"

namespace App {

class AnalyticsService;
class AppConfig;
class BoosterService;
class CityService;
class CurrencyService;
class GameView;
class IPopupFactoryService;
class NotificationsService;
class SkillService;
class StockView;
class TutorialView;

/// Shows and hides the game screen, counts a round's playing time, and offers an interstitial after each round.
class GameService : public Object, public IContainerUpdateListener {
public:
    /// Seconds of this round in which the screen was shown, the application had the focus and no popup was open.
    static inline float GameTime = 0;

    using Inject = Dependencies<AppConfig, IAdService, NotificationsService, IPopupFactoryService, CurrencyService,
                                SkillService, AnalyticsService, BoosterService, CityService>;
    GameService(AppConfig& appConfig, IAdService& adService, NotificationsService& notificationsService,
                IPopupFactoryService& popupFactory, CurrencyService& currencyService, SkillService& skillService,
                AnalyticsService& analyticsService, BoosterService& boosterService, CityService& cityService);

    void Construct(GameView& gameView, StockView& stockView, TutorialView& tutorialView);
    void Update() override;

    bool IsVisible() const;
    void ShowView(bool instantly);
    void HideView(bool instantly);
    void ShowTutorialPopup();

private:
    void OnGameFinished();
    void OnAppFocusChanged(bool state) { _isAppFocused = state; }
    void OnUiPopupAction(UIPopup& popup, UIPopup::Action action);

    AppConfig& _appConfig;
    IAdService& _adService;
    NotificationsService& _notificationsService;
    IPopupFactoryService& _popupFactory;
    CurrencyService& _currencyService;
    SkillService& _skillService;
    AnalyticsService& _analyticsService;
    BoosterService& _boosterService;
    CityService& _cityService;
    Handle<GameView> _gameView;

    bool _isAppFocused = false;
    bool _isAnyPopupOpened = false;
};

}  // namespace App
