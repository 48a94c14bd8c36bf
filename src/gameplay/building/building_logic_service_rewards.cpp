/*
 * Pays for blocks, squares and floors, grants what a rewarded ad promised, and winds up the
 * building when the round ends. One ad reward lowers the target to the floors already begun and
 * fills them at random, while the other takes back the time-out and adds time. Winding up keeps
 * the unbroken run of complete floors from the ground, breaks the rest down block by block, and
 * then shows the popup. Filling and breaking share one scheme: draw unfinished floors in random
 * order until one of them can take or lose a block.
 */
#include "app/economy/currency_service.h"
#include "app/player/app_config.h"
#include "app/popups/popup_factory_service.h"
#include "backend/api/tables/dravo_table_cities_item.h"
#include "base/numbers.h"
#include "base/random.h"
#include "framework/scheduler/routine_controller.h"
#include "gameplay/building/building_logic_service.h"
#include "gameplay/building/building_logic_view.h"
#include "gameplay/round/complete_popup.h"
#include "gameplay/round/game_view.h"
#include "gameplay/skills/skill_service.h"
#include "gameplay/stock/stock_view.h"
#include "services/ads/ad_events.h"
#include "services/ads/ad_service.h"

namespace App {
namespace {

constexpr auto BLOCK_STEP = 50ms;
constexpr int FRAMES_BEFORE_POPUP = 3;

// The list must not be empty. The drawn floor leaves the list, so the callers' loops try it once
// and come to an end; the floor itself still belongs to _floors.
Floor& TakeRandom(std::vector<Floor*>& floors) {
    Floor* floor = Random::Pick(floors);
    std::erase(floors, floor);
    return *floor;
}

}  // namespace

void BuildingLogicService::OnGameStatsUpdated(const GameStatsUpdatedEvent& event) {
    if (_isPause || _isGameStopped) return;
    const Vec2 origin = _buildingLogicView->GetWorldToScreenPoint(*event.Item);
    switch (event.SizeType) {
        case RewardSizeType::BLOCK: return Pay(_cityInfo->rewardBlockMoney, "BlockSet", origin);
        case RewardSizeType::SQUARE: return Pay(_cityInfo->rewardSquareMoney, "SquareSet", origin);
        case RewardSizeType::FLOOR: return Pay(_cityInfo->rewardFloorMoney, "FloorSet", origin);
    }
}

void BuildingLogicService::Pay(int money, std::string_view label, std::optional<Vec2> origin) {
    // The multiplier is applied before rounding: 12 at a coefficient of 1.2 is 14.4 and pays 14.
    _currencyService.Add(CurrencyType::MONEY, RoundToInt(_skillService.MoneyMultiplyCoef() * money), label, origin);
}

void BuildingLogicService::OnRewardedAdResult(const RewardedAdResultEvent& event) {
    RoutineController::StartRoutine(AdClosedWaitRoutine(event));
}

// The event is taken by value because the routine lives on for frames after the dispatcher's
// reference has gone.
Routine BuildingLogicService::AdClosedWaitRoutine(RewardedAdResultEvent event) {
    while (_adService.Rewarded()->IsBeingShown()) co_await NextFrame();
    ProccessRewards(event);
}

void BuildingLogicService::ProccessRewards(const RewardedAdResultEvent& event) {
    // This runs after the ad has closed, and the round may have ended behind it, so the state is
    // read now and not when the result came in.
    if (!event.Success || !_isRoundOpen) return;
    if (event.Reward == AdService::COMPLETE_BUILDING_REWARD) {
        EventDispatcher::Dispatch(GamePausedEvent{.IsPause = true});
        // With a target of 10 and floor 4 the highest one in use, the count drops by 6: the floors
        // above 4 are removed and 4 becomes the target.
        DecreaseFloorCount(FloorCount() - GetLastNotEmptyFloor());
        // The cut finishes the game by itself when the floors that remain are already complete,
        // and then there is nothing to fill.
        if (_isRoundOpen) CompleteUnfinishedFloorsAsync();
    } else if (event.Reward == AdService::EXTRA_TIME_REWARD) {
        EventDispatcher::Dispatch(GamePausedEvent{.IsPause = false});
        _gameView->HideTimeOutView();
        SetGameOverCause(GameOverCause::NONE);
        AddTime(_appConfig.AdRewardTime());
        SetTimer();
        ResumeUnlessOver();
    }
}

/// The round is stopped meanwhile, so these blocks earn nothing.
Task BuildingLogicService::CompleteUnfinishedFloorsAsync() {
    _stockView->SetNeutralBoostersState();
    ClearStock();
    _gameView->ShowBuilding();
    SetGameOverCause(GameOverCause::REWARDED_TIME);
    // A block can go only where armature stands. UpdateBuildingState lays it above the block just
    // set, so leaving that call out would starve the next pass and end the loop early.
    while (CheckIfCanSetRandomBlock()) {
        ProcessCompleteFloors();
        UpdateBuildingState();
        co_await Delay(BLOCK_STEP);
    }
}

void BuildingLogicService::OnBuildingCompletedAsync() {
    if (!_isRoundOpen) return;
    // First, so that the figures do not go as if the delete booster had taken them.
    _stockView->SetNeutralBoostersState();
    CloseRound();
    EndBuilding();
}

Task BuildingLogicService::EndBuilding() {
    // Counts complete floors from the ground up to the first unfinished one. Complete, complete,
    // unfinished, complete gives 2; if all are complete the search reaches the end and the height
    // equals CreatedFloors().
    const int height = std::ranges::find(_floors, false, &Floor::IsFloorComplete) - _floors.begin();
    // Without a single complete floor there is no building to show, so the game finishes without
    // the popup.
    if (height == 0) {
        EventDispatcher::Dispatch(GameFinishedEvent{});
        co_return;
    }
    if (height < CreatedFloors()) co_await BreakUnCompletedFloorsAsync(height);
    for (int i = 0; i < FRAMES_BEFORE_POPUP; ++i) co_await NextFrame();

    _gameView->ShowCompleteBuilding();
    _buildingLogicView->ShowCompleteBuilding(GetBuildingBounds(), height);
    _isGameFinished = true;
    _popupFactory.ShowPopup<CompletePopup>(height, _currencyService.GetCurrenciesGravityPoints());
}

// The index of the first floor to go equals the number of floors kept: with 2 kept, breaking
// starts at _floors[2], the third floor. Once their flags are cleared, all floors from there up
// are found by UnfinishedFloors.
Task BuildingLogicService::BreakUnCompletedFloorsAsync(int startIndex) {
    _gameView->ShowBuilding();
    // A complete floor cannot stay on top of an unfinished one.
    for (const auto& floor : std::span(_floors).subspan(startIndex)) floor->IsFloorComplete = false;
    while (CheckIfCanBreakRandomBlock()) co_await Delay(BLOCK_STEP);
}

// A snapshot of plain pointers, good until one of the floors is removed. The callers use it up
// before they return, so it never lives across a wait.
std::vector<Floor*> BuildingLogicService::UnfinishedFloors() const {
    std::vector<Floor*> floors;
    for (const auto& floor : _floors) {
        if (!floor->IsFloorComplete) floors.push_back(floor.get());
    }
    return floors;
}

bool BuildingLogicService::CheckIfCanSetRandomBlock() {
    for (auto candidates = UnfinishedFloors(); !candidates.empty();) {
        Floor& floor = TakeRandom(candidates);
        const auto scaffolding = floor.GetAllCellsTypeOf(CellType::ARMATURE);
        // TakeRandom has already dropped this floor from the candidates, so the loop moves on to
        // another.
        if (scaffolding.empty()) continue;
        floor.SetRandomBlock(scaffolding);
        return true;
    }
    return false;
}

bool BuildingLogicService::CheckIfCanBreakRandomBlock() {
    for (auto candidates = UnfinishedFloors(); !candidates.empty();) {
        Floor& floor = TakeRandom(candidates);
        if (floor.BreakRandomBlock(floor.GetAllCellsTypeOf(CellType::BLOCK))) return true;
        // A floor with no block to break is removed, and the loop goes on, so one call may drop
        // several floors before it breaks a block. The reference dangles from here on. Erasing
        // from _floors is harmless to the loop, which walks its own list of candidates.
        RemoveFloor(floor);
    }
    return false;
}

}  // namespace App
