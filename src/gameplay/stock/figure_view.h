#pragma once

#include "engine/tween/tween.h"
#include "gameplay/stock/draggable_figure_view.h"

namespace App {

/// A figure in the stock. It stays there, pale, while a copy of it is dragged; a tap applies the selected booster to
/// it, or turns it once the rotation booster has picked it.
class FigureView : public PointerHandler {
public:
    /// How far the dragged copy's lower edge is above the pointer, in world units.
    static constexpr float OFFSET_BOTTOM_Y = 0.65f;
    static constexpr float ROTATION_ANIM_DUR = 0.2f;

    Callback<FigureView&> PointerDownCallback;

    /// Its node is what turns.
    Handle<Image> FigureImage;
    Handle<Node> RotationIcon;
    Handle<Outline> FigureShadow;
    /// The picture is shown at this scale, or smaller if its longer side would exceed `Room`.
    float PictureScale = 1;
    float Room = SCREEN_SIZE.X;
    /// The length of a world unit on the screen.
    float WorldUnit = 1;

    /// Whether it may be dragged, and whether a press reaches `PointerDownCallback`.
    bool IsInteractable = false;
    bool IsClickable = true;

    /// Whether the round takes figures at all. The stock keeps it apart from `IsInteractable`, which drags and boosters
    /// take away and give back as they go: none of them may give back what a stopped round withholds. A press still
    /// reaches `PointerDownCallback`, so that a booster can be applied to the figure, and a tap turns it as ever; the
    /// release of a drag that this withholds does not.
    bool IsDragAllowed = true;

    /// The first `quarterTurns` are part of making the figure, so nobody hears of them.
    void Init(FigureInfo figureInfo, Node& dragContainer, int quarterTurns = 0);

    const FigureInfo& Info() const { return _figureInfo; }
    FigureState State() const { return _state; }

    /// From the press to the release. A drag begins only once the pointer has moved, but the player has taken the
    /// figure from the moment it was pressed.
    bool IsHeld() const { return _isHeld; }
    bool IsDragging() const { return _isDragging; }

    /// Whether its width, and its height, is an even number of cells.
    std::pair<bool, bool> IsEven() const { return _isEven; }

    /// A quarter turn clockwise. The points change at once, even while the picture takes its time.
    void RotateFigure(bool instantly);

    void SetState(FigureState state);
    void SetBlackLineState(BlackLightState state);
    void SetDraggableObjectBlackLineState(BlackLightState state);
    void MakePale() { FigureImage->SetAlpha(0.5f); }
    void MakeCommon() { FigureImage->SetAlpha(1); }

    /// Leaves the stock's row sideways and hides; and takes its place in the row again.
    void SlideOut(float distance, float seconds);
    void ReturnToRow();

    /// Ends any drag, and destroys the figure.
    void Discard();

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    bool TakesDrags() const override { return true; }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    float Angle() const { return -90.0f * (_rotationCount % 4); }
    void Turn(bool instantly);
    void CalcEven();
    DraggableFigureView& CreateDraggableFigureView();
    void BeginDrag();
    void EndDrag(DraggableObject& copy);

    FigureInfo _figureInfo;
    FigureState _state = FigureState::NONE;
    std::pair<bool, bool> _isEven;
    int _rotationCount = 0;
    bool _isDragging = false;
    bool _isHeld = false;
    /// The release that follows belongs to the press that picked the figure, and must not turn it again.
    bool _isFirstRotation = false;
    /// The player tried to drag it out of a stopped round. The release ends that try, and is no tap that turns it.
    bool _isDragWithheld = false;
    Handle<DraggableFigureView> _draggableFigureView;
    Handle<Node> _dragContainer;
    Tween _turn;
    Tween _slide;
};

}  // namespace App
