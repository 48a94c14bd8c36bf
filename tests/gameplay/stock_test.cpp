/*
 * Checks the stock from which the player takes figures: what is on show, how it scrolls and
 * refills, and how draws follow the weights in the tables. Filling is asynchronous, so tests that
 * need a full stock call WaitForStock() first. Shown() turns the visible row into a short text
 * such as "<123>", which lets a whole state be compared at once.
 */
#include "backend/api/tables/dravo_table_blocks_weights_item.h"
#include "support/game/round_fixture.h"

namespace App::Testing {
namespace {

class StockTest : public RoundTest {
protected:
    /// A digit for each figure that is on show, and arrows where they are.
    std::string Shown() {
        // Reading the stock moves the game on by 700 ms, so a scroll under way has time to end
        // before the figures are looked at.
        game.StepFor(700ms);
        std::string shown = Game::Has("Stock/Left") ? "<" : "";
        for (std::size_t i = 0; i < Stock().FigureViews().size(); ++i) {
            if (Figure(i).GetNode().Active() && Game::CanPress(Figure(i).GetNode())) shown += std::to_string(i);
        }
        return shown + (Game::Has("Stock/Right") ? ">" : "");
    }
};

TEST_F(StockTest, ShowsThreeFiguresAtATime) {
    player.StartRound();
    EXPECT_EQ(Shown(), "01");
    RaiseSkill(SkillType::STOCKMAN, 1);
    player.WaitForStock();
    EXPECT_EQ(Shown(), "012>");
    game.Press("Stock/Right");
    EXPECT_EQ(Shown(), "<123>");
    game.Shot("stock_scrolled");

    // A figure that comes back before it has quite left stays.
    game.Press("Stock/Right");
    game.Press("Stock/Left");
    EXPECT_EQ(Shown(), "<123>");

    game.Press("Stock/Right");
    EXPECT_EQ(Shown(), "<234");
    // The stock holds five figures, 0 to 4, and shows its right end. Without figure 4 the window
    // slides back to 1 to 3, and once a second figure is gone the remaining three fit and both
    // arrows vanish.
    player.Play({Figure(4), {0, 0}});
    EXPECT_EQ(Shown(), "<123");
    player.Play({Figure(1), {1, 0}});
    EXPECT_EQ(Shown(), "012");
}

TEST_F(StockTest, AFigureLeavesTheWindowOnTheSideOnWhichItLies) {
    player.StartRound();
    RaiseSkill(SkillType::STOCKMAN, 3);
    player.WaitForStock();
    const int count = static_cast<int>(Stock().FigureViews().size());
    // Seven is the least that works. With six, the middle figure 3 would already be the first of
    // the last three, and no further press could push it out.
    ASSERT_GE(count, 7);

    // From the middle of the list on, a figure that leaves on the left is one of the second half.
    const int middle = count / 2;
    for (int i = 0; i < middle; ++i) game.Press("Stock/Right");
    game.StepFor(700ms);
    const float before = Figure(middle).GetNode().ScreenRect().Center().X;
    game.Press("Stock/Right");
    // 200 ms catches the figure on its way out, when its direction can still be seen.
    game.StepFor(200ms);
    EXPECT_LT(Figure(middle).GetNode().ScreenRect().Center().X, before);
    EXPECT_EQ(Shown().substr(0, 2), "<" + std::to_string(middle + 1));

    // Back at the start, a figure of the first half leaves on the right.
    while (Game::Has("Stock/Left")) game.Press("Stock/Left");
    game.Press("Stock/Right");
    game.StepFor(700ms);
    const float third = Figure(3).GetNode().ScreenRect().Center().X;
    game.Press("Stock/Left");
    game.StepFor(200ms);
    EXPECT_GT(Figure(3).GetNode().ScreenRect().Center().X, third) << count << " figures";
}

TEST_F(StockTest, AFillHandsOnTheTapHandlerThatItBeganWith) {
    player.StartRound();
    player.WaitForStock();
    Stock().ClearStock();
    std::string handlers;
    Stock().SetFigureCount(3);
    Stock().FillStockAsync([&](FigureView&) { handlers += 'a'; });
    game.Step();
    // Two more fills are asked for one step after the first, one with another handler and one with
    // none. Neither may replace the handler of the fill already begun.
    Stock().FillStockAsync([&](FigureView&) { handlers += 'b'; });
    Stock().FillStockAsync();
    player.WaitForStock();
    // Calling the callbacks by hand makes each figure add its handler's letter.
    for (const auto& figure : Stock().FigureViews()) figure->PointerDownCallback(*figure);
    EXPECT_EQ(std::count(handlers.begin(), handlers.end(), 'a'), 3) << handlers;
}

TEST_F(StockTest, AHalfFilledStockIsNoSpaceOut) {
    Supply({"bar_5"});
    player.StartRound();
    // Nothing but a single block fits, and the refill's first figure is not one.
    Lay(Board(9, "#.#.#.#.#"));
    // Full rows 2, 5 and 8 cut the open columns into gaps of two cells, too short for a bar_5 at
    // any turn.
    Lay({"#########", ".........", ".........", "#########", ".........", ".........", "#########", ".........",
         "........."});
    Reshape(Figure(1), "single");
    Stock().RemoveFromStock(Figure(0));
    player.Carry({Figure(), {1, 0}});
    game.PointerUp();
    Figure().RotateFigure(true);
    ASSERT_TRUE(game.StepUntil([] { return Stock().FigureViews().size() == 2; }));
    Reshape(Figure(1), "single");
    EXPECT_EQ(Building().Cause(), GameOverCause::NONE);
    player.WaitForStock();
    EXPECT_EQ(Building().Cause(), GameOverCause::NONE);
    // The log is searched as well, because a finish between the two looks at Cause() could go
    // unnoticed.
    EXPECT_EQ(Sandbox::Logged("Game was finished"), 0);
}

TEST_F(StockTest, DrawsByTheCitysWeightsAndSurvivesBadRows) {
    EditRows(Tables().BlocksWeights, [](auto& row) {
        // City 1 draws block 1 with weight 1 and block 2 with weight 3, so 400 draws should give
        // about 300 of block 2. Row 3 gets its weight of 100 before its ID becomes 99; if it were
        // not left out, it would win nearly every draw.
        row.weight = row.cityID != 1 ? 50 : row.blockID == 1 ? 1 : row.blockID == 2 ? 3 : row.blockID == 3 ? 100 : 0;
        if (row.cityID == 1 && row.blockID == 3) row.blockID = 99;
    });
    player.StartRound();
    std::map<std::string, int> drawn;
    for (int i = 0; i < 400; ++i) {
        // No step lies between the fill and this read, so the first figure must be there as soon
        // as FillStockAsync() returns.
        ++drawn[Figure().Info().Name];
        Stock().ClearStock();
        Stock().FillStockAsync();
    }
    EXPECT_EQ(drawn["single"] + drawn["bar_2"], 400);
    EXPECT_NEAR(drawn["bar_2"], 300, 35);
    EXPECT_EQ(Sandbox::Logged("blockID 99"), 1);

    Leave();
    // With all weights at 0 there is nothing to draw by, yet the round must still start with two
    // figures and log the problem once.
    EditRows(Tables().BlocksWeights, [](auto& row) { row.weight = 0; });
    game.StepFor(1s);
    player.StartRound();
    EXPECT_EQ(Stock().FigureViews().size(), 2u);
    EXPECT_EQ(Sandbox::Logged("no figure for city 1"), 1);
}

}  // namespace
}  // namespace App::Testing
