#pragma once

#include "base/callback.h"
#include "engine/scene/component.h"

namespace Velmor {

/// Plays one animation on its node, on scaled time, while it is enabled.
class Animator : public Component {
public:
    struct Event {
        /// From 0 to 1.
        float Time;
        Callback<> Action;
    };

    float Seconds = 1;
    bool Loops = true;
    /// Whether it starts from the beginning each time it is enabled.
    bool PlaysOnEnable = true;
    /// Poses the node for a time from 0 to 1.
    std::function<void(Node& node, float time)> Pose;
    std::vector<Event> Events;

    void Play(float time = 0);
    void Stop() { _playing = false; }
    bool IsPlaying() const { return _playing; }
    float Time() const { return _time; }

private:
    void OnEnable() override;
    void Update() override;

    float _time = 0;
    bool _playing = false;
};

}  // namespace Velmor
