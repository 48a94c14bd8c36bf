/*
 * Moves a view between hidden and visible, with _shown as the position on the way from 0 to 1.
 * Show and Hide change the state, tell the listeners through Enter and then start Animate, whose
 * tween calls Pose and ends in a Finish method. A view that is turned round midway goes on from
 * the _shown it has reached. Popups also keep a shared list in the order of showing, and destroy
 * their node once hidden.
 */
#include "engine/ui/ui_view.h"

#include <array>

#include "engine/scene/node.h"

namespace Velmor {
namespace {

std::vector<Handle<UIPopup>> visiblePopups;

}  // namespace

void UIView::Show(bool instantly) {
    if (IsVisible() || (IsShowing() && !instantly)) return;
    if (!IsShowing()) {
        if (_customStart) GetNode().SetAnchoredPosition(*_customStart);
        if (IsHidden()) _shown = 0;
        _tween.Kill();
        // Set before the node becomes active, because Start switches off a node whose view is
        // still Hidden.
        _state = State::Showing;
        GetNode().SetInteractable(false);
        GetNode().SetActive(true);
        if (IsShowing()) Enter(State::Showing, ShowStarted);
    }
    // Any of the listeners may have turned it round.
    if (IsShowing()) Animate(ShowTransition, 1, &UIView::FinishShowing, instantly);
}

void UIView::Hide(bool instantly) {
    if (IsHidden() || (IsHiding() && !instantly)) return;
    if (!IsHiding()) {
        // A view that started visible was never animated, so _shown may still be 0 here.
        if (IsVisible()) _shown = 1;
        _tween.Kill();
        GetNode().SetInteractable(false);
        Enter(State::Hiding, HideStarted);
    }
    if (IsHiding()) Animate(HideTransition, 0, &UIView::FinishHiding, instantly);
}

void UIView::Start() {
    if (IsHidden()) GetNode().SetActive(false);
}

void UIView::Enter(State state, const Signal<>& signal) {
    _state = state;
    OnStateChanged();
    signal.Raise();
}

void UIView::Animate(const Transition& transition, float to, void (UIView::*finish)(), bool instantly) {
    _tween.Kill();
    if (instantly || transition.Seconds <= 0) {
        Pose(transition, to);
        return (this->*finish)();
    }
    // Without a given Distance, Pose slides by the body's size, which must be up to date first.
    if (transition.Slide != Side::None) GetNode().UpdateLayout();
    // Posed at once, so that the view does not appear at its resting place before the tween or the
    // delay has run.
    Pose(transition, _shown);
    const Tween move =
        Tweens::Value(*this, _shown, to, transition.Seconds, std::bind_front(&UIView::Pose, this, transition))
            .SetEase(transition.Easing);
    if (transition.Delay <= 0) {
        _tween = move.UseRealTime().OnComplete({this, finish});
        return;
    }
    const float start = _shown;
    Sequence sequence(*this);
    // The delay is a tween from a value to itself, which puts it on the same real time as the
    // move.
    sequence.Append(Tweens::Value(*this, start, start, transition.Delay, [](float) {}));
    sequence.Append(move);
    _tween = sequence.UseRealTime().OnComplete({this, finish});
}

void UIView::Pose(const Transition& transition, float shown) {
    static constexpr std::array<Vec2, 5> TOWARDS{{{0, 0}, {-1, 0}, {1, 0}, {0, 1}, {0, -1}}};
    _shown = shown;
    Node& body = Body ? *Body : GetNode();
    const Vec2 reach = transition.Distance > 0 ? Vec2{1, 1} * transition.Distance : body.Size();
    // With Slide at Left, a width of 300 and shown at 0.25, the offset is -1 * 300 * 0.75 = -225.
    body.SetOffset(TOWARDS[static_cast<int>(transition.Slide)] * reach * (1 - shown));
    body.SetScale(Lerp(transition.Scale, 1.0f, shown));
    GetNode().SetAlpha(std::clamp(Lerp(transition.Alpha, 1.0f, shown), 0.0f, 1.0f));
}

void UIView::FinishShowing() {
    GetNode().SetInteractable(true);
    Enter(State::Visible, ShowFinished);
}

void UIView::FinishHiding() {
    _state = State::Hidden;
    GetNode().SetActive(false);
    // Switching the node off may have led to a new Show, and then the hide has not finished.
    if (IsHidden()) Enter(State::Hidden, HideFinished);
}

std::vector<UIPopup*> UIPopup::VisiblePopups() {
    std::erase(visiblePopups, Handle<UIPopup>());
    std::vector<UIPopup*> popups;
    for (const auto& popup : visiblePopups) popups.push_back(popup.Get());
    return popups;
}

void UIPopup::OnStateChanged() {
    if (IsShowing() || IsHidden()) {
        // A popup shown again while it was hiding loses its old place and joins the end, so it is
        // listed once.
        std::erase_if(visiblePopups, [this](const Handle<UIPopup>& popup) { return !popup || popup == this; });
    }
    switch (GetState()) {
        case State::Showing: visiblePopups.emplace_back(this); return Animating.Raise(*this, Action::Show);
        case State::Hiding: return Animating.Raise(*this, Action::Hide);
        case State::Visible: return;
        // The callback is taken out before it is called, so it runs once. HideFinished comes after
        // it, as Enter calls OnStateChanged first.
        case State::Hidden: GetNode().Destroy(); return std::exchange(OnHidden, nullptr)();
    }
}

}  // namespace Velmor
