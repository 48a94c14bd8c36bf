#pragma once

#include "support/game/game.h"

namespace App::Testing {

/// Does just what the tutorial's hand shows, and knows nothing else of the game.
class Pupil {
public:
    /// The last drop has been made, and the hand shows nothing more.
    static constexpr int LAST_STEP = 11;

    explicit Pupil(Game& game) : _game(game) {}

    static int Step() { return Sandbox::Logged(" of Tutorial"); }

    void FollowTheHand();
    void FollowTheHandToTheLobby();

private:
    Game& _game;
    int _gestures = 0;
};

}  // namespace App::Testing
