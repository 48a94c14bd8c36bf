/*
 * Drives a round from start to clean-up. `StartGame` opens it, fills the stock and starts the
 * timer routine, which counts down while the round is not paused. The clock and the board checks
 * end it through `FinishGame`, which decides whether the new cause counts, pauses, and shows a
 * view or completes the building. The pause comes back through this service's own listener, so
 * `_gameOverCause` must be `NONE` before a release has any effect. `ClearGame` closes the round
 * and destroys the floors.
 */
#include "gameplay/building/building_logic_service.h"

#include <stdexcept>

#include "app/economy/city_service.h"
#include "app/economy/on_play_button_pressed_event.h"
#include "app/player/user_data.h"
#include "backend/api/tables/dravo_table_cities_item.h"
#include "base/log.h"
#include "base/text.h"
#include "framework/scheduler/routine_controller.h"
#include "gameplay/building/building_logic_view.h"
#include "gameplay/round/game_service.h"
#include "gameplay/round/game_view.h"
#include "gameplay/skills/skill_service.h"
#include "gameplay/stock/stock_view.h"
#include "services/ads/ad_events.h"
#include "services/analytics/analytics_service.h"

namespace App {
namespace {

constexpr int START_FIGURE_COUNT = 2;
// Both the length of a wait and what it takes off the clock: 100 waits cost 1 s, however long they
// really lasted.
constexpr auto TIMER_STEP = 10ms;

}  // namespace

BuildingLogicService::BuildingLogicService(AnalyticsService& analyticsService, IPopupFactoryService& popupFactory,
                                           AppConfig& appConfig, CurrencyService& currencyService,
                                           SkillService& skillService, DebugService&, IAdService& adService)
    : _analyticsService(analyticsService),
      _popupFactory(popupFactory),
      _appConfig(appConfig),
      _currencyService(currencyService),
      _skillService(skillService),
      _adService(adService),
      _cityInfo(std::make_unique<City>()) {
    using Self = BuildingLogicService;
    skillService.OnSkillLevelIncreased = {this, &Self::OnSkillLevelIncreased};
    skillService.ReceiveLevelUpRewardsCallback = {this, &Self::OnReceiveLevelUpRewards};
    EventDispatcher::AddListener<OnPlayButtonPressedEvent>(this, &Self::StartGame);
    EventDispatcher::AddListener<CompleteBuildingEvent>(this, &Self::OnBuildingCompletedAsync);
    EventDispatcher::AddListener<GameFinishedEvent>(this, &Self::ClearGame);
    EventDispatcher::AddListener<FigureBeginDragEvent>(this, &Self::OnBeginDrag);
    EventDispatcher::AddListener<FigureEndDragEvent>(this, &Self::OnEndDrag);
    EventDispatcher::AddListener<FigureRotatedEvent>(this, &Self::CheckSpaceOutState);
    EventDispatcher::AddListener<RewardedAdResultEvent>(this, &Self::OnRewardedAdResult);
    EventDispatcher::AddListener<GameStatsUpdatedEvent>(this, &Self::OnGameStatsUpdated);
    EventDispatcher::AddListener<GamePausedEvent>(this, &Self::OnGamePaused);
    EventDispatcher::AddListener<GameStoppedEvent>(this, &Self::OnGameStopped);
}

// Defined here because the header only declares `City`, and `std::unique_ptr` needs the whole type
// to delete it.
BuildingLogicService::~BuildingLogicService() = default;

void BuildingLogicService::Construct(BuildingLogicView& buildingLogicView, GameView& gameView, StockView& stockView) {
    _buildingLogicView = buildingLogicView;
    _gameView = gameView;
    _stockView = stockView;
    stockView.FigureCountChangedCallback.Add(this, &BuildingLogicService::CheckSpaceOutState);
    buildingLogicView.Init(*this, _appConfig);
}

void BuildingLogicService::Dispose() {
    // This ends its subscriptions and its waits alike.
    EndLife();
}

void BuildingLogicService::FinishGame(GameOverCause gameOverCause) {
    using enum GameOverCause;
    const bool overrides =
        _gameOverCause == NONE || _gameOverCause == REWARDED_TIME || gameOverCause == BUILDING_COMPLETE;
    if (!_isRoundOpen || !overrides) return;
    if (gameOverCause == NONE || gameOverCause == REWARDED_TIME) throw std::out_of_range("gameOverCause");

    // From here on `OnGamePaused` refuses a release, so the pause below holds until the cause is
    // `NONE` again.
    SetGameOverCause(gameOverCause);
    EventDispatcher::Dispatch(GamePausedEvent{.IsPause = true});
    Log::Info("Game was finished. Reason: {0}", NameOf(gameOverCause));

    // A timeout shows its view even when `CheckIfBuildingFinished` is true; with any other cause,
    // that counts as a completion. In the tutorial, a lack of room shows nothing.
    if (gameOverCause == TIMEOUT) {
        _gameView->ShowTimeOutView();
    } else if (gameOverCause == BUILDING_COMPLETE || CheckIfBuildingFinished()) {
        OnBuildingCompletedAsync();
    } else if (gameOverCause == GAME_EXIT) {
        _gameView->ShowGameExitView();
    } else if (!_isTutorial) {
        _gameView->ShowSpaceOutView();
    }
}

void BuildingLogicService::ClearStock() {
    _stockView->ClearStock();
}

void BuildingLogicService::StartGame(const OnPlayButtonPressedEvent& event) {
    // Opening comes first because it sets the remaining time: a timer started at 0 would skip its
    // loop and finish the game as a timeout.
    OpenRound(event.CityInfo, false);
    InitStock();
    UpdateBuildingState();
    SetTimer();
    UpdateCountText();
}

void BuildingLogicService::OpenRound(const City& cityInfo, bool isTutorial) {
    _isRoundOpen = _hasRound = true;
    _isGameFinished = _isPause = false;
    _isTutorial = isTutorial;
    _skillService.InitStats(cityInfo);
    _curMinFloor = 1;
    SetGameOverCause(GameOverCause::NONE);
    *_cityInfo = cityInfo;
    _timeRemaining = cityInfo.gameTime;
    _buildingLogicView->SetCity(cityInfo.id);
}

void BuildingLogicService::CloseRound() {
    _isRoundOpen = false;
    // A camera move, a rewarded completion or a fill that went on now would bring floors and figures back.
    CancelTasks();
    if (_timerRoutine) _timerRoutine->Stop();
    ClearStock();
}

void BuildingLogicService::InitStock() {
    _stockView->SetRefreshAlways(false);
    _stockView->SetFigureCount(START_FIGURE_COUNT);
    _stockView->FillStockAsync({this, &BuildingLogicService::OnFigurePointerDown});
}

void BuildingLogicService::SetTimer() {
    // Two running timers would each take off their steps and drain the clock at double speed.
    if (_timerRoutine) _timerRoutine->Stop();
    _timerRoutine = RoutineController::StartRoutine(TimerRoutine());
}

Routine BuildingLogicService::TimerRoutine() {
    // Time added while the routine holds at the end leads back here: at -0.01 s, `AddTime(30)`
    // gives 29.99 s and the countdown goes on.
    while (!CheckIfTimeOut()) {
        while (_isPause) co_await NextFrame();
        // The clock loses one step a frame, so it runs slower than real time.
        co_await Delay(TIMER_STEP);
        _timeRemaining -= ToSeconds(TIMER_STEP);
        _gameView->SetTimerText(_timeRemaining);
        // A figure that is in the air at the last instant may still land. If that leaves no room, the booster that
        // makes some may bring time as well, and the rewarded completion needs none.
        while (CheckIfTimeOut() && (_currentFigureView || _gameOverCause != GameOverCause::NONE)) co_await NextFrame();
    }
    FinishGame(GameOverCause::TIMEOUT);
}

void BuildingLogicService::SetGameOverCause(GameOverCause cause) {
    _gameOverCause = cause;
    EventDispatcher::Dispatch(GameStoppedEvent{.IsStopped = cause != GameOverCause::NONE});
}

// The check finishes the game itself when it finds a cause.
void BuildingLogicService::ResumeUnlessOver() {
    if (!CheckIfAnyGameOverWas()) EventDispatcher::Dispatch(GamePausedEvent{.IsPause = false});
}

// Unlike `CheckIfBuildingFinish`, this ignores the target: it asks whether the highest floor in
// use is complete, or nothing has been placed.
bool BuildingLogicService::CheckIfBuildingFinished() const {
    const int top = GetLastNotEmptyFloor();
    // The test for no floors comes first because it guards the index. With floors 1 to 3 complete
    // and 4 to 6 empty, `top` is 1 and floor 1 is complete, so the result is true; blocks on an
    // unfinished floor 4 make `top` 4 and the result false.
    return _floors.empty() || _floors[top - 1]->IsFloorComplete || (top == 1 && CheckIfFloorEmpty(1));
}

bool BuildingLogicService::CheckIfAnyGameOverWas() {
    using enum GameOverCause;
    // The order decides ties: a last drop that completes the building with no time left counts as
    // complete, not as a timeout. With a target of 10, the building is complete once
    // `_curMinFloor` is 11.
    const GameOverCause cause = CheckIfBuildingFinish() ? BUILDING_COMPLETE
                                : CheckIfTimeOut()      ? TIMEOUT
                                : CheckIfSpaceOut()     ? SPACE_OUT
                                                        : NONE;
    if (cause != NONE) FinishGame(cause);
    return cause != NONE;
}

void BuildingLogicService::OnGamePaused(const GamePausedEvent& event) {
    if (event.IsPause || _gameOverCause == GameOverCause::NONE) _isPause = event.IsPause;
    Log::Info("OnGamePaused {0}", BoolText(event.IsPause));
}

void BuildingLogicService::OnGameStopped(const GameStoppedEvent& event) {
    _isGameStopped = event.IsStopped;
}

void BuildingLogicService::ClearGame() {
    // The fame popup raises the event whenever it closes, whether there has been a round or not.
    if (!std::exchange(_hasRound, false)) return;
    // Tracked before the teardown, since `CreatedFloors` counts `_floors`, which `ClearFloors`
    // empties.
    _analyticsService.TrackGameFinish(UserData::Instance().GamesStarted.GetValue(), _cityInfo->id,
                                      static_cast<int>(_gameOverCause), CreatedFloors(),
                                      static_cast<int>(GameService::GameTime));
    CloseRound();
    ClearFloors();
    _buildingLogicView->HideCompleteBuilding();
    _figureShadow.clear();
    _currentFigureView = nullptr;
}

void BuildingLogicService::ClearFloors() {
    // Every floor is disposed while the whole list still stands; only then are they destroyed.
    for (const auto& floor : _floors) floor->Dispose();
    _floors.clear();
}

}  // namespace App
