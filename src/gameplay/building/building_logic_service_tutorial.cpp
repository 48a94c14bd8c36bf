/*
 * Plays the tutorial round on a fixed layout. The setup opens the round, builds floors from the
 * layout and puts tutorial handlers in place of the usual ones for cells, figures and the end of a
 * drag; SetNormalState later gives the drag end back to the usual handler. The tutorial handlers
 * share the booster and placement code of a normal round but do not ask here whether any room is
 * left.
 */
#include "base/log.h"
#include "gameplay/building/building_logic_service.h"
#include "gameplay/building/building_logic_view.h"
#include "gameplay/round/game_view.h"
#include "gameplay/stock/stock_view.h"

namespace App {
namespace {

/// The top row first, as the player sees it.
constexpr std::array<std::string_view, 9> TUTORIAL_LAYOUT{
    "#########",  //
    "####.##.#",  //
    "##...##.#",  //
    "####.##.#",  //
    "#.#####.#",  //
    "#########",  //
    "###...###",  //
    "####.####",  //
    "#########",
};

}  // namespace

void BuildingLogicService::SetTutorialState(const City& cityInfo) {
    OpenRound(cityInfo, true);
    UpdateCountText();
    _gameView->HideGameTopView();
    CreateFloors();
    BuildTutorialLayout();
    for (const auto& floor : _floors) {
        floor->SetPointerDownCallback({this, &BuildingLogicService::OnCellPointerDownInTutorial});
    }
    // Armature grows from the blocks beneath it, so it has to wait until the layout is set.
    SetArmature();
    CheckFacades();

    _stockView->SetFigureCount(1);
    _stockView->FillStockInTutorialAsync({this, &BuildingLogicService::OnFigurePointerDownInTutorial});
    // The usual handler must go first, or one drop would be handled twice.
    EventDispatcher::RemoveListener<FigureEndDragEvent>(this, &BuildingLogicService::OnEndDrag);
    EventDispatcher::AddListener<FigureEndDragEvent>(this, &BuildingLogicService::OnEndDragInTutorial);
}

void BuildingLogicService::SetNormalState() {
    EventDispatcher::RemoveListener<FigureEndDragEvent>(this, &BuildingLogicService::OnEndDragInTutorial);
    EventDispatcher::AddListener<FigureEndDragEvent>(this, &BuildingLogicService::OnEndDrag);
}

bool BuildingLogicService::IsDropAccepted() const {
    // The handles are dereferenced without a check because IsShadowCorrect, evaluated first, has
    // found them all alive. With no PointForFigure any correct shadow will do; otherwise one of
    // its cells must lie on that point.
    const auto isTarget = [this](const Handle<Cell>& cell) { return cell->Point() == PointForFigure; };
    return IsShadowCorrect() && (!PointForFigure || std::ranges::any_of(_figureShadow, isTarget));
}

void BuildingLogicService::BuildTutorialLayout() {
    for (const auto& floor : _floors) {
        for (Cell& cell : floor->Cells()) {
            // Cell rows count up from the ground and the layout reads from the top, so row 0 takes
            // string 8 and row 8 takes string 0. The lookup throws beyond row 8, so the floors
            // created for the tutorial may not be higher than nine rows together.
            const std::string_view row =
                TUTORIAL_LAYOUT.at(TUTORIAL_LAYOUT.size() - 1 - static_cast<int>(cell.Point().Y));
            if (row[static_cast<int>(cell.Point().X)] == '#') cell.SetType(CellType::BLOCK, false);
        }
    }
}

void BuildingLogicService::OnFigurePointerDownInTutorial(FigureView& figure) {
    const auto applied = ApplyFigureBooster(figure, {_stockView.Get(), &StockView::RemoveFromStockInTutorialAsync});
    if (applied) TrackBoosterUse(*applied);
}

void BuildingLogicService::OnCellPointerDownInTutorial(Cell& cell) {
    if (!ApplyBlockBooster(cell)) return;
    ProcessCompleteFloorsInTutorial();
    TrackBoosterUse(BoosterType::BLOCK);
}

/// The tutorial hears the drop next. It is the one to clear the shadow and to take the figure from the stock.
void BuildingLogicService::OnEndDragInTutorial() {
    if (_figureShadow.empty()) Log::Error("There was no figure shadow!");
    if (IsShadowCorrect()) {
        // A correct shadow away from the wanted point sets nothing.
        if (IsDropAccepted()) SetFigureInGrid();
        ProcessCompleteFloorsInTutorial();
    }
    _currentFigureView = nullptr;
}

Task BuildingLogicService::ProcessCompleteFloorsInTutorial() {
    CheckFacades();
    // MoveToNextFloor returns false once it has finished the game, which ends the loop before the
    // camera is sent past the last floor.
    while (IsLowestFloorComplete() && MoveToNextFloor()) {
        co_await NextFrame();
        // The height is the number of floors left behind: when floor 1 is done, _curMinFloor is 2
        // and the camera climbs one floor.
        _buildingLogicView->MoveCameraUp(_curMinFloor - 1);
        UpdateBuildingState();
    }
}

}  // namespace App
