/*
 * Small components for decoration that act on their own node, on its animator or through an event
 * name.
 */
#include "gameplay/round/scene_behaviours.h"

#include "base/clock.h"
#include "base/log.h"
#include "base/random.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_view.h"

namespace App {

void Rotate::Start() {
    // Starting from the node's present spin avoids a jump on the first update.
    _angle = GetNode().Spin();
}

void Rotate::Update() {
    // The remainder keeps the angle below a full turn, so it does not lose precision as it grows:
    // 350 plus 20 becomes 10.
    _angle = std::fmod(_angle + DEGREES_A_SECOND * ToSeconds(Clock::ScaledDelta()), 360.0f);
    GetNode().SetSpin(_angle);
}

void AnimationEventActions::SendEvent(std::string_view eventName) {
    UIGameEvents::Send(eventName);
}

void AnimationEventActions::DisableAnimator() {
    if (auto* animator = GetNode().GetComponent<Animator>()) animator->SetEnabled(false);
}

void AnimationEventActions::DisableObject() {
    GetNode().SetActive(false);
}

void AnimationEventActions::DestroyObject() {
    GetNode().Destroy();
}

void MicroAnimationRandomizer::OnEnable() {
    // The animator found is kept for later enablings; with none, nothing is played.
    if (!Target) Target = GetNode().GetComponent<Animator>();
    if (Target) Target->Play(Random::Range(0.0f, 1.0f));
}

void CaptureScreenshotPlaymode::Start() {
    Log::Info("Use the Inspector to take a screenshot");
}

}  // namespace App
