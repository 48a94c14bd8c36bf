#pragma once

#include "engine/ui/graphic.h"
#include "gameplay/game_types.h"

namespace App {

/// What each highlight looks like, alike on cells, figures and booster buttons.
struct BlackLightStateExtension {
    static constexpr Velmor::Color GetColor(BlackLightState state) {
        switch (state) {
            case BlackLightState::CORRECT: return {0, 1, 0, 0.5f};
            case BlackLightState::WRONG:
            case BlackLightState::DELETE: return {1, 0, 0, 0.5f};
            case BlackLightState::SELECT:
            case BlackLightState::ROTATION: return {1, 235 / 255.0f, 4 / 255.0f, 0.5f};
            default: return {0, 0, 0, 0.5f};
        }
    }

    /// Lights the outline in the state's colour, or puts it out for `NEUTRAL`.
    static void Show(Velmor::Outline& outline, BlackLightState state) {
        outline.Tint = GetColor(state);
        outline.SetEnabled(state != BlackLightState::NEUTRAL);
    }
};

}  // namespace App
