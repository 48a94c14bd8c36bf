/*
 * Keeps a floor's cells and works out which of its squares are full. `CheckIfFacadeComplete` turns
 * full squares into facade parts and reports them, and `BreakRandomBlock` takes a part away again
 * once its square has a gap. Placing a block does not start the check, so it has to be called
 * afterwards.
 */
#include "gameplay/building/floor.h"

#include "base/random.h"
#include "gameplay/building/floor_view.h"
#include "gameplay/game_events.h"

namespace App {

Floor::Floor(FloorView& view, int floorNumber) : _floorNumber(floorNumber), _view(view) {
    view.SetFloor(*this);
    view.GetNode().SetActive(true);
    for (int i = 0; i < ROWS * COLUMNS; ++i) {
        // On floor 2, `i` = 13 gives column 13 % 9 = 4 and row 13 / 9 + 3 * 1 = 4. `at` throws if
        // the view has fewer than 27 cell views. Each view keeps a handle to its cell, and a deque
        // does not move its elements as it grows at the end.
        _cells.emplace_back(*view.CellViews.at(i), Vec2(i % COLUMNS, i / COLUMNS + ROWS * (floorNumber - 1)));
    }
}

std::vector<Cell*> Floor::GetAllCellsTypeOf(CellType type) {
    std::vector<Cell*> found;
    for (Cell& cell : _cells) {
        if (cell.Type() == type) found.push_back(&cell);
    }
    return found;
}

void Floor::SetTriggerEnterCallback(const Callback<Cell&, Collider&>& callback) {
    for (const auto& view : _view->CellViews) view->TriggerEnterCallback = callback;
}

void Floor::SetPointerDownCallback(const Callback<Cell&>& callback) {
    for (const auto& view : _view->CellViews) view->PointerDownCallback = callback;
}

void Floor::SetSelectState() {
    for (Cell* cell : GetAllCellsTypeOf(CellType::ARMATURE)) cell->SetState(BlackLightState::SELECT);
}

void Floor::SetDeselectStateWithout(const Cell* lastCell) {
    for (Cell* cell : GetAllCellsTypeOf(CellType::ARMATURE)) {
        if (cell != lastCell) cell->SetState(BlackLightState::NEUTRAL);
    }
}

void Floor::SetEnabled(bool enabled) {
    _view->GetNode().SetActive(enabled);
}

bool Floor::CheckIfFacadeComplete() {
    for (int square = 0; square < SQUARES; ++square) {
        // A square that is already complete is passed over, so that later checks do not report it
        // again.
        if (IsSquareCompete[square] || !IsSquareFull(square)) continue;
        IsSquareCompete[square] = true;
        _view->SetFacadePart(square);
        Report(RewardSizeType::SQUARE, square);
        if (std::ranges::all_of(IsSquareCompete, std::identity())) CompleteFloor();
    }
    return IsFloorComplete;
}

void Floor::CompleteFloor() {
    IsFloorComplete = true;
    _view->SetFullFacade();
    // 3 / 2 = 1, so the report for the whole floor points at the middle square.
    Report(RewardSizeType::FLOOR, SQUARES / 2);
}

bool Floor::CheckIfFloorEmpty() const {
    return std::ranges::find(_cells, CellType::BLOCK, &Cell::Type) == _cells.end();
}

void Floor::SetRandomBlock(std::span<Cell* const> cells) {
    if (!cells.empty()) Random::Pick(cells)->SetType(CellType::BLOCK, true);
}

bool Floor::BreakRandomBlock(std::span<Cell* const> cells) {
    if (cells.empty()) return false;
    Random::Pick(cells)->SetType(CellType::ARMATURE, true);
    // The cell picked may lie in any square, so all are looked at; a part goes only where a
    // complete square is no longer full.
    for (int square = 0; square < SQUARES; ++square) {
        if (!IsSquareCompete[square] || IsSquareFull(square)) continue;
        IsSquareCompete[square] = false;
        _view->RemoveFacadePart(square);
    }
    return true;
}

Rect Floor::GetViewBounds() const {
    return _view->GetViewBounds();
}

void Floor::Dispose() {
    if (const auto view = std::exchange(_view, nullptr)) view->GetNode().Destroy();
}

bool Floor::IsSquareFull(int square) {
    for (int i = 0; i < ROWS * ROWS; ++i) {
        // Walks the square row by row: in square 2, `i` = 5 is row 1, column 2 * 3 + 2 = 8.
        if (At(i / ROWS, square * ROWS + i % ROWS).Type() != CellType::BLOCK) return false;
    }
    return true;
}

void Floor::Report(RewardSizeType size, int square) const {
    EventDispatcher::Dispatch(GameStatsUpdatedEvent{.SizeType = size, .Item = _view->GetRectFacade(square)});
}

}  // namespace App
