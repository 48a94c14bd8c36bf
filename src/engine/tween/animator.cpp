/*
 * Advances a time from 0 to 1 on each update, poses the node, then fires the events passed on the
 * way.
 */
#include "engine/tween/animator.h"

#include "base/clock.h"

namespace Velmor {

void Animator::Play(float time) {
    _time = time;
    _playing = true;
    if (Pose) Pose(GetNode(), _time);
}

void Animator::OnEnable() {
    if (PlaysOnEnable) Play();
}

void Animator::Update() {
    if (!_playing) return;
    const float from = _time;
    const float to = from + ToSeconds(Clock::ScaledDelta()) / Seconds;
    _playing = Loops || to < 1;
    _time = Loops ? std::fmod(to, 1.0f) : std::min(to, 1.0f);
    if (Pose) Pose(GetNode(), _time);

    // Iterates over a copy, so an action may change `Events`.
    for (const Event& event : std::vector(Events)) {
        const bool passed = event.Time >= from && (event.Time < to || to >= 1);
        // Looping from 0.9 to 1.2 fires events from 0.9 on and, after the wrap, those before 0.2.
        const bool passedAfterWrapping = Loops && event.Time < to - 1;
        if (passed || passedAfterWrapping) event.Action();
    }
}

}  // namespace Velmor
