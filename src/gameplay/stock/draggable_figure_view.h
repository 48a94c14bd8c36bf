#pragma once

#include "base/callback.h"
#include "engine/input/pointer_handler.h"
#include "engine/ui/graphic.h"
#include "gameplay/game_types.h"
#include "gameplay/stock/figure_info.h"

namespace App {

/// Makes its node follow a drag, at the distance from the pointer that it had when the drag began.
class DraggableObject : public PointerHandler {
public:
    Callback<DraggableObject&> BeginDragCallback;
    Callback<DraggableObject&> DragCallback;
    Callback<DraggableObject&> EndDragCallback;

    /// If there is one, the node moves under it when a drag begins.
    Handle<Node> DragContainer;

    bool IsDragging() const { return _isDragging; }

    bool TakesDrags() const override { return true; }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    Vec2 _startDragPosition;
    Vec2 _startDragPointerPosition;
    bool _isDragging = false;
};

/// The copy of a stock figure that the player carries to the building. A tiny collider at its centre finds the cell.
class DraggableFigureView : public Component {
public:
    Handle<Image> FigureImage;
    Handle<DraggableObject> Draggable;
    Handle<Outline> FigureShadow;

    void Init(const FigureInfo& figureInfo, float degrees);
    void SetBlackLineState(BlackLightState state);
};

}  // namespace App
