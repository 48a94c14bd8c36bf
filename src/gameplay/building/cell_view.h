#pragma once

#include "engine/input/pointer_handler.h"
#include "engine/scene/collider.h"
#include "engine/ui/graphic.h"
#include "gameplay/building/cell.h"

namespace App {

/// Shows a cell, and passes on what reaches it: a dragged figure above it, or a press while it can be selected.
class CellView : public PointerHandler {
public:
    /// Once a frame while the dragged figure's collider is over the cell.
    Callback<Cell&, Collider&> TriggerEnterCallback;
    Callback<Cell&> PointerDownCallback;

    Handle<Collider> Trigger;
    Handle<Outline> ArmatureBlacklight;
    Handle<Node> Armature;
    Handle<Node> Block;
    Handle<Graphic> Blacklight;
    Handle<Node> SetFX;

    void SetCell(Cell& cell) { _cell = cell; }
    void OnCellTypeChanged(CellType type, bool withEvent);
    void OnCellStateChanged(BlackLightState state);

    void OnPointerDown(const PointerEvent& event) override;

private:
    void Awake() override;
    void OnTouched(Collider& collider);

    Handle<Cell> _cell;
};

}  // namespace App
