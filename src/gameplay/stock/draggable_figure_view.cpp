/*
 * Moves a figure's copy with the pointer and reports the start, the moves and the end of the drag
 * through callbacks; the copy itself shows a sprite, a rotation and an outline.
 */
#include "gameplay/stock/draggable_figure_view.h"

#include "gameplay/building/black_light_state_extension.h"

namespace App {

void DraggableObject::OnBeginDrag(const PointerEvent& event) {
    _isDragging = true;
    _startDragPosition = GetNode().Position();
    _startDragPointerPosition = event.Position;
    if (DragContainer) GetNode().SetParent(*DragContainer);
    BeginDragCallback(*this);
}

void DraggableObject::OnDrag(const PointerEvent& event) {
    if (!_isDragging) return;
    // The exact origin is what a pointer without a position reports.
    if (event.Position != Vec2{})
        GetNode().SetPosition(_startDragPosition + event.Position - _startDragPointerPosition);
    // Called even when the position was skipped.
    DragCallback(*this);
}

void DraggableObject::OnEndDrag(const PointerEvent&) {
    // The flag falls before the callback, so an end that comes again during it, as from
    // `FigureView::Discard`, raises nothing twice.
    if (std::exchange(_isDragging, false)) EndDragCallback(*this);
}

void DraggableFigureView::Init(const FigureInfo& figureInfo, float degrees) {
    FigureImage->SetSprite(figureInfo.FigureSprite);
    FigureImage->SetNativeSize();
    GetNode().SetRotation(degrees);
    SetBlackLineState(BlackLightState::NEUTRAL);
}

void DraggableFigureView::SetBlackLineState(BlackLightState state) {
    BlackLightStateExtension::Show(*FigureShadow, state);
}

}  // namespace App
