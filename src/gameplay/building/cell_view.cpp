/*
 * Turns a cell's type and state into what is visible, and passes touches and presses on to the
 * callbacks that `Floor` sets. The type picks the scaffolding or the block; the state picks the
 * highlight, whose form and colour depend on the type as well.
 */
#include "gameplay/building/cell_view.h"

#include "base/log.h"
#include "gameplay/building/black_light_state_extension.h"
#include "gameplay/game_events.h"
#include "gameplay/stock/draggable_figure_view.h"

namespace App {

void CellView::OnCellTypeChanged(CellType type, bool withEvent) {
    Armature->SetActive(type == CellType::ARMATURE);
    Block->SetActive(type == CellType::BLOCK);
    switch (type) {
        case CellType::EMPTY:
        case CellType::ARMATURE: return;
        case CellType::BLOCK:
            SetFX->SetActive(true);
            if (!withEvent) return;
            return EventDispatcher::Dispatch(
                GameStatsUpdatedEvent{.SizeType = RewardSizeType::BLOCK, .Item = GetNode()});
    }
    // Reached only by a value outside the three cases, for which both nodes have just been hidden.
    Log::Error("Wrong cell type: {0}", static_cast<int>(type));
}

void CellView::OnCellStateChanged(BlackLightState state) {
    // Scaffolding that can be selected is marked by its outline; a highlight in any other case
    // goes to `Blacklight`.
    const bool selectable = state == BlackLightState::SELECT && _cell->Type() == CellType::ARMATURE;
    BlackLightStateExtension::Show(*ArmatureBlacklight, selectable ? state : BlackLightState::NEUTRAL);
    Blacklight->GetNode().SetActive(state != BlackLightState::NEUTRAL && !selectable);
    // A block takes the colour of OVERLAY whatever the state.
    Blacklight->SetColor(
        BlackLightStateExtension::GetColor(_cell->Type() == CellType::BLOCK ? BlackLightState::OVERLAY : state));
}

void CellView::OnPointerDown(const PointerEvent&) {
    if (_cell && _cell->State() == BlackLightState::SELECT) PointerDownCallback(*_cell);
}

void CellView::Awake() {
    Trigger->Touched.Add(this, &CellView::OnTouched);
}

void CellView::OnTouched(Collider& collider) {
    if (_cell && collider.GetNode().FindAbove<DraggableObject>()) TriggerEnterCallback(*_cell, collider);
}

}  // namespace App
