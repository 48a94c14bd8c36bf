/*
 * Holds the type and highlight of one place, and sends each change on to its view, which draws it.
 */
#include "gameplay/building/cell.h"

#include "gameplay/building/cell_view.h"

namespace App {

Cell::Cell(CellView& view, Vec2 point) : _view(view), _point(point) {
    // The view needs its cell first, since `InitCell` leads to `OnCellStateChanged`, which reads
    // the cell's type.
    view.SetCell(*this);
    view.GetNode().SetActive(true);
    InitCell();
}

void Cell::SetType(CellType type, bool withEvent) {
    _type = type;
    _view->OnCellTypeChanged(type, withEvent);
}

void Cell::SetState(BlackLightState state) {
    _state = state;
    _view->OnCellStateChanged(state);
}

void Cell::InitCell() {
    SetType(CellType::EMPTY, true);
    SetState(BlackLightState::NEUTRAL);
}

Vec2 Cell::GetPosition() const {
    return GetRect().Position();
}

Node& Cell::GetRect() const {
    return _view->GetNode();
}

void Cell::Dispose() {
    // Clearing the handle first makes a second call do nothing.
    if (const auto view = std::exchange(_view, nullptr)) view->GetNode().Destroy();
}

}  // namespace App
