/*
 * Checks where a figure may stand on the building: how it turns, where scaffolding grows, which
 * places are accepted, where the shadow falls and where the window lies on screen. Tests on the
 * Placement fixture begin with a started round, and most then rewrite the board with Lay() or the
 * figure with Reshape(). A Board is a picture in text with the ground row last, in which # is a
 * block, + is scaffolding and a dot is an empty cell.
 */
#include "gameplay/building/building_logic_view.h"
#include "services/ads/iad_service.h"
#include "support/game/round_fixture.h"

namespace App::Testing {
namespace {

using Points = std::vector<Vec2>;

class Placement : public RoundTest {
protected:
    Placement() { player.StartRound(); }

    // Clears the lowest nine rows of nine cells; i = 40, for example, is column 4 of row 4. The
    // scaffolding is set last because it depends on the blocks, which have to be gone by then.
    static void Wipe() {
        for (int i = 0; i < 81; ++i) Building().GetCell(Vec2(i % 9, i / 9))->InitCell();
        Building().SetArmature();
    }

    static Points Shadow() {
        Points points;
        for (const auto& cell : Building().FigureShadow()) points.push_back(cell->Point());
        return points;
    }

    // A floor is three rows high and the window nine. With CurMinFloor() at 2 the bottom row is 3
    // and the top row 11, and the union of two opposite corner cells spans the whole window.
    static Rect WindowOnScreen() {
        const int bottom = 3 * (Building().CurMinFloor() - 1);
        const auto cell = [](int x, int y) { return Building().GetCell(Vec2(x, y))->GetRect().ScreenRect(); };
        return cell(0, bottom).Union(cell(8, bottom + 8));
    }
};

// A turn takes (x, y) to (y, -x). The two-cell bar and the corner are then moved up by one: {1, 0}
// becomes {0, -1} and ends at {0, 0}. Points keep their order in the list, and the comparison
// relies on that.
TEST(FigureTurning, GoesClockwiseAroundTheLowerLeftMiddleCell) {
    EXPECT_EQ(TurnedClockwise({{0, 0}}), (Points{{0, 0}}));
    EXPECT_EQ(TurnedClockwise({{0, 0}, {1, 0}}), (Points{{0, 1}, {0, 0}}));
    EXPECT_EQ(TurnedClockwise({{-1, 0}, {0, 0}, {1, 0}}), (Points{{0, 1}, {0, 0}, {0, -1}}));

    const std::vector<Points> corner{
        {{0, 0}, {1, 0}, {0, 1}}, {{0, 1}, {0, 0}, {1, 1}}, {{1, 1}, {0, 1}, {1, 0}}, {{1, 0}, {1, 1}, {0, 0}}};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(TurnedClockwise(corner[i]), corner[(i + 1) % 4]) << i;
}

TEST_F(Placement, ScaffoldingStandsOnTheBottomRowAndOnBlocks) {
    // With skill 0 a block carries one cell of scaffolding, with skill 2 three. In the fourth case
    // column 1 has scaffolding on rows 0 and 1, a block on row 2, and a new run on rows 3 to 5.
    const struct {
        int Technician;
        Board Expected;
    } cases[] = {
        {0, {".........", "+++++++++"}},
        {0, {".........", ".+.......", "+#..+....", "##++#++++"}},
        // Nothing grows under an overhang.
        {0, {"+++......", "###......", "#........", "#++++++++"}},
        // A run of three begins again above each block in its way.
        {2, {".........", ".+.......", ".+.......", "++.......", "+#+++++++", "+++++++++", "#++++++++"}},
        // A block on the window's top row carries none.
        {2,
         {"#+.......", ".+.......", ".#.......", ".........", ".........", ".........", "+++++++++", "+++++++++",
          "+++++++++"}},
        {6, Board(9, "+++++++++")},
    };
    for (const auto& [technician, expected] : cases) {
        // The skill comes first, so that the scaffolding set in Wipe() already follows it.
        RaiseSkill(SkillType::TECHNICIAN, technician);
        Wipe();
        Lay(expected);
        EXPECT_EQ(Read(expected.size()), expected);
    }
}

// Anchors count from the figure's own origin. A bar_3 at {1, 1} covers columns 0 to 2, and column
// 0 stands on the block's scaffolding, which is enough. On the tower, bar_2 turned once at {0, 7}
// fills rows 7 and 8, the last of the window, while bar_3 at {0, 8} would need row 9.
TEST_F(Placement, AFigureNeedsScaffoldingFreeCellsAndTheWindow) {
    const Board tower(7, "#........");
    const struct {
        const char* Why;
        Board Blocks;
        const char* Shape;
        int Turns;
        Vec2 Anchor;
        bool Fits;
    } cases[] = {
        {"on the ground", {}, "single", 0, {4, 0}, true},
        {"in the air", {}, "square", 0, {4, 1}, false},
        {"one cell on scaffolding is enough", {"#........"}, "bar_3", 0, {1, 1}, true},
        {"beside a block is not on it", {"#........", "#........"}, "bar_2", 0, {1, 1}, false},
        {"over a block", {"..#......"}, "bar_3", 0, {1, 0}, false},
        {"past the left edge", {}, "bar_3", 0, {0, 0}, false},
        {"past the right edge", {}, "bar_2", 0, {8, 0}, false},
        {"into the ground", {}, "bar_3", 1, {4, 0}, false},
        {"up to the window's top", tower, "bar_2", 1, {0, 7}, true},
        {"through the window's top", tower, "bar_3", 1, {0, 8}, false},
    };
    for (const auto& test : cases) {
        Wipe();
        Lay(test.Blocks);
        Reshape(Figure(), test.Shape, test.Turns);
        EXPECT_EQ(Building().CheckIfFigureCanSet(*Building().GetCell(test.Anchor), Figure()), test.Fits) << test.Why;
    }
}

TEST_F(Placement, TheShadowLiesUnderTheFigureForEveryShapeAndTurn) {
    const Vec2 anchor{4, 5};
    for (const FigureInfo& shape : Stock().Figures.Figures) {
        for (int turns = 0; turns < 4; ++turns) {
            Reshape(Figure(), shape.Name, turns);
            Points expected;
            for (const Vec2 offset : Figure().Info().PointList) expected.push_back(anchor + offset);

            // The window measured further down is 936 wide for nine cells, or 104 a cell. By that
            // measure a miss of 48 stays just under half a cell, and the shadow must still snap to
            // the anchor.
            for (const Vec2 miss : {Vec2{0, 0}, Vec2{-48, 48}, Vec2{48, -48}}) {
                SCOPED_TRACE(Format("{0} turned {1}, off by {2}", shape.Name, turns, miss.X));
                player.Carry({Figure(), anchor}, miss);
                EXPECT_EQ(Shadow(), expected);

                const Image& picture = *Stock().DragContainer->FindBelow<Image>();
                // Each drawn piece is taken from the picture to the screen by its centre, which
                // must lie in some shadow cell. This ties what the player sees to what the board
                // computes.
                for (const Rect& piece : picture.GetSprite().Pieces()) {
                    const Vec2 brick =
                        picture.GetNode().ToScreen().Apply(picture.GetNode().LocalRect().At(piece.Center()));
                    const auto isUnder = [brick](const Handle<Cell>& cell) {
                        return cell->GetRect().ScreenRect().Contains(brick);
                    };
                    EXPECT_TRUE(std::ranges::any_of(Building().FigureShadow(), isUnder));
                }
                // It may have touched scaffolding on its way up, but here it is in the air.
                game.PointerUp();
            }
        }
    }
    // After all those releases in the air nothing may have been built, and no figure may be left
    // hanging in the drag container.
    EXPECT_TRUE(Building().CheckIfFloorEmpty(1) && Building().CheckIfFloorEmpty(2));
    EXPECT_EQ(Stock().DragContainer->Children().size(), 0u);
}

TEST_F(Placement, AFigureLetGoOffTheBoardLandsOnItsLastCorrectShadow) {
    player.Carry({Figure(), {2, 0}});
    game.PointerMove({100, 100});
    game.PointerUp();
    // The block stands where the shadow last was correct, at column 2 of the ground row, and has
    // new scaffolding on top.
    EXPECT_EQ(Read(2), (Board{"..+......", "++#++++++"}));
    EXPECT_EQ(Game::TextOf("Stock/Title"), "Stock 1/2");
}

TEST_F(Placement, TheWholeWindowStaysBetweenTheTopBarAndTheStock) {
    const auto expectInView = [&](const char* when) {
        // Time passes before measuring, so that the rectangles are those after the window has
        // moved. Screen Y grows upwards here: the stock lies below the window and the experience
        // bar above it.
        game.StepFor(1100ms);
        const Rect window = WindowOnScreen();
        EXPECT_GE(window.Min.Y, Game::Find("Stock/Title").ScreenRect().Max.Y) << when;
        EXPECT_LE(window.Max.Y, Game::Find("GameTop/Experience").ScreenRect().Min.Y) << when;
        EXPECT_NEAR(window.Width(), 936, 0.5f) << when;
        EXPECT_NEAR(window.Center().X, SCREEN_SIZE.X / 2, 0.5f) << when;
    };
    RaiseSkill(SkillType::ENGINEER, 6);
    expectInView("at the start");
    EXPECT_GE(Game::Find("BoosterBLOCK").ScreenRect().Min.Y, 100);

    // Rows 6 to 8, the third floor, are filled in advance. The first CompleteFloor() therefore
    // moves the lowest floor from 1 to 2, and the second carries it past the finished third floor
    // to 4.
    Lay({"#########", "#########", "#########", ".........", ".........", ".........", ".........", ".........",
         "........."});
    CompleteFloor();
    ASSERT_EQ(Building().CurMinFloor(), 2);
    expectInView("under a floor that was completed early");
    EXPECT_EQ(Game::TextOf("FloorCount"), "Floor 3 / ∞");

    Game::Service<IAdService>().Banner()->Hide();
    expectInView("when the banner goes");
    CompleteFloor();
    ASSERT_EQ(Building().CurMinFloor(), 4);
    expectInView("after two floors at once");
    Game::Service<IAdService>().Banner()->Show();
    expectInView("when the banner comes back");
}

}  // namespace
}  // namespace App::Testing
