#include "base/numbers.h"
#include "gameplay/building/building_logic_service.h"
#include "gameplay/building/building_logic_view.h"
#include "gameplay/skills/skill_service.h"

namespace App {

int BuildingLogicService::FloorCount() const {
    return _skillService.FloorCount();
}

int BuildingLogicService::CurFloorLimit() const {
    return std::min(SaturatingAdd(FloorCount(), 1), _curMinFloor + MAX_VISIBLE_FLOOR_COUNT);
}

Cell* BuildingLogicService::GetCell(Vec2 point) const {
    const auto [floor, row] = std::div(static_cast<int>(point.Y), FLOOR_HEIGHT_IN_CELLS);
    return floor < CreatedFloors() ? &_floors[floor]->At(row, static_cast<int>(point.X)) : nullptr;
}

bool BuildingLogicService::CheckIfFloorEmpty(int floorNumber) const {
    return floorNumber > CreatedFloors() || _floors.at(floorNumber - 1)->CheckIfFloorEmpty();
}

int BuildingLogicService::GetLastNotEmptyFloor() const {
    const int top = CurFloorLimit() - 1;
    if (CreatedFloors() < top) return CreatedFloors();
    for (int floor = top; floor >= _curMinFloor; --floor) {
        if (!CheckIfFloorEmpty(floor)) return floor;
    }
    return 1;
}

void BuildingLogicService::DecreaseFloorCount(int count) {
    const int target = ClampToInt(std::int64_t{FloorCount()} - count);
    while (CreatedFloors() > std::max(target, 0)) RemoveFloor(*_floors.back());
    _skillService.SetFloorCount(target);
    if (CheckIfBuildingFinish()) {
        // The floors that went were all that was left to build. No floor of the building said it was the top one when
        // it was built, so the counter says so now, for the lower target.
        _buildingLogicView->SetFloorCountText(target, target);
        return FinishGame(GameOverCause::BUILDING_COMPLETE);
    }
    UpdateCountText();
    // The only room may have been on the floors that went.
    CheckSpaceOutState();
}

Rect BuildingLogicService::GetBuildingBounds() const {
    if (_floors.empty()) return {};
    Rect bounds = _floors.front()->GetViewBounds();
    for (const auto& floor : _floors) bounds = bounds.Union(floor->GetViewBounds());
    return bounds;
}

Rect BuildingLogicService::GetCurMinFloorBounds() const {
    const int below = _curMinFloor - 1;
    return below >= 1 && below <= CreatedFloors() ? _floors[below - 1]->GetViewBounds() : Rect{};
}

void BuildingLogicService::SetArmature() {
    if (CheckIfBuildingFinish()) return;
    const int height = _skillService.ArmatureHeightInCells();
    const int bottom = WindowBottom();
    const int top = std::min(WindowTop(), FLOOR_HEIGHT_IN_CELLS * CreatedFloors());
    for (int x = 0; x < FLOOR_WIDTH_IN_CELLS; ++x) {
        for (int y = bottom; y < top;) {
            Cell& cell = *GetCell(Vec2(x, y));
            if (cell.Type() == CellType::BLOCK) {
                y = SetArmatureRow(height, y + 1, x, top);
            } else if (y == bottom) {
                cell.SetType(CellType::ARMATURE, true);
                y = SetArmatureRow(height - 1, y + 1, x, top);
            } else {
                ++y;
            }
        }
    }
}

int BuildingLogicService::SetArmatureRow(int armatureCells, int y, int x, int maxY) {
    for (; armatureCells != 0 && y < maxY; ++y) {
        Cell& cell = *GetCell(Vec2(x, y));
        if (cell.Type() == CellType::EMPTY) cell.SetType(CellType::ARMATURE, true);
        armatureCells = cell.Type() == CellType::BLOCK ? _skillService.ArmatureHeightInCells() : armatureCells - 1;
    }
    return y;
}

/// None while one of them is still to be created.
std::span<const std::unique_ptr<Floor>> BuildingLogicService::WindowFloors() const {
    if (CheckIfBuildingFinish() || CreatedFloors() < CurFloorLimit() - 1) return {};
    return std::span(_floors).subspan(_curMinFloor - 1, CurFloorLimit() - _curMinFloor);
}

bool BuildingLogicService::IsLowestFloorComplete() const {
    return _curMinFloor <= CreatedFloors() && _floors[_curMinFloor - 1]->IsFloorComplete;
}

void BuildingLogicService::CreateFloors() {
    for (int number = CreatedFloors() + 1; number < CurFloorLimit(); ++number) {
        Floor& floor = *_floors.emplace_back(std::make_unique<Floor>(_buildingLogicView->CreateFloor(number), number));
        floor.SetTriggerEnterCallback({this, &BuildingLogicService::OnCellTriggerEnter});
        floor.SetPointerDownCallback({this, &BuildingLogicService::OnCellPointerDown});
    }
}

void BuildingLogicService::RemoveFloor(const Floor& floor) {
    const auto place = std::ranges::find(_floors, &floor, &std::unique_ptr<Floor>::get);
    (*place)->BreakFloor();
    _floors.erase(place);
}

void BuildingLogicService::UpdateBuildingState() {
    CreateFloors();
    SetArmature();
}

void BuildingLogicService::UpdateCountText() {
    // A complete building counts as one floor high to the end of the round's rules, but the counter keeps what its last
    // floor made it say until the round is over.
    if (CheckIfBuildingFinish()) return;
    _buildingLogicView->SetFloorCountText(GetLastNotEmptyFloor(), FloorCount());
}

void BuildingLogicService::CheckFacades() {
    for (const auto& floor : _floors) floor->CheckIfFacadeComplete();
}

void BuildingLogicService::ProcessCompleteFloors() {
    CheckFacades();
    while (IsLowestFloorComplete()) {
        if (MoveToNextFloor()) UpdateCamera();
    }
}

/// False when that was the last floor.
bool BuildingLogicService::MoveToNextFloor() {
    ++_curMinFloor;
    UpdateCountText();
    if (!CheckIfBuildingFinish()) return true;
    FinishGame(GameOverCause::BUILDING_COMPLETE);
    return false;
}

Task BuildingLogicService::UpdateCamera() {
    co_await NextFrame();
    if (!_isRoundOpen) co_return;
    // A floor that is complete above an unfinished one does not count: the camera must not leave the window behind.
    _buildingLogicView->MoveCameraUp(std::min(FloorCount() - MAX_VISIBLE_FLOOR_COUNT, _curMinFloor - 1));
    UpdateBuildingState();
    CheckSpaceOutState();
}

}  // namespace App
