/*
 * Drives the hand through two tasks and one tween: `_following` pins it to a node, `_moving`
 * repeats journeys, and `_animTween` fades or carries it. Both ways of playing first go through
 * `ResetHandState`, which ends whatever ran before, so they never compete for the hand's position.
 */
#include "gameplay/tutorial/tutorial_hand.h"

#include "base/clock.h"
#include "engine/scene/node.h"

namespace App {

void TutorialHand::Init(float fadeIn, float fadeOut) {
    _fadeInTime = fadeIn;
    _fadeOutTime = fadeOut;
    HandImage->SetAlpha(0);
}

void TutorialHand::PlayRotationHandAnimation(const Node& target, Vec2 offset) {
    PlayRotationHandAnimation(target.ScreenPosition() + offset);
    // Has to come after the call above, whose reset would cancel a follow started earlier.
    _following = Follow(target, offset);
}

void TutorialHand::PlayRotationHandAnimation(Vec2 targetPosition) {
    ResetHandState();
    GetNode().SetPosition(targetPosition);
    _animTween = Tweens::Fade(*HandImage, 1, _fadeInTime);
    HandAnimation->Play();
}

void TutorialHand::PlayMoveHandAnimation(WayFinder findWay) {
    ResetHandState();
    _moving = AnimHand(std::move(findWay));
}

void TutorialHand::DisableHand() {
    // It fades in the pose that it has.
    StopAnimations();
    DoFadeOut();
}

void TutorialHand::StopAnimations() {
    _moving.Cancel();
    _following.Cancel();
    _animTween.Kill();
    // Cleared by hand, so that `InFadeOut` does not depend on a killed fade still reaching its
    // `OnComplete`.
    _inFadeOut = false;
    HandAnimation->Stop();
}

void TutorialHand::ResetHandState() {
    StopAnimations();
    Node& inner = HandAnimation->GetNode();
    inner.SetAnchoredPosition({});
    inner.SetScale(1);
    inner.SetRotation(0);
}

void TutorialHand::DoFadeOut() {
    _inFadeOut = true;
    _animTween = Tweens::Fade(*HandImage, 0, _fadeOutTime).OnComplete({this, [this] { _inFadeOut = false; }});
}

/// The hand may come while its target still slides in, or moves with the camera.
Task TutorialHand::Follow(Handle<const Node> target, Vec2 offset) {
    while (target) {
        GetNode().SetPosition(target->ScreenPosition() + offset);
        co_await NextFrame();
    }
}

Task TutorialHand::AnimHand(WayFinder findWay) {
    // An empty way ends the task, and `InMoveAnim` turns false with it. Otherwise the next way is
    // asked for up to about 100 ms after a journey ends.
    while (const std::optional<Way> way = findWay()) {
        SetMoveSequence(*way);
        while (_animTween.IsPlaying()) co_await Delay(100ms);
    }
}

void TutorialHand::SetMoveSequence(Way way) {
    GetNode().SetPosition(way.Start);
    // With both fades at their default of 1, a journey lasts 1 + 1 + 1 = 3 seconds. The last move
    // takes no time and happens while the hand is invisible.
    _animTween = Sequence(*this)
                     .Append(Tweens::Fade(*HandImage, 1, _fadeInTime))
                     .Append(Tweens::Move(GetNode(), way.Target, ANIM_DUR))
                     .Append(Tweens::Fade(*HandImage, 0, _fadeOutTime))
                     .Append(Tweens::Move(GetNode(), way.Start, 0));
}

}  // namespace App
