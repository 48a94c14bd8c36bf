/*
 * Spends the block, rotation and delete boosters and applies the effects of skill level-ups to an
 * open round. Activating a booster just marks its targets, cells on the window floors or figures
 * in the stock, and the pointer-down on a marked target does the work. The mark is the state kept
 * on the cell or figure itself, so the handlers here hold no booster of their own. Deactivating
 * takes one booster from the stock, clears the marks and announces the end.
 */
#include "app/player/user_data.h"
#include "backend/api/tables/dravo_table_cities_item.h"
#include "base/text.h"
#include "gameplay/building/building_logic_service.h"
#include "gameplay/stock/stock_view.h"
#include "services/analytics/analytics_service.h"

namespace App {

void BuildingLogicService::ActivateBoosterState(BoosterType type) {
    _stockView->SetNotInteractableWithout(nullptr);
    if (type == BoosterType::BLOCK) {
        for (const auto& floor : WindowFloors()) floor->SetSelectState();
    } else {
        _stockView->SetFigureStates(type == BoosterType::ROTATION ? FigureState::ROTATION : FigureState::DELETE);
    }
}

void BuildingLogicService::DeactivateBoosterState(BoosterType type) {
    _stockView->DecreaseBooster(type);
    _stockView->SetInteractable();
    if (type == BoosterType::BLOCK) {
        SetSelectStateWithout(nullptr);
    } else {
        _stockView->SetFigureStates(FigureState::NONE);
    }
    EventDispatcher::Dispatch(BoosterEffectEndedEvent{.BoosterType = type});
}

void BuildingLogicService::SetSelectStateWithout(const Cell* cell) {
    for (const auto& floor : WindowFloors()) floor->SetDeselectStateWithout(cell);
}

void BuildingLogicService::OnCellPointerDown(Cell& cell) {
    if (!ApplyBlockBooster(cell)) return;
    ProcessCompleteFloors();
    CheckSpaceOutState();
    TrackBoosterUse(BoosterType::BLOCK);
}

void BuildingLogicService::OnFigurePointerDown(FigureView& figure) {
    const auto applied = ApplyFigureBooster(figure, {_stockView.Get(), &StockView::RemoveFromStock});
    // A rotation can both reveal that nothing fits any more and lift an earlier SPACE_OUT, and
    // CheckSpaceOutState deals with either.
    if (applied == BoosterType::ROTATION) CheckSpaceOutState();
    if (applied) TrackBoosterUse(*applied);
}

bool BuildingLogicService::ApplyBlockBooster(Cell& cell) {
    // The SELECT mark is the whole permission: a press outside the block booster, or on a cell
    // that was not offered, ends here and costs nothing.
    if (cell.State() != BlackLightState::SELECT) return false;
    DeactivateBoosterState(BoosterType::BLOCK);
    cell.SetType(CellType::BLOCK, true);
    // The new block carries armature above it, which must be in place before the callers look for
    // complete floors.
    SetArmature();
    return true;
}

std::optional<BoosterType> BuildingLogicService::ApplyFigureBooster(FigureView& figure,
                                                                    const Callback<FigureView&>& remove) {
    switch (figure.State()) {
        case FigureState::ROTATION:
            figure.SetState(FigureState::SAVE_ROTATION);
            DeactivateBoosterState(BoosterType::ROTATION);
            return BoosterType::ROTATION;
        case FigureState::DELETE:
        case FigureState::SAVE_ROTATION_AND_DELETE:
            // The figure may be gone after this call, so nothing below touches it. The caller
            // supplies the removal because the tutorial takes figures out in its own way.
            remove(figure);
            DeactivateBoosterState(BoosterType::DELETE);
            return BoosterType::DELETE;
        default: return std::nullopt;
    }
}

void BuildingLogicService::TrackBoosterUse(BoosterType type) {
    _analyticsService.TrackBoosterUse(UserData::Instance().GamesStarted.GetValue(), _cityInfo->id,
                                      ToLower(NameOf(type)));
}

void BuildingLogicService::OnSkillLevelIncreased(SkillType skill) {
    if (!_isRoundOpen) return;
    if (skill == SkillType::TECHNICIAN) {
        SetArmature();
    } else if (skill == SkillType::ENGINEER) {
        // The floor limit is read from the skill service, so new floors have to exist before the
        // room check can count them. The camera goes last, as its cap also depends on
        // FloorCount().
        UpdateBuildingState();
        CheckSpaceOutState();
        UpdateCountText();
        UpdateCamera();
    } else if (skill == SkillType::STOCKMAN) {
        _stockView->FillStockAsync();
    }
}

void BuildingLogicService::OnReceiveLevelUpRewards(int money, int time) {
    Pay(money, "Level Up Reward", std::nullopt);
    AddTime(time);
}

}  // namespace App
