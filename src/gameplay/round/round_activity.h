#pragma once

#include "gameplay/game_events.h"

namespace App {

/// What the round is doing, as its events tell it, for those who wait for a good moment to interrupt it.
class RoundActivity : public Velmor::Object {
public:
    /// A game over leaves the round paused, so the owner clears this when the next one starts.
    bool IsPaused = false;
    bool IsStopped = false;

    RoundActivity();

    bool IsRunning() const { return !IsPaused && !IsStopped; }
};

}  // namespace App
