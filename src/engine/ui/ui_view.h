#pragma once

#include <optional>
#include <string_view>

#include "base/signal.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace Velmor {

enum class Side { None, Left, Right, Top, Bottom };

/// How a view looks at the hidden end of its animation.
struct Transition {
    /// The side that it slides to or from, by its own width or height unless `Distance` is given.
    Side Slide = Side::None;
    float Distance = 0;
    float Alpha = 0;
    float Scale = 1;
    float Seconds = 0.25f;
    Ease Easing = Ease::OutCubic;
    /// How long it keeps to where it starts before it moves, in the same real time.
    float Delay = 0;
};

/// A part of the screen that shows and hides with an animation, on real time. Its node is inactive while it is hidden,
/// and takes no presses until it has finished showing, nor while it is hiding: a press that was meant for what lay
/// there before must not land on what has just come. One that starts hidden is active for its first frame, unseen, so
/// that its components wake with the scene.
class UIView : public Component {
public:
    enum class State { Hidden, Showing, Visible, Hiding };

    explicit UIView(bool startsVisible = false) : _state(startsVisible ? State::Visible : State::Hidden) {}

    Transition ShowTransition;
    Transition HideTransition{.Seconds = 0.2f, .Easing = Ease::InQuad};
    /// What slides and scales, if not the view's own node. The whole view fades.
    Handle<Node> Body;

    Signal<> ShowStarted;
    Signal<> ShowFinished;
    Signal<> HideStarted;
    Signal<> HideFinished;

    /// Each does nothing when the view is there or on its way already, except that `instantly` cuts the way short.
    void Show(bool instantly = false);
    void Hide(bool instantly = false);

    State GetState() const { return _state; }
    bool IsVisible() const { return _state == State::Visible; }
    bool IsShowing() const { return _state == State::Showing; }
    bool IsHiding() const { return _state == State::Hiding; }
    bool IsHidden() const { return _state == State::Hidden; }

    /// The anchored position that the node takes whenever it is shown.
    void SetCustomStartPosition(Vec2 position) { _customStart = position; }

protected:
    /// Before the matching signal.
    virtual void OnStateChanged() {}

private:
    void Start() override;
    void Enter(State state, const Signal<>& signal);
    void Animate(const Transition& transition, float to, void (UIView::*finish)(), bool instantly);
    void Pose(const Transition& transition, float shown);
    void FinishShowing();
    void FinishHiding();

    State _state;
    float _shown = 0;
    Tween _tween;
    std::optional<Vec2> _customStart;
};

/// A view that lies over everything, is shown once and then destroyed.
class UIPopup : public UIView {
public:
    enum class Action { Show, Hide };

    /// Any popup begins an animation.
    static inline Signal<UIPopup&, Action> Animating;

    /// From the start of their show to the end of their hide, oldest first.
    static std::vector<UIPopup*> VisiblePopups();

    /// Called once the popup is hidden. There is one, and setting it replaces the last.
    Callback<> OnHidden;

private:
    void OnStateChanged() override;
};

/// Named events that animations send to whoever listens.
struct UIGameEvents {
    static inline Signal<std::string_view> Sent;

    static void Send(std::string_view name) { Sent.Raise(name); }
};

}  // namespace Velmor
