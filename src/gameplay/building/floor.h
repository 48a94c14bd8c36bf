#pragma once

#include <array>
#include <deque>
#include <span>

#include "base/callback.h"
#include "gameplay/building/cell.h"

namespace Velmor {
class Collider;
}

namespace App {

class FloorView;

/// Three rows of nine cells, which make three squares side by side. A full square gets its part of the facade, and
/// the third completes the floor. The floor's view goes with it.
class Floor : public Object {
public:
    static constexpr int ROWS = 3;
    static constexpr int COLUMNS = 9;
    static constexpr int SQUARES = COLUMNS / ROWS;

    bool IsFloorComplete = false;
    std::array<bool, SQUARES> IsSquareCompete{};

    /// Floors are numbered from 1 at the ground.
    Floor(FloorView& view, int floorNumber);

    int FloorNumber() const { return _floorNumber; }
    Cell& At(int row, int column) { return _cells.at(row * COLUMNS + column); }

    /// Bottom row first, from the left.
    std::deque<Cell>& Cells() { return _cells; }
    std::vector<Cell*> GetAllCellsTypeOf(CellType type);

    void SetTriggerEnterCallback(const Callback<Cell&, Collider&>& callback);
    void SetPointerDownCallback(const Callback<Cell&>& callback);

    /// The highlight of the scaffolding, for the block booster.
    void SetSelectState();
    void SetDeselectState() { SetDeselectStateWithout(nullptr); }
    void SetDeselectStateWithout(const Cell* lastCell);

    void SetEnabled(bool enabled);

    /// Completes each square that has filled, and then the floor, reporting each. Answers `IsFloorComplete`.
    bool CheckIfFacadeComplete();
    void CompleteFloor();

    /// Scaffolding does not count.
    bool CheckIfFloorEmpty() const;

    void SetRandomBlock(std::span<Cell* const> cells);

    /// Turns one of the cells back into scaffolding; false if there is none.
    bool BreakRandomBlock(std::span<Cell* const> cells);

    Rect GetViewBounds() const;

    void BreakFloor() { Dispose(); }
    void Dispose();

private:
    bool IsSquareFull(int square);
    void Report(RewardSizeType size, int square) const;

    int _floorNumber;
    std::deque<Cell> _cells;
    Handle<FloorView> _view;
};

}  // namespace App
