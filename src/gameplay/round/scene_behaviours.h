#pragma once

// Small components that scenes and templates carry for decoration. Only the engine and animations call them.

#include <string_view>

#include "engine/tween/animator.h"

namespace App {

using namespace Velmor;

/// Spins its node like a coin, on scaled time.
class Rotate : public Component {
    static constexpr float DEGREES_A_SECOND = 100;

    void Start() override;
    void Update() override;

    float _angle = 0;
};

/// What the events of an animation on the same node can do.
class AnimationEventActions : public Component {
public:
    void SendEvent(std::string_view eventName);
    void DisableAnimator();
    void DisableObject();
    void DestroyObject();
};

/// Starts an animation from a random point each time it is enabled, so that copies of it run out of step.
class MicroAnimationRandomizer : public Component {
public:
    /// That of its own node, if none is given.
    Handle<Animator> Target;

private:
    void OnEnable() override;
};

/// Marks a scene of which screenshots are taken from outside the game.
class CaptureScreenshotPlaymode : public Component {
    void Start() override;
};

}  // namespace App
