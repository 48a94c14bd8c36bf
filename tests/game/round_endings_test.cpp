#include "gameplay/building/floor_view.h"
#include "gameplay/round/game_view.h"
#include "support/game/round_fixture.h"

namespace App::Testing {
namespace {

using enum BoosterType;

/// The three screens of a round that stops short, which must leave the board, the boosters and the counters in play.
class RoundEndings : public RoundTest {
protected:
    static GameView& Screen() { return Game::Service<GameView>(); }

    static std::vector<Cell*> WindowCells() {
        std::vector<Cell*> cells;
        for (int y = 3 * (Building().CurMinFloor() - 1); Building().IsInsideGrid(Vec2(0, y)); ++y) {
            for (int x = 0; x < Floor::COLUMNS; ++x) {
                if (Cell* cell = Building().GetCell(Vec2(x, y))) cells.push_back(cell);
            }
        }
        return cells;
    }

    /// What the player still reads and presses while a screen is up.
    static std::vector<const Node*> Counters() {
        std::vector<const Node*> counters;
        for (const char* path :
             {"GameTop/Money", "GameTop/Timer", "GameTop/Experience", "FloorCount", "GameTop/Help", "GameTop/Options"})
            counters.push_back(&Game::Find(path));
        for (const BoosterType type : BOOSTER_TYPES) {
            counters.push_back(&Stock().Booster(type).GetNode());
            counters.push_back(Stock().Booster(type).CounterText->GetNode().Parent());
        }
        return counters;
    }

    /// Every cell of the window can be pressed, and the screen and its buttons lie over no cell and no counter.
    void ExpectClear(GameOverView& ending, std::string_view name) {
        ending.Show();
        game.StepFor(500ms);
        const std::string where = Format("{0} on floor {1}", name, Building().CurMinFloor());
        game.Shot(Format("{0}_floor_{1}", name, Building().CurMinFloor()));
        const auto cells = WindowCells();
        ASSERT_FALSE(cells.empty()) << where;
        for (const Cell* cell : cells) {
            EXPECT_TRUE(Game::CanPress(cell->GetRect()))
                << where << ", cell " << cell->Point().X << ", " << cell->Point().Y;
        }
        const Rect sheet = ending.GetNode().ScreenRect();
        for (const Node* part : {&ending.GetNode(), &ending.FinishButton->GetNode(), &ending.AdsButton->GetNode()}) {
            const Rect rect = part->ScreenRect();
            EXPECT_TRUE(sheet.Contains(rect.Min) && sheet.Contains(rect.Max - Vec2{1, 1})) << where;
            for (const Cell* cell : cells) EXPECT_FALSE(rect.Overlaps(cell->GetRect().ScreenRect())) << where;
            for (const Node* counter : Counters()) EXPECT_FALSE(rect.Overlaps(counter->ScreenRect())) << where;
        }
        for (const char* button :
             {"GameTop/Options", "GameTop/Help", "BoosterBLOCK", "BoosterROTATION", "BoosterDELETE"})
            EXPECT_TRUE(Game::CanPress(Game::Find(button))) << where << ", " << button;
        EXPECT_TRUE(Game::CanPress(ending.FinishButton->GetNode())) << where;
        ending.Hide();
        game.StepFor(500ms);
    }

    void StartRound() {
        for (const BoosterType type : BOOSTER_TYPES) Boosters().SetBoosterCount(type, 3);
        player.StartRound();
    }

    /// Every other cell of the ground floor is a block, and a square that fits nowhere there is the stock's last move.
    void RunOutOfRoom() {
        Lay(Board(9, "#.#.#.#.#"));
        if (Stock().FigureViews().size() < 2) Stock().FillStockAsync();
        player.WaitForStock();
        Reshape(Figure(1), "square");
        Drop({1, 0});
        game.WaitFor("SpaceOut");
    }

    /// Until the options popup has gone from over the board.
    void LeaveTheSite() {
        Leave();
        game.WaitFor("GameExit");
        game.WaitUntilGone("OptionsPopupView");
    }

    /// Each figure of the stock, with its cells as they lie now.
    static std::vector<std::pair<const FigureView*, std::vector<Vec2>>> Figures() {
        std::vector<std::pair<const FigureView*, std::vector<Vec2>>> figures;
        for (const auto& figure : Stock().FigureViews()) figures.emplace_back(figure.Get(), figure->Info().PointList);
        return figures;
    }

    /// The first figure of the stock is carried to a cell where it fits and let go while the screen is up: it stays in
    /// the stock, and the board stays as it was.
    void ExpectNoDrag(const GameOverView& ending, Vec2 anchor, std::string_view name) {
        ASSERT_TRUE(Building().CheckIfFigureCanSet(*Building().GetCell(anchor), Figure())) << name;
        ASSERT_TRUE(game.StepUntil([] { return Game::CanPress(Figure().GetNode()); }, 1s)) << name;
        const Board board = Read(3);
        const auto figures = Figures();
        player.Carry({Figure(), anchor});
        game.Shot(Format("{0}_no_drag", name));
        EXPECT_THAT(Stock().DragContainer->Children(), ::testing::IsEmpty()) << name;
        EXPECT_THAT(Building().FigureShadow(), ::testing::IsEmpty()) << name;
        game.PointerUp();
        game.StepFor(500ms);
        EXPECT_EQ(Read(3), board) << name;
        EXPECT_EQ(Figures(), figures) << name;
        EXPECT_TRUE(ending.IsUp()) << name;
    }

    /// Once the round goes on, the first figure is dragged and laid there.
    void ExpectDropped(Vec2 anchor) {
        const Handle<FigureView> figure = Stock().FirstFigure();
        Drop(anchor);
        EXPECT_EQ(Building().GetCell(anchor)->Type(), CellType::BLOCK);
        EXPECT_FALSE(Stock().Holds(figure.Get()));
    }
};

TEST_F(RoundEndings, LeaveEveryCellOfTheWindowTheBoostersAndTheCountersFree) {
    StartRound();
    ASSERT_EQ(Building().FloorCount(), 4);
    for (int floor = 1; floor <= 4; ++floor) {
        ExpectClear(*Screen().SpaceOut, "space_out");
        ExpectClear(*Screen().TimeOut, "time_out");
        ExpectClear(*Screen().GameExit, "exit");
        if (floor < 4) CompleteFloor();
    }
}

TEST_F(RoundEndings, TheFiguresThatFitNowhereStayInViewUnderNoRoomLeft) {
    StartRound();
    RunOutOfRoom();
    game.StepFor(500ms);
    const Rect sheet = Screen().SpaceOut->GetNode().ScreenRect();
    ASSERT_FALSE(Stock().FigureViews().empty());
    for (const auto& figure : Stock().FigureViews()) {
        EXPECT_FALSE(sheet.Overlaps(figure->GetNode().ScreenRect()));
        EXPECT_TRUE(Game::CanPress(figure->GetNode()));
    }
}

TEST_F(RoundEndings, NoFigureIsDraggedUnderTimeIsUpAndOneIsAfterMoreTime) {
    StartRound();
    Building().AddTime(0.2f - Building().TimeRemaining());
    game.WaitFor("TimeOut");
    ExpectNoDrag(*Screen().TimeOut, {4, 0}, "time_out");

    game.Press("BoosterBLOCK");
    player.TapCell({4, 0});
    EXPECT_EQ(Building().GetCell({4, 0})->Type(), CellType::BLOCK);
    EXPECT_EQ(Boosters().GetBoosterCount(BLOCK), 2);

    // The delete booster empties the stock, and the figures that the stock brings in their place wait as well.
    for (int deleted = 0; deleted < 2; ++deleted) {
        game.Press("BoosterDELETE");
        player.TapFigure(Figure());
    }
    EXPECT_EQ(Boosters().GetBoosterCount(DELETE), 1);
    player.WaitForStock();
    ExpectNoDrag(*Screen().TimeOut, {6, 0}, "time_out_refill");

    game.Press("TimeOut/Continue");
    game.WatchAd();
    ASSERT_TRUE(game.StepUntil([] { return Building().Cause() == GameOverCause::NONE; }, 2s));
    ExpectDropped({5, 0});
}

TEST_F(RoundEndings, NoFigureIsDraggedUnderNoRoomLeftAndOneIsOnceThereIsRoomAgain) {
    StartRound();
    RunOutOfRoom();
    // A figure that fits, as the first of a refill does until the stock has settled and the round looks again.
    Reshape(Figure(), "single");
    ExpectNoDrag(*Screen().SpaceOut, {3, 0}, "space_out");

    // The delete booster still takes the figure, and the refill brings room.
    game.Press("BoosterDELETE");
    player.TapFigure(Figure());
    ASSERT_TRUE(game.StepUntil([] { return Building().Cause() == GameOverCause::NONE; }, 2s));
    EXPECT_EQ(Boosters().GetBoosterCount(DELETE), 2);
    player.WaitForStock();
    ExpectDropped({3, 0});
}

TEST_F(RoundEndings, NoFigureIsDraggedUnderTheLeavingScreen) {
    StartRound();
    Drop({3, 0});
    // One that turns on every tap: a drag is no tap, even where it is refused.
    Reshape(Figure(), "bar_2");
    game.Press("BoosterROTATION");
    player.TapFigure(Figure());
    ASSERT_EQ(Figure().State(), FigureState::SAVE_ROTATION);
    LeaveTheSite();
    ExpectNoDrag(*Screen().GameExit, {4, 0}, "exit");

    // A tap still turns it.
    const std::vector<Vec2> upright = Figure().Info().PointList;
    player.TapFigure(Figure());
    EXPECT_NE(Figure().Info().PointList, upright);
}

TEST_F(RoundEndings, ABlockBoosterLaysABlockUnderTheLeavingScreenAsUnderTimeIsUp) {
    for (const char* screen : {"TimeOut", "GameExit"}) {
        StartRound();
        // With nothing built, the player would not be asked.
        Drop({3, 0});
        // Armed before the round stops, the booster is still there to be applied under the screen.
        game.Press("BoosterBLOCK");
        if (screen == std::string_view("GameExit")) {
            LeaveTheSite();
        } else {
            Building().AddTime(0.2f - Building().TimeRemaining());
            game.WaitFor(screen);
        }
        const GameOverCause cause = Building().Cause();
        player.TapCell({4, 0});
        game.Press("BoosterBLOCK");
        player.TapCell({5, 0});
        game.StepFor(500ms);
        game.Shot(Format("{0}_block_booster", screen));
        EXPECT_EQ(Read(1), (Board{"+++###+++"})) << screen;
        EXPECT_EQ(Boosters().GetBoosterCount(BLOCK), 1) << screen;
        EXPECT_FALSE(Stock().IsBoosterSelected()) << screen;
        EXPECT_EQ(Building().Cause(), cause) << screen;
        EXPECT_TRUE(Game::Has(Format("{0}/BTN_FINISH", screen))) << screen;
        game.Press(Format("{0}/BTN_FINISH", screen));
        game.WaitUntilGone("Building");
    }
}

TEST_F(RoundEndings, ABlockBoosterFinishesTheTopFloorUnderANoRoomLeftScreen) {
    StartRound();
    for (int floor = 1; floor < Building().FloorCount(); ++floor) CompleteFloor();
    // The last gap but one is filled by the stock's single, and the square that is left fits nowhere.
    Lay({"####.####", "#########", "########."});
    if (Stock().FigureViews().size() < 2) Stock().FillStockAsync();
    player.WaitForStock();
    Reshape(Figure(1), "square");
    Drop(Vec2(8, 9));
    game.WaitFor("SpaceOut");

    game.Press("BoosterBLOCK");
    player.TapCell({4, 11});
    game.WaitFor("CompletePopupView");
    EXPECT_EQ(Building().Cause(), GameOverCause::BUILDING_COMPLETE);
    EXPECT_EQ(Game::Find("Floors").FindAllBelow<FloorView>().size(), 4u);
}

TEST_F(RoundEndings, AFloorThatABlockBoosterCompletesAfterTheTimeIsUpIsKeptByFinish) {
    StartRound();
    CompleteFloor();
    // Floor 2 lacks the last cell of its top row, floor 3 is begun.
    Lay({"#........", "####.####", "#########", "#########"});
    Building().AddTime(0.2f - Building().TimeRemaining());
    game.WaitFor("TimeOut");
    const int boosters = Boosters().GetBoosterCount(BLOCK);

    game.Press("BoosterBLOCK");
    player.TapCell({4, 5});
    game.StepFor(1s);
    EXPECT_EQ(Building().CurMinFloor(), 3);
    EXPECT_EQ(Boosters().GetBoosterCount(BLOCK), boosters - 1);
    EXPECT_EQ(Building().Cause(), GameOverCause::TIMEOUT);
    game.Press("TimeOut/BTN_FINISH");
    game.WaitFor("CompletePopupView");
    EXPECT_EQ(Game::Find("Floors").FindAllBelow<FloorView>().size(), 2u);
}

TEST_F(RoundEndings, StepAsideWhileABoosterWaitsForAFigureAndComeBackAfter) {
    StartRound();
    Building().AddTime(0.2f - Building().TimeRemaining());
    game.WaitFor("TimeOut");
    const std::size_t figures = Stock().FigureViews().size();

    game.Press("BoosterDELETE");
    player.TapFigure(Figure());
    game.StepFor(100ms);
    EXPECT_EQ(Stock().FigureViews().size(), figures - 1);
    EXPECT_TRUE(Screen().TimeOut->IsUp());

    // The panel that sells a booster lies where the screen is.
    Boosters().SetBoosterCount(BLOCK, 0);
    game.Press("BoosterBLOCK");
    game.StepFor(400ms);
    EXPECT_FALSE(Game::Has("TimeOut"));
    game.Press("BoosterBLOCK");
    game.Press("TimeOut/BTN_FINISH");
    game.WaitUntilGone("TimeOut");

    // Armed before the clock ran out, the booster keeps the screen aside until it is cancelled.
    StartRound();
    game.Press("BoosterROTATION");
    Building().AddTime(0.2f - Building().TimeRemaining());
    game.StepFor(1s);
    EXPECT_TRUE(Screen().TimeOut->IsUp());
    EXPECT_FALSE(Game::Has("TimeOut"));
    game.Press("BoosterROTATION");
    game.WaitFor("TimeOut");
    game.Press("TimeOut/BTN_FINISH");
}

}  // namespace
}  // namespace App::Testing
