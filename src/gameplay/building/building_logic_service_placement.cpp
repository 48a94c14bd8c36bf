#include "app/player/user_data.h"
#include "base/log.h"
#include "engine/scene/collider.h"
#include "gameplay/building/building_logic_service.h"
#include "gameplay/round/game_view.h"
#include "gameplay/stock/stock_view.h"
#include "services/analytics/analytics_service.h"

namespace App {

void BuildingLogicService::ResetPrevCellsState() {
    for (const auto& cell : _figureShadow) {
        if (cell) cell->SetState(BlackLightState::NEUTRAL);
    }
    _figureShadow.clear();
}

bool BuildingLogicService::IsInsideGrid(Vec2 point) const {
    return point.X >= 0 && point.X < FLOOR_WIDTH_IN_CELLS && point.Y >= WindowBottom() && point.Y < WindowTop() &&
           point.Y < FLOOR_HEIGHT_IN_CELLS * CreatedFloors();
}

bool BuildingLogicService::CheckIfFigureCanSet(const Cell& anchor, const FigureView& figure) const {
    bool supported = false;
    for (const Vec2 offset : figure.Info().PointList) {
        const Vec2 point = anchor.Point() + offset;
        if (!IsInsideGrid(point)) return false;
        const CellType type = GetCell(point)->Type();
        if (type == CellType::BLOCK) return false;
        supported = supported || type == CellType::ARMATURE;
    }
    return supported;
}

bool BuildingLogicService::CheckIfSpaceOut() const {
    const auto& figures = _stockView->FigureViews();
    Log::Info("When CheckIfSpaceOut figureCount: {0} _floors.Count {1} CurMinFloor {2} CurFloorLimit {3}",
              figures.size(), _floors.size(), _curMinFloor, CurFloorLimit());
    if (figures.empty() || _stockView->IsFilling()) return false;

    for (int y = WindowBottom(); y < WindowTop(); ++y) {
        for (int x = 0; x < FLOOR_WIDTH_IN_CELLS; ++x) {
            const Cell* cell = GetCell(Vec2(x, y));
            // A floor that is still to come is room.
            if (!cell) return false;
            const auto fits = [&](const Handle<FigureView>& figure) { return CheckIfFigureCanSet(*cell, *figure); };
            if (cell->Type() != CellType::BLOCK && std::ranges::any_of(figures, fits)) return false;
        }
    }
    return true;
}

void BuildingLogicService::CheckSpaceOutState() {
    // A fill asks again when it is done.
    if (!_isRoundOpen || CheckIfBuildingFinish() || _stockView->IsFilling()) return;
    if (CheckIfSpaceOut()) return FinishGame(GameOverCause::SPACE_OUT);
    if (_gameOverCause != GameOverCause::SPACE_OUT) return;
    _gameView->HideSpaceOutView();
    SetGameOverCause(GameOverCause::NONE);
    ResumeUnlessOver();
}

void BuildingLogicService::OnBeginDrag(const FigureBeginDragEvent& event) {
    _currentFigureView = event.FigureView;
}

/// Nothing clears the shadow when the figure leaves the board, so a figure let go there lands where it last was.
void BuildingLogicService::OnCellTriggerEnter(Cell& cell, Collider& collider) {
    if (!_currentFigureView) return;
    ResetPrevCellsState();
    const Cell& anchor = GetCellCloseToFigure(cell, collider);
    const auto state =
        CheckIfFigureCanSet(anchor, *_currentFigureView) ? BlackLightState::CORRECT : BlackLightState::WRONG;
    for (const Vec2 offset : _currentFigureView->Info().PointList) {
        if (!IsInsideGrid(anchor.Point() + offset)) continue;
        _figureShadow.emplace_back(GetCell(anchor.Point() + offset))->SetState(state);
        _currentFigureView->SetDraggableObjectBlackLineState(state);
    }
}

/// The centre of a figure with an even side lies between two cells, and the anchor is the lower or left one.
Cell& BuildingLogicService::GetCellCloseToFigure(Cell& cell, const Collider& collider) const {
    const auto [evenWidth, evenHeight] = _currentFigureView->IsEven();
    const Vec2 offCentre = collider.GetNode().ScreenPosition() - cell.GetRect().ScreenPosition();
    Vec2 point = cell.Point();
    if (evenWidth && offCentre.X < 0 && point.X > 0) --point.X;
    if (evenHeight && offCentre.Y < 0 && point.Y > 0) --point.Y;
    return *GetCell(point);
}

bool BuildingLogicService::IsShadowCorrect() const {
    return _isRoundOpen && !_figureShadow.empty() && std::ranges::all_of(_figureShadow, &Handle<Cell>::Get) &&
           _figureShadow.front()->State() == BlackLightState::CORRECT;
}

void BuildingLogicService::OnEndDrag() {
    const Handle<FigureView> figure = _currentFigureView;
    if (_figureShadow.empty()) Log::Info("There was no figure shadow!");
    // A figure that goes because the stock is being cleared is not dropped.
    if (IsShadowCorrect() && _stockView->Holds(figure.Get())) {
        SetFigureInGrid();
        // Everything is paid before the removal can find that there is no room left.
        ProcessCompleteFloors();
        _stockView->RemoveFromStock(*figure);
    }
    ResetPrevCellsState();
    _currentFigureView = nullptr;
}

void BuildingLogicService::SetFigureInGrid() {
    for (const auto& cell : _figureShadow) cell->SetType(CellType::BLOCK, true);
    if (const int games = UserData::Instance().GamesStarted.GetValue(); games <= 1)
        _analyticsService.TrackGameTurn(games, ++_turn);
    SetArmature();
    UpdateCountText();
}

}  // namespace App
