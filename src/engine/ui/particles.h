#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace Velmor {

/// Small pictures that fly out of its node, on scaled time, while it is enabled. They are only decoration: they draw
/// on random numbers of their own, so they never change what the game's generator gives.
class Particles : public Element {
public:
    struct Range {
        float Min = 0;
        float Max = 0;
    };

    struct Settings {
        std::vector<Sprite> Sprites;
        /// One of these a particle, or with `ColorPerBurst` one a burst.
        std::vector<Color> Colors{Color{}};
        bool ColorPerBurst = false;
        /// A burst comes from one random point of the node's rectangle: the first when the component is enabled, and
        /// then one every `Interval` seconds if that is above 0.
        int Count = 12;
        float Interval = 0;
        Range Life{0.4f, 0.7f};
        Range Speed{200, 400};
        /// In degrees; 90 is up.
        Range Direction{0, 360};
        Range Size{20, 36};
        /// In degrees a second, either way.
        float Spin = 0;
        float Gravity = 0;
        /// The share of its speed that a particle loses a second.
        float Drag = 0;
    };

    explicit Particles(Settings settings) : _settings(std::move(settings)) {}

    void Burst();

    void Draw(Painter& painter, const Rect& rect) override;

private:
    struct Particle {
        const Sprite* Look;
        Color Tint;
        Vec2 Position;
        Vec2 Velocity;
        float Size;
        float Spin;
        float Life;
        float Age = 0;
    };

    void OnEnable() override;
    void Update() override;

    Settings _settings;
    std::vector<Particle> _particles;
    float _sinceBurst = 0;
};

}  // namespace Velmor
