/*
 * Plays the three boosters in a running round and compares their counts, the money, the board and
 * the clock after each use. A press on a booster's button picks it, a tap on a cell or a figure
 * then applies it, and a second press puts it back. With a count of zero the same press opens the
 * BuyBooster panel instead, which stops the clock until it closes.
 */
#include "app/economy/currency_service.h"
#include "support/game/round_fixture.h"
#include "support/sandbox.h"

namespace App::Testing {
namespace {

using enum BoosterType;

class RoundBoosters : public RoundTest {
protected:
    // The tests count on this start: the first figure is a flat two-block bar, and a round is
    // already running.
    RoundBoosters() {
        Supply({"bar_2"});
        player.StartRound();
        Reshape(Figure(), "bar_2");
    }

    static int Count(BoosterType type) { return Boosters().GetBoosterCount(type); }
    static std::string Button(BoosterType type) { return Format("Booster{0}", NameOf(type)); }

    // The best move must exist, since its anchor is read without a check; it gives a cell that can
    // be built on whatever the board holds.
    void Apply(BoosterType type) {
        type == BLOCK ? player.TapCell(RoundPlayer::BestMove()->Anchor) : player.TapFigure(Figure());
    }

    // The first two frames let a pause or its end take hold before the time is read. The call
    // itself moves the game on by seven frames.
    bool ClockRuns() {
        game.Step(2);
        const float before = Building().TimeRemaining();
        game.Step(5);
        return Building().TimeRemaining() < before;
    }
};

TEST_F(RoundBoosters, ABlockGoesOnScaffoldingOnlyAndIsPaid) {
    game.Press(Button(BLOCK));
    game.StepFor(300ms);
    game.Shot("booster_block");
    // Neither this drop, made while the booster is picked, nor the tap on the unsupported cell
    // above the ground lays a block, so the ground floor stays empty.
    Drop({0, 0});
    player.TapCell({4, 1});
    EXPECT_TRUE(Building().CheckIfFloorEmpty(1));
    EXPECT_EQ(Count(BLOCK), 1);

    player.TapCell({4, 0});
    player.TapCell({5, 0});
    Drop({0, 0});
    // Two blocks of the bar and the booster's one at x 4 make three paid blocks. The tap on x 5
    // found the booster spent and left scaffolding there.
    EXPECT_EQ(Read(2), (Board{"++..+....", "##++#++++"}));
    EXPECT_EQ(Game::Money(), START_MONEY + 3);
    EXPECT_EQ(Game::TextOf(Button(BLOCK)), "+");
}

TEST_F(RoundBoosters, APickedFigureTurnsOnEveryTapButNotOnADrag) {
    const auto isUpright = [] { return Figure().IsEven().second; };
    player.TapFigure(Figure());
    EXPECT_FALSE(isUpright());

    game.Press(Button(ROTATION));
    player.TapFigure(Figure());
    EXPECT_TRUE(isUpright());
    EXPECT_EQ(Count(ROTATION), 0);
    // The figure finds no support at this height and goes back to the stock, turned as it was.
    Drop({4, 5});
    EXPECT_TRUE(isUpright());

    // The delete booster only borrows the figure.
    game.Press(Button(DELETE));
    game.StepFor(300ms);
    game.Shot("booster_delete");
    game.Press(Button(DELETE));
    player.TapFigure(Figure());
    EXPECT_FALSE(isUpright());

    Boosters().SetBoosterCount(ROTATION, 5);
    game.Press(Button(ROTATION));
    player.TapFigure(Figure(1));
    // Both figures of the stock are picked by now, so the button goes off although boosters
    // remain.
    EXPECT_FALSE(Stock().Booster(ROTATION).UiButton->Interactable());
}

TEST_F(RoundBoosters, DeletingTheLastFigureRefillsTheStock) {
    Drop({0, 0});
    // A handle turns empty when its figure is destroyed, which is what the check after the refill
    // reads.
    const Handle<FigureView> last = Figure();
    game.Press(Button(DELETE));
    player.TapFigure(*last);
    player.WaitForStock();
    EXPECT_FALSE(last);
    EXPECT_EQ(Stock().FigureViews().size(), 2u);
    EXPECT_EQ(Count(DELETE), 0);
}

TEST_F(RoundBoosters, CancellingCostsNothing) {
    // Each press on another button moves the choice there, and the second ROTATION drops it, so
    // the block booster is the one still picked when the figure is tapped.
    for (const BoosterType type : {BLOCK, DELETE, ROTATION, ROTATION, BLOCK}) game.Press(Button(type));
    player.TapFigure(Figure());
    EXPECT_EQ(Stock().FigureViews().size(), 2u);
    Leave();
    game.WaitUntilGone("Building");
    EXPECT_FALSE(Stock().IsBoosterSelected());
    for (const BoosterType type : BOOSTER_TYPES) EXPECT_EQ(Count(type), 1);
}

TEST_F(RoundBoosters, EachIsSoldForMoneyOnceAShowAndForAnAdvertisement) {
    for (const auto& [type, price] : {std::pair{BLOCK, 360}, {ROTATION, 240}, {DELETE, 300}}) {
        SCOPED_TRACE(NameOf(type));
        Boosters().SetBoosterCount(type, 0);
        game.Press(Button(type));
        game.StepFor(400ms);
        game.Shot("buy_booster");
        EXPECT_THAT(Game::TextFaults(), ::testing::IsEmpty());
        EXPECT_FALSE(ClockRuns());

        const int money = Game::Money();
        // The position is read before the first tap, so that the second hits the same spot while
        // the panel is closing; it must not buy again.
        const Vec2 card = Game::Find("BuyBooster/ForMoney").ScreenPosition();
        game.Tap(card);
        game.Tap(card);
        EXPECT_EQ(Game::Money(), money - price);
        EXPECT_EQ(Count(type), 3);
        game.WaitUntilGone("BuyBooster");
        EXPECT_TRUE(ClockRuns());
        // No press comes before this, because a purchase leaves its booster picked: three are
        // bought, and one use leaves two.
        Apply(type);
        EXPECT_EQ(Count(type), 2);

        Boosters().SetBoosterCount(type, 0);
        game.Press(Button(type));
        game.Press("BuyBooster/ForAd");
        game.SkipAd();
        EXPECT_EQ(Count(type), 0);
        game.Press("BuyBooster/ForAd");
        game.WatchAd();
        EXPECT_EQ(Count(type), 1);
        EXPECT_FALSE(Game::Has("BuyBooster"));
        EXPECT_TRUE(Stock().IsBoosterSelected());
        // Puts the booster back, so that the next type starts with none picked.
        game.Press(Button(type));
    }
}

TEST_F(RoundBoosters, ThePanelHidesTwiceAfterAPurchaseAndOnceForEachGroupAfterAnAdvertisement) {
    const auto openPanel = [&] {
        Boosters().SetBoosterCount(DELETE, 0);
        game.Press(Button(DELETE));
        game.StepFor(400ms);
        // Forgets what opening the panel logged, so that the counts cover its closing alone.
        Sandbox::ForgetLog();
    };
    openPanel();
    game.Tap(Game::Find("BuyBooster/ForMoney").ScreenPosition());
    game.WaitUntilGone("BuyBooster");
    EXPECT_EQ(Sandbox::Logged("OnGamePaused False"), 2);
    EXPECT_TRUE(Stock().IsBoosterSelected());
    // The booster must be put back first, or the press in openPanel would do that instead of
    // opening the panel.
    game.Press(Button(DELETE));

    openPanel();
    game.Press("BuyBooster/ForAd");
    game.WatchAd();
    game.WaitUntilGone("BuyBooster");
    EXPECT_EQ(Sandbox::Logged("OnGamePaused False"), 3);
    EXPECT_EQ(Count(DELETE), 1);
    EXPECT_TRUE(Stock().IsBoosterSelected());
    EXPECT_TRUE(ClockRuns());
}

TEST_F(RoundBoosters, ThePanelSellsNothingWithoutTheMoneyAndCanBeDismissed) {
    Boosters().SetBoosterCount(BLOCK, 0);
    // The price itself is enough, and one coin less is not.
    for (const int money : {360, 359}) {
        Game::Service<CurrencyService>().Set(CurrencyType::MONEY, money);
        game.Press(Button(BLOCK));
        game.StepFor(400ms);
        EXPECT_EQ(Game::Find("ForMoney").GetComponent<UIButton>()->Interactable(), money == 360);
        // The first pass closes the panel by a tap beside it, the second by its booster's button.
        money == 360 ? game.Tap({20, 900}) : game.Press(Button(BLOCK));
        game.WaitUntilGone("BuyBooster");
        EXPECT_TRUE(ClockRuns());
        EXPECT_FALSE(Stock().IsBoosterSelected());
    }
}

}  // namespace
}  // namespace App::Testing
