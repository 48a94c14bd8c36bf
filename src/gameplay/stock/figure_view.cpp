/*
 * Keeps a stock figure's picture, cells and selection state in step, and makes taps, turns and
 * drags of pointer input. A drag creates a `DraggableFigureView`, to which later moves and the end
 * are passed on; its callbacks come back to `BeginDrag` and `EndDrag`, which change the picture's
 * alpha and dispatch the drag events. Every rotation goes through `Turn`, so the angle and the
 * cells change together. `Init` has to come first, since it supplies the drag container and the
 * templates.
 */
#include "gameplay/stock/figure_view.h"

#include <set>

#include "base/log.h"
#include "gameplay/building/black_light_state_extension.h"
#include "gameplay/game_events.h"

namespace App {
namespace {

void LogPoints(std::string_view what, const FigureInfo& figure) {
    std::string points;
    for (const Vec2 point : figure.PointList)
        points += Format(" ({0}, {1})", static_cast<int>(point.X), static_cast<int>(point.Y));
    Log::Info("{0} figure {1}{2}", what, figure.Name, points);
}

// Counts the columns or rows in use, not the cells: (0, 0), (0, 1) and (1, 0) have two distinct X
// and two distinct Y, so both are even.
bool HasEvenCount(const std::vector<Vec2>& points, float Vec2::*axis) {
    std::set<float> distinct;
    for (const Vec2& point : points) distinct.insert(point.*axis);
    return distinct.size() % 2 == 0;
}

}  // namespace

void FigureView::Init(FigureInfo figureInfo, Node& dragContainer, int quarterTurns) {
    _figureInfo = std::move(figureInfo);
    _dragContainer = dragContainer;
    _rotationCount = 0;
    CalcEven();

    const Vec2 size = _figureInfo.FigureSprite.Size();
    FigureImage->SetSprite(_figureInfo.FigureSprite);
    FigureImage->SetNativeSize();
    // With a `Room` of 200, a 400 by 100 picture is shown at 0.5 even if `PictureScale` is 1.
    FigureImage->GetNode().SetScale(std::min(PictureScale, Room / std::max(size.X, size.Y)));
    FigureImage->GetNode().SetRotation(0);
    SetBlackLineState(BlackLightState::NEUTRAL);
    for (int i = 0; i < quarterTurns; ++i) Turn(true);
}

void FigureView::RotateFigure(bool instantly) {
    Turn(instantly);
    EventDispatcher::Dispatch(FigureRotatedEvent{});
}

void FigureView::SetState(FigureState state) {
    // A figure already picked for rotation stays so through the delete booster: `DELETE` makes it
    // `SAVE_ROTATION_AND_DELETE`, from which `NONE` leads back to `SAVE_ROTATION`.
    const bool rotatable = _state == FigureState::SAVE_ROTATION || _state == FigureState::SAVE_ROTATION_AND_DELETE;
    switch (state) {
        case FigureState::NONE:
            SetBlackLineState(BlackLightState::NEUTRAL);
            // Undoes the paleness that `ROTATION` gave it.
            if (_state == FigureState::SAVE_ROTATION) MakeCommon();
            _state = rotatable ? FigureState::SAVE_ROTATION : state;
            return;
        case FigureState::ROTATION:
            if (_state == FigureState::SAVE_ROTATION) return MakePale();
            _state = state;
            return SetBlackLineState(BlackLightState::ROTATION);
        case FigureState::SAVE_ROTATION:
            _state = state;
            SetBlackLineState(BlackLightState::NEUTRAL);
            RotationIcon->SetActive(true);
            RotateFigure(false);
            _isFirstRotation = true;
            return;
        case FigureState::DELETE:
            _state = _state == FigureState::SAVE_ROTATION ? FigureState::SAVE_ROTATION_AND_DELETE : state;
            return SetBlackLineState(BlackLightState::DELETE);
        case FigureState::SAVE_ROTATION_AND_DELETE: return;
    }
}

void FigureView::SetBlackLineState(BlackLightState state) {
    BlackLightStateExtension::Show(*FigureShadow, state);
}

void FigureView::SetDraggableObjectBlackLineState(BlackLightState state) {
    if (_draggableFigureView) _draggableFigureView->SetBlackLineState(state);
}

void FigureView::SlideOut(float distance, float seconds) {
    Node& node = GetNode();
    // A hidden or already leaving figure is left alone, so repeated refreshes of the stock do not
    // add the distance twice.
    if (!node.Active() || _slide.IsPlaying()) return;
    node.EditHints().Ignore = true;
    const auto hide = [&node] { node.SetActive(false); };
    _slide = Tweens::AnchoredMoveX(node, node.AnchoredPosition().X + distance, seconds).OnComplete({this, hide});
}

void FigureView::ReturnToRow() {
    // Killed first, or the end of the slide would hide the figure that has just returned.
    _slide.Kill();
    GetNode().EditHints().Ignore = false;
    GetNode().SetActive(true);
}

void FigureView::Discard() {
    OnEndDrag({});
    GetNode().Destroy();
}

void FigureView::OnPointerDown(const PointerEvent&) {
    _isHeld = true;
    _isDragWithheld = false;
    if (IsClickable) PointerDownCallback(*this);
}

void FigureView::OnPointerUp(const PointerEvent&) {
    _isHeld = false;
    // Cleared here because the test below may stop before it gets that far.
    const bool withheld = std::exchange(_isDragWithheld, false);
    // A drag must still be marked when its release arrives, or the release would count as a tap;
    // this relies on coming before `OnEndDrag`.
    if (_isDragging || std::exchange(_isFirstRotation, false) || withheld) return;
    if (_state == FigureState::SAVE_ROTATION) RotateFigure(false);
}

void FigureView::OnBeginDrag(const PointerEvent& event) {
    _isDragWithheld = !IsDragAllowed;
    if (!IsInteractable || !IsDragAllowed) return;
    _isDragging = true;
    DraggableFigureView& copy = CreateDraggableFigureView();
    const float height = copy.FigureImage->GetNode().WorldRect().Height();
    // Set before the copy's `OnBeginDrag`, which records this position as the start of the drag.
    copy.GetNode().SetPosition(event.Position + Vec2{0, height / 2 + OFFSET_BOTTOM_Y * WorldUnit});
    copy.Draggable->OnBeginDrag(event);
}

void FigureView::OnDrag(const PointerEvent& event) {
    if (IsInteractable && _draggableFigureView) _draggableFigureView->Draggable->OnDrag(event);
}

void FigureView::OnEndDrag(const PointerEvent& event) {
    _isDragging = false;
    // Does not depend on `IsInteractable`, so a drag whose figure was locked meanwhile still ends.
    if (_draggableFigureView) _draggableFigureView->Draggable->OnEndDrag(event);
}

void FigureView::Turn(bool instantly) {
    ++_rotationCount;
    // The target angle comes from the count of turns, so a turn cut short loses nothing: the fifth
    // ends at -90 degrees.
    _turn.Kill();
    if (instantly) {
        FigureImage->GetNode().SetRotation(Angle());
    } else {
        _turn = Tweens::Rotate(FigureImage->GetNode(), Angle(), ROTATION_ANIM_DUR);
    }
    LogPoints("Rotate", _figureInfo);
    _figureInfo.PointList = TurnedClockwise(std::move(_figureInfo.PointList));
    LogPoints("Rotated", _figureInfo);
    CalcEven();
}

void FigureView::CalcEven() {
    _isEven = {HasEvenCount(_figureInfo.PointList, &Vec2::X), HasEvenCount(_figureInfo.PointList, &Vec2::Y)};
}

DraggableFigureView& FigureView::CreateDraggableFigureView() {
    DraggableFigureView& copy = _figureInfo.DraggableFigureTemplate.Instantiate(*_dragContainer);
    // The copy takes the final angle, which matches the cells even while the picture is still
    // turning.
    copy.Init(_figureInfo, Angle());
    copy.Draggable->DragContainer = _dragContainer;
    copy.Draggable->BeginDragCallback = {this, &FigureView::BeginDrag};
    copy.Draggable->EndDragCallback = {this, &FigureView::EndDrag};
    _draggableFigureView = copy;
    return copy;
}

void FigureView::BeginDrag() {
    MakePale();
    EventDispatcher::Dispatch(FigureBeginDragEvent{.FigureView = this});
}

void FigureView::EndDrag(DraggableObject& copy) {
    MakeCommon();
    EventDispatcher::Dispatch(FigureEndDragEvent{.FigureView = this});
    copy.GetNode().Destroy();
}

}  // namespace App
