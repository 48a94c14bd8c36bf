#pragma once

#include "app/player/app.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_button.h"
#include "gameplay/game_types.h"

namespace App {

/// A booster's button with its count, under the stock or in the depot. Any part may be left out.
class BoosterView : public Component {
public:
    Handle<UIButton> UiButton;
    Handle<Outline> Blacklight;
    Handle<Text> CounterText;
    /// In a round, a count of 0 shows as "+": a press then offers more.
    bool InGameView = false;

    /// Anything but `NEUTRAL` means that the booster is selected.
    BlackLightState BlacklightState() const { return _blacklightState; }
    void SetBlacklightState(BlackLightState state);

    void SetCountText(int count);

private:
    BlackLightState _blacklightState = BlackLightState::NEUTRAL;
};

}  // namespace App
