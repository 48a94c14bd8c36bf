#pragma once

#include <array>

#include "framework/container/declarations.h"
#include "gameplay/round/game_over_view.h"

namespace App {

class BuildingLogicView;
class CurrencyService;
class CurrencyUi;
class ExpUi;
class GameService;
class SkillService;
class StockView;

/// The screen of a round: the top bar, the building, the stock, the game-over screens and the fireworks.
class GameView : public Component, public IRegistrable {
public:
    /// From here down the clock is shown in `LowTimeColor`.
    static constexpr float LOW_TIME = 11;

    Handle<Node> Fireworks;
    Handle<UIButton> OptionsButton;
    Handle<UIButton> HelpButton;
    Handle<UIView> GameTopView;
    Handle<StockView> Stock;
    Handle<SpaceOutView> SpaceOut;
    Handle<TimeOutView> TimeOut;
    Handle<GameExitView> GameExit;
    Handle<BuildingLogicView> Building;
    Handle<CurrencyUi> MoneyWidget;
    Handle<ExpUi> ExpWidget;
    Handle<Text> TimerText;
    Color TimerColor;
    Color LowTimeColor;
    /// For a second top bar, which a scene may leave out.
    Handle<CurrencyUi> MoneySupplyWidget;
    Handle<UIButton> OptionsSupplyButton;

    void Init(GameService& gameService, IPopupFactoryService& popupFactory, IAdService& adService,
              CurrencyService& currencyService, SkillService& skillService, AppConfig& appConfig);

    bool IsVisible() const { return _isVisible; }
    void Show(bool instantly);
    void Hide(bool instantly);

    void SetTimerText(float seconds);

    void ShowTimeOutView() { TimeOut->Show(); }
    void ShowSpaceOutView() { SpaceOut->Show(); }
    void ShowGameExitView() { GameExit->Show(); }
    void HideTimeOutView() { TimeOut->Hide(); }
    void HideSpaceOutView() { SpaceOut->Hide(); }
    void HideGameExitView() { GameExit->Hide(); }
    void HideGameTopView() { GameTopView->Hide(); }

    /// Clears away the stock and the game-over screens.
    void ShowBuilding();
    void ShowCompleteBuilding();
    void HideCompleteBuilding();

private:
    void Awake() override;
    void OnAppConfigInitialized();
    void OnOptionsButtonPressed();
    void OnHelpButtonPressed();
    void OnMoneyWidgetPressed();
    void OnBuyBoosterShown();
    void OnBuyBoosterHidden();
    std::array<GameOverView*, 3> Screens() const { return {SpaceOut.Get(), TimeOut.Get(), GameExit.Get()}; }

    bool _isVisible = false;
    Handle<GameService> _gameService;
    Handle<AppConfig> _appConfig;
    Handle<CurrencyService> _currencyService;
    IAdService* _adService = nullptr;
    IPopupFactoryService* _popupFactory = nullptr;
};

}  // namespace App
