#pragma once

#include "app/player/app.h"
#include "base/task.h"
#include "framework/container/declarations.h"

namespace App {

class AnalyticsService;
class AppConfig;
class BoosterService;
class CityService;
class CurrencyService;
class DebugService;
class GameService;
class IPopupFactoryService;
class LobbyView;
class SupplyService;
class SupplyView;

/// Brings the application to life, with the privacy policy and the starting money on a first run, and then changes
/// between the lobby and the round.
class LobbyService : public Object, public IDisposable {
public:
    using Inject = Dependencies<AnalyticsService, GameService, IAdService, IPopupFactoryService, CurrencyService,
                                CityService, SupplyService, BoosterService, AppConfig, DebugService, PolicyService>;
    LobbyService(AnalyticsService& analyticsService, GameService& gameService, IAdService& adService,
                 IPopupFactoryService& popupFactory, CurrencyService& currencyService, CityService& cityService,
                 SupplyService& supplyService, BoosterService& boosterService, AppConfig& appConfig,
                 DebugService& debugService, PolicyService& policyService);

    void Construct(LobbyView& lobbyView, SupplyView& supplyView);
    void Dispose() override;

    bool IsVisible() const;
    void ShowView(bool instantly);
    void HideView(bool instantly);
    void ShowTopView(bool instantly);

    /// Opens the options, or closes them if they are open.
    void ShowOptionsPopup();

    /// Changes to the game screen.
    void OnPlayButtonPressed(bool instantly);

    // For the tutorial.
    void ShowForTutorial();
    void DisablePlayButton();
    void SetNormalState();
    void ShowMetalKey();

private:
    Task InitApp();
    Task AskForPolicy();
    void OnGameFinished() { ShowView(false); }
    void OnPlayRequested() { OnPlayButtonPressed(false); }

    Handle<LobbyView> _lobbyView;
    AnalyticsService& _analyticsService;
    GameService& _gameService;
    IAdService& _adService;
    IPopupFactoryService& _popupFactory;
    CurrencyService& _currencyService;
    CityService& _cityService;
    SupplyService& _supplyService;
    BoosterService& _boosterService;
    AppConfig& _appConfig;
    PolicyService& _policyService;
};

}  // namespace App
