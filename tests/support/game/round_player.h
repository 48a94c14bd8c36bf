#pragma once

#include <optional>
#include <vector>

#include "gameplay/building/building_logic_service.h"
#include "gameplay/stock/stock_view.h"
#include "support/game/game.h"

namespace App::Testing {

/// Plays a round by pointer: it finds where a figure fits and drags it there.
class RoundPlayer {
public:
    struct Move {
        Handle<FigureView> Figure;
        Vec2 Anchor;
    };

    explicit RoundPlayer(Game& game) : _game(game) {}

    static BuildingLogicService& Building() { return Game::Service<BuildingLogicService>(); }
    static StockView& Stock() { return Game::Service<StockView>(); }

    static std::vector<Move> LegalMoves();

    /// Sides that touch a block or the window's edge count for a move; height, and gaps left beneath, against it.
    static float Score(const Move& move);

    /// The one that packs the lowest and the tightest; none if nothing fits.
    static std::optional<Move> BestMove();

    /// Closes any interstitial, presses the play button, and waits for the stock.
    void StartRound();

    /// Until the stock has filled and its figures lie still.
    void WaitForStock();

    /// Scrolls the stock until the figure can be pressed.
    void Reveal(const FigureView& figure);

    /// Picks the figure up and holds it over its place, `miss` screen units off.
    void Carry(const Move& move, Vec2 miss = {});
    void Play(const Move& move);

    void TapFigure(const FigureView& figure);
    void TapCell(Vec2 point);

    /// Takes the first open card of a level-up or an event that costs no advertisement; false if neither is open.
    bool AnswerPopup();

    /// Answers a popup or else makes the best move; false once the round has stopped.
    bool TakeTurn();

private:
    Game& _game;
};

}  // namespace App::Testing
