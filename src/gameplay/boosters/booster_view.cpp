/*
 * Shows a booster's highlight and count, passing over an outline or text that is not set.
 */
#include "gameplay/boosters/booster_view.h"

#include "gameplay/building/black_light_state_extension.h"

namespace App {

void BoosterView::SetBlacklightState(BlackLightState state) {
    _blacklightState = state;
    // Any other state is stored, but the outline stays as it was.
    const bool shown = state == BlackLightState::NEUTRAL || state == BlackLightState::SELECT;
    if (Blacklight && shown) BlackLightStateExtension::Show(*Blacklight, state);
}

void BoosterView::SetCountText(int count) {
    if (CounterText) CounterText->SetText(InGameView && count == 0 ? "+" : std::to_string(count));
}

}  // namespace App
