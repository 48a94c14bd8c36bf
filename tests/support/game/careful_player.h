#pragma once

#include "support/game/round_player.h"

namespace App::Testing {

/// The player for whom the tables are tuned: three to four seconds over each move, and no booster or advertisement.
class CarefulPlayer {
public:
    struct Round {
        GameOverCause Ending = GameOverCause::NONE;
        /// From the press on play to the ending, with the time spent over popups.
        Duration Length{};
        int Moves = 0;
        int Floors = 0;
        int LevelUps = 0;
        int Events = 0;
    };

    explicit CarefulPlayer(Game& game) : _game(game) {}

    /// From the lobby to the lobby, in the current city.
    Round PlayRound();

private:
    void MakeMove();
    void ChooseSkill();
    void AnswerEvent();
    void ReturnToLobby();

    Game& _game;
    RoundPlayer _player{_game};
};

}  // namespace App::Testing
