#pragma once

#include "support/game/round_player.h"

namespace App::Testing {

/// The player for whom the tables are tuned: four seconds over each move, in real time, and no booster or
/// advertisement.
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
        /// The round's clock at the ending, in seconds.
        float TimeLeft = 0;
        /// Only where an event leaves no other way on.
        int Advertisements = 0;
        /// The real time over moves: from looking at the board to the stock lying still again.
        Duration Moving{};
    };

    explicit CarefulPlayer(Game& game) : _game(game) {}

    /// From the lobby to the lobby, in the current city.
    Round PlayRound();

private:
    /// False if a popup or the end came first, or nothing fits.
    bool MakeMove();
    void ChooseSkill();
    /// True if only an advertisement led on.
    bool AnswerEvent();
    void ReturnToLobby();

    Game& _game;
    RoundPlayer _player{_game};
    /// The time that the coming move takes, and what of it has gone on looking at the board.
    std::optional<Duration> _pace;
    Duration _looked{};
};

}  // namespace App::Testing
