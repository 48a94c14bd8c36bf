#pragma once

#include <memory>
#include <optional>
#include <span>

#include "app/player/app.h"
#include "framework/container/declarations.h"
#include "framework/scheduler/routine_task.h"
#include "gameplay/building/floor.h"
#include "gameplay/game_events.h"
#include "services/ads/iad_service.h"

namespace Velmor::Dravo::Api {
struct DravoTableCitiesItem;
}  // namespace Velmor::Dravo::Api

namespace App {

class AnalyticsService;
class AppConfig;
class BuildingLogicView;
class CurrencyService;
class DebugService;
class FigureView;
class GameView;
class IPopupFactoryService;
class SkillService;
class StockView;
struct OnPlayButtonPressedEvent;

/// Runs a round: the board and its rules, the clock, the pay, and the ways in which a round ends or goes on.
///
/// Figures go into the playable window: the lowest unfinished floor and the two above it, but none above the target.
class BuildingLogicService : public Object, public IDisposable {
public:
    using City = Dravo::Api::DravoTableCitiesItem;

    static constexpr int FLOOR_HEIGHT_IN_CELLS = Floor::ROWS;
    static constexpr int FLOOR_WIDTH_IN_CELLS = Floor::COLUMNS;
    static constexpr int MAX_VISIBLE_FLOOR_COUNT = 3;

    /// A cell that the tutorial's next drop must cover.
    std::optional<Vec2> PointForFigure;

    using Inject = Dependencies<AnalyticsService, IPopupFactoryService, AppConfig, CurrencyService, SkillService,
                                DebugService, IAdService>;
    BuildingLogicService(AnalyticsService& analyticsService, IPopupFactoryService& popupFactory, AppConfig& appConfig,
                         CurrencyService& currencyService, SkillService& skillService, DebugService& debugService,
                         IAdService& adService);
    ~BuildingLogicService() override;

    void Construct(BuildingLogicView& buildingLogicView, GameView& gameView, StockView& stockView);
    void Dispose() override;

    // --- The round

    /// In seconds.
    float TimeRemaining() const { return _timeRemaining; }
    void AddTime(float time) { _timeRemaining += time; }

    GameOverCause Cause() const { return _gameOverCause; }

    /// Whether the building-complete popup has been shown.
    bool IsGameFinished() const { return _isGameFinished; }

    /// The first cause counts, except that a complete building overrides any other and any overrides `REWARDED_TIME`.
    void FinishGame(GameOverCause gameOverCause);

    void ClearStock();

    // --- The board

    /// The lowest unfinished floor, and the target.
    int CurMinFloor() const { return _curMinFloor; }
    int FloorCount() const;
    bool CheckIfBuildingFinish() const { return FloorCount() < _curMinFloor; }

    /// None above the floors that exist. The point must not lie beside or below the building.
    Cell* GetCell(Vec2 point) const;

    /// A floor that does not exist yet is empty.
    bool CheckIfFloorEmpty(int floorNumber) const;

    /// The window's highest floor with a block. It is 1 when the window has none, however high the window is.
    int GetLastNotEmptyFloor() const;

    /// Lowers the target, and destroys the floors above it.
    void DecreaseFloorCount(int count);

    /// In the building's world: all floors, and the one under the window.
    Rect GetBuildingBounds() const;
    Rect GetCurMinFloorBounds() const;

    // --- Placement

    /// The cells that are lit under the dragged figure, in the order of its points.
    const std::vector<Handle<Cell>>& FigureShadow() const { return _figureShadow; }
    void ResetPrevCellsState();

    bool IsInsideGrid(Vec2 point) const;

    /// Every cell inside the window, none on a block and at least one on scaffolding.
    bool CheckIfFigureCanSet(const Cell& anchor, const FigureView& figure) const;

    /// Whether no figure of the stock fits as it is turned now.
    bool CheckIfSpaceOut() const;

    /// Grows scaffolding on the window's bottom row and above every block.
    void SetArmature();

    // --- Boosters

    /// Locks the stock and lights what the booster can be applied to.
    void ActivateBoosterState(BoosterType type);

    /// Ends that state. The booster is used up unless the caller has unmarked it.
    void DeactivateBoosterState(BoosterType type);

    // --- The tutorial

    /// Starts a round with no clock, on a building that is finished but for a few holes.
    void SetTutorialState(const City& cityInfo);
    void SetNormalState();

    /// Whether the shadow is correct and covers `PointForFigure`, if that is set.
    bool IsDropAccepted() const;

    /// Leaves `cell` the only one that the block booster can be applied to.
    void SetSelectStateWithout(const Cell* cell);

private:
    // building_logic_service.cpp
    void StartGame(const OnPlayButtonPressedEvent& event);
    void OpenRound(const City& cityInfo, bool isTutorial);
    void CloseRound();
    void InitStock();
    void SetTimer();
    Routine TimerRoutine();
    bool CheckIfTimeOut() const { return !(_timeRemaining > 0); }
    void SetGameOverCause(GameOverCause cause);
    void ResumeUnlessOver();
    bool CheckIfBuildingFinished() const;
    bool CheckIfAnyGameOverWas();
    void OnGamePaused(const GamePausedEvent& event);
    void OnGameStopped(const GameStoppedEvent& event);
    void ClearGame();
    void ClearFloors();

    // building_logic_service_board.cpp
    int CreatedFloors() const { return static_cast<int>(_floors.size()); }
    int CurFloorLimit() const;
    int WindowBottom() const { return FLOOR_HEIGHT_IN_CELLS * (_curMinFloor - 1); }
    int WindowTop() const { return FLOOR_HEIGHT_IN_CELLS * (CurFloorLimit() - 1); }
    std::span<const std::unique_ptr<Floor>> WindowFloors() const;
    bool IsLowestFloorComplete() const;
    void CreateFloors();
    void RemoveFloor(const Floor& floor);
    int SetArmatureRow(int armatureCells, int y, int x, int maxY);
    void UpdateBuildingState();
    void UpdateCountText();
    void CheckFacades();
    void ProcessCompleteFloors();
    bool MoveToNextFloor();
    Task UpdateCamera();

    // building_logic_service_placement.cpp
    void OnBeginDrag(const FigureBeginDragEvent& event);
    void OnCellTriggerEnter(Cell& cell, Collider& collider);
    Cell& GetCellCloseToFigure(Cell& cell, const Collider& collider) const;
    bool IsShadowCorrect() const;
    void OnEndDrag();
    void SetFigureInGrid();
    void CheckSpaceOutState();

    // building_logic_service_rewards.cpp
    void OnGameStatsUpdated(const GameStatsUpdatedEvent& event);
    void Pay(int money, std::string_view label, std::optional<Vec2> origin);
    void OnRewardedAdResult(const RewardedAdResultEvent& event);
    Routine AdClosedWaitRoutine(RewardedAdResultEvent event);
    void ProccessRewards(const RewardedAdResultEvent& event);
    Task CompleteUnfinishedFloorsAsync();
    void OnBuildingCompletedAsync();
    Task EndBuilding();
    Task BreakUnCompletedFloorsAsync(int startIndex);
    std::vector<Floor*> UnfinishedFloors() const;
    bool CheckIfCanSetRandomBlock();
    bool CheckIfCanBreakRandomBlock();

    // building_logic_service_effects.cpp
    void OnCellPointerDown(Cell& cell);
    void OnFigurePointerDown(FigureView& figure);
    bool ApplyBlockBooster(Cell& cell);
    std::optional<BoosterType> ApplyFigureBooster(FigureView& figure, const Callback<FigureView&>& remove);
    void TrackBoosterUse(BoosterType type);
    void OnSkillLevelIncreased(SkillType skill);
    void OnReceiveLevelUpRewards(int money, int time);

    // building_logic_service_tutorial.cpp
    void BuildTutorialLayout();
    void OnFigurePointerDownInTutorial(FigureView& figure);
    void OnCellPointerDownInTutorial(Cell& cell);
    void OnEndDragInTutorial();
    Task ProcessCompleteFloorsInTutorial();

    AnalyticsService& _analyticsService;
    IPopupFactoryService& _popupFactory;
    AppConfig& _appConfig;
    CurrencyService& _currencyService;
    SkillService& _skillService;
    IAdService& _adService;
    Handle<BuildingLogicView> _buildingLogicView;
    Handle<GameView> _gameView;
    Handle<StockView> _stockView;

    /// Never none. Held apart, so that this header does not depend on the record.
    std::unique_ptr<City> _cityInfo;
    /// Floor n is at n - 1, until the teardown removes them in any order.
    std::vector<std::unique_ptr<Floor>> _floors;
    int _curMinFloor = 1;
    std::vector<Handle<Cell>> _figureShadow;
    Handle<FigureView> _currentFigureView;
    /// Drops in the player's first game, for analytics.
    int _turn = 0;

    float _timeRemaining = 0;
    std::shared_ptr<RoutineTask> _timerRoutine;
    GameOverCause _gameOverCause = GameOverCause::NONE;
    /// From a round's start until the end of its building begins. After that nothing may change the board or the cause.
    bool _isRoundOpen = false;
    /// From a round's start until its clean-up.
    bool _hasRound = false;
    bool _isPause = false;
    bool _isGameStopped = false;
    bool _isGameFinished = false;
    bool _isTutorial = false;
};

}  // namespace App
