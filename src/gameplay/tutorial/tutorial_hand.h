#pragma once

#include "app/player/app.h"
#include "base/task.h"
#include "engine/tween/animator.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"

namespace App {

/// A pointing hand that taps something on the screen, or travels again and again from one place to another.
class TutorialHand : public Component {
public:
    static constexpr float ANIM_DUR = 1;

    /// A way is asked for at the start of each journey, since figures slide and the camera moves.
    struct Way {
        Vec2 Start;
        Vec2 Target;
    };
    using WayFinder = std::function<std::optional<Way>()>;

    /// On the inner part, which it moves, scales and turns.
    Handle<Animator> HandAnimation;
    Handle<Image> HandImage;

    void Init(float fadeIn, float fadeOut);

    void PlayRotationHandAnimation(const Node& target, Vec2 offset);
    void PlayRotationHandAnimation(Vec2 targetPosition);
    void PlayMoveHandAnimation(WayFinder findWay);
    void DisableHand();

    bool InFadeOut() const { return _inFadeOut; }
    bool InMoveAnim() const { return _moving.Running(); }

private:
    void StopAnimations();
    void ResetHandState();
    void DoFadeOut();
    Task Follow(Handle<const Node> target, Vec2 offset);
    Task AnimHand(WayFinder findWay);
    void SetMoveSequence(Way way);

    float _fadeInTime = 1;
    float _fadeOutTime = 1;
    bool _inFadeOut = false;
    Task _moving;
    Task _following;
    Tween _animTween;
};

}  // namespace App
