/*
 * Throws out bursts of short-lived pictures and animates them. `Burst` adds particles with random
 * properties, `Update` moves and ages them, drops the old ones and starts the next burst when it
 * is due, and `Draw` works out fade, size and turn from a particle's age.
 */
#include "engine/ui/particles.h"

#include <random>

#include "base/clock.h"
#include "engine/render/painter.h"
#include "engine/scene/node.h"

namespace Velmor {
namespace {

std::minstd_rand generator;

float Pick(Particles::Range range) {
    return Lerp(range.Min, range.Max, std::generate_canonical<float, 24>(generator));
}

template <class T>
const T& Pick(const std::vector<T>& choices) {
    // Needs at least one choice. `Burst` checks this for the sprites, but `Colors` must not be
    // left empty.
    return choices[generator() % choices.size()];
}

}  // namespace

void Particles::Burst() {
    // Starts again from 0 and not from what is left over, so a long frame brings one burst and not
    // several.
    _sinceBurst = 0;
    if (_settings.Sprites.empty()) return;
    const Vec2 origin = GetNode().LocalRect().At({Pick({0, 1}), Pick({0, 1})});
    const Color shared = Pick(_settings.Colors);
    for (int i = 0; i < _settings.Count; ++i) {
        const Transform heading = Transform::From({}, Pick(_settings.Direction), {1, 1});
        // `Look` points into the settings, so their sprites must stay in place while particles
        // live.
        _particles.push_back({.Look = &Pick(_settings.Sprites),
                              .Tint = _settings.ColorPerBurst ? shared : Pick(_settings.Colors),
                              .Position = origin,
                              .Velocity = heading.XAxis * Pick(_settings.Speed),
                              .Size = Pick(_settings.Size),
                              .Spin = Pick({-_settings.Spin, _settings.Spin}),
                              .Life = Pick(_settings.Life)});
    }
}

void Particles::Draw(Painter& painter, const Rect&) {
    for (const Particle& particle : _particles) {
        // Full for the first 60 % of the life, then down evenly: at 80 % it is 0.5, which draws
        // the particle at 0.75 of its size.
        const float fade = std::min((1 - particle.Age / particle.Life) * 2.5f, 1.0f);
        const float size = particle.Size * Lerp(0.5f, 1.0f, fade);
        // `size` is the width, and the height follows in proportion.
        const Vec2 shape = particle.Look->Size() / particle.Look->Size().X;
        // All sizes are drawn from one cached picture, that of the largest.
        const float zoom = painter.ScreenZoom() * _settings.Size.Max / size;
        painter.DrawPicture(particle.Look->GetPicture(), Rect::Around(particle.Position, shape * size),
                            particle.Tint.WithAlpha(particle.Tint.A * fade), zoom, particle.Spin * particle.Age);
    }
}

void Particles::OnEnable() {
    _particles.clear();
    Burst();
}

void Particles::Update() {
    const float seconds = ToSeconds(Clock::ScaledDelta());
    for (Particle& particle : _particles) {
        // The exponential makes the drag over a second the same at any frame rate. Y points up, so
        // gravity is subtracted.
        particle.Velocity =
            particle.Velocity * std::exp(-_settings.Drag * seconds) - Vec2{0, _settings.Gravity * seconds};
        particle.Position += particle.Velocity * seconds;
        particle.Age += seconds;
    }
    std::erase_if(_particles, [](const Particle& particle) { return particle.Age >= particle.Life; });

    _sinceBurst += seconds;
    if (_settings.Interval > 0 && _sinceBurst >= _settings.Interval) Burst();
}

}  // namespace Velmor
