#pragma once

#include "app/player/app.h"
#include "base/task.h"
#include "framework/container/declarations.h"
#include "gameplay/game_types.h"

namespace App {

class AnalyticsService;
class BoosterService;
class BuildingLogicService;
class CurrencyService;
class DebugService;
class FigureView;
class LobbyService;
class MenuSwitcherView;
class StockView;
class SupplyService;
class TutorialView;
struct FigureEndDragEvent;

/// A new player's first round: a nearly finished building, and a script that leads through a drop, the three boosters
/// and two more drops. Each step unlocks just the control that it needs. Quitting halfway starts it afresh next time.
class TutorialService : public Object, public IDisposable {
public:
    using Inject = Dependencies<AnalyticsService, LobbyService, BuildingLogicService, CurrencyService, SupplyService,
                                BoosterService, DebugService, IAdService>;
    TutorialService(AnalyticsService& analyticsService, LobbyService& lobbyService,
                    BuildingLogicService& buildingLogicService, CurrencyService& currencyService,
                    SupplyService& supplyService, BoosterService& boosterService, DebugService& debugService,
                    IAdService& adService);

    void Construct(TutorialView& tutorialView, StockView& stockView, MenuSwitcherView& menuSwitcherView);
    void Dispose() override;

    /// Whether it is due or running.
    static bool IsTutorial();

private:
    void CheckIfTutorialMustShown();
    void StartTutorial();

    void OnDrop(const FigureEndDragEvent& event);
    void OnFigureRotated();
    Task DoNextDropStepAsync(Handle<FigureView> dropped);
    Task DoNextStepAsync();
    void CountStep();
    Task BeginRoundStep();
    void BeginLobbyStep();
    void OnBtnMenuSwitched();
    void SetBoosterEnabled(BoosterType type, bool enabled) const;

    void OnGameFinished();
    void SetNormalStateInGameplay();
    void EndTutorial();
    Task RefreshAdState();

    Handle<TutorialView> _tutorialView;
    Handle<StockView> _stockView;
    Handle<MenuSwitcherView> _menuSwitcherView;
    AnalyticsService& _analyticsService;
    LobbyService& _lobbyService;
    BuildingLogicService& _buildingLogicService;
    CurrencyService& _currencyService;
    SupplyService& _supplyService;
    BoosterService& _boosterService;
    DebugService& _debugService;
    IAdService& _adService;
    int _step = 0;
};

}  // namespace App
