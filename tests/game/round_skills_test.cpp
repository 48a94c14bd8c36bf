/*
 * Earns and raises skills in a round and checks their effect on the board, money, experience,
 * stock and clock. A level comes either through play, by moving the threshold close and placing a
 * figure, or by setting a skill directly. The expected boards and totals depend on all that a test
 * has placed and raised up to that point.
 */
#include "backend/api/tables/dravo_table_experience_item.h"
#include "backend/api/tables/dravo_table_skills_params_item.h"
#include "base/numbers.h"
#include "support/game/round_fixture.h"

namespace App::Testing {
namespace {

using enum SkillType;

class RoundSkills : public RoundTest {
protected:
    RoundSkills() { player.StartRound(); }

    /// Puts the present level's threshold within one block's reach, and places one.
    void EarnLevel() {
        EditRows(Tables().Experience, [](auto& row) {
            // The threshold is set from the present experience, so this works again after earlier
            // levels. The board must leave some figure a place to go, as the best move is used at
            // once.
            if (row.id == Skills().ExpLevel()) row.exp = Skills().Exp() + 1;
        });
        player.WaitForStock();
        player.Play(*RoundPlayer::BestMove());
    }

    static void MaxAllBut(SkillType open) {
        for (const SkillType skill : SKILL_TYPES) {
            if (skill != open) RaiseSkill(skill, 6);
        }
    }

    static int Levels() {
        int levels = 0;
        for (const SkillType skill : SKILL_TYPES) levels += Skills().SkillLevel(skill);
        return levels;
    }
};

TEST_F(RoundSkills, ALevelUpRaisesOneSkillAndPaysWhenItsPopupHasGone) {
    EarnLevel();
    player.Carry({Figure(), {4, 4}});
    game.StepFor(3s);
    EXPECT_FALSE(Game::Has("LevelUpPopupView"));
    game.PointerUp();

    game.WaitFor("LevelUpPopupView");
    game.StepFor(500ms);
    game.Shot("level_up");
    EXPECT_THAT(Game::TextFaults(), ::testing::IsEmpty());
    EXPECT_NE(Game::TextOf("Card1/Name"), Game::TextOf("Card2/Name"));
    const float time = Building().TimeRemaining();
    const Vec2 other = Game::Find("Card2").ScreenPosition();
    game.Press("LevelUpPopupView/Card1");
    game.Tap(other);
    EXPECT_EQ(Levels(), 1);
    // So far there is just the 1 for the placed block; the level pays once the popup has gone.
    EXPECT_EQ(Game::Money(), START_MONEY + 1);

    game.WaitUntilGone("LevelUpPopupView");
    // The multiplier is read here, not taken as 1, since the chosen card may have been the
    // salesman's.
    EXPECT_EQ(Game::Money(), START_MONEY + 1 + RoundToInt(10 * Skills().MoneyMultiplyCoef()));
    EXPECT_NEAR(Building().TimeRemaining(), time + 3, 0.2f);
    EXPECT_EQ(Game::TextOf("Experience/Level"), "2");
}

TEST_F(RoundSkills, ALevelUpWaitsForAFigureThatIsHeldWithoutMoving) {
    EarnLevel();
    player.WaitForStock();
    game.PointerDown(Figure().GetNode().ScreenPosition());
    EXPECT_FALSE(game.StepUntil([] { return Game::Has("LevelUpPopupView"); }, 5s));
    EXPECT_TRUE(Stock().IsFigureHeld());
    game.PointerUp();
    EXPECT_TRUE(game.StepUntil([] { return Game::Has("LevelUpPopupView"); }, 1100ms));
}

TEST_F(RoundSkills, TheTechnicianRaisesTheScaffolding) {
    RaiseSkill(TECHNICIAN, 1);
    Drop({4, 1});
    // Boards are written from the top row down: the last string is row 0, and the block at {4, 1}
    // stands in the one before it.
    EXPECT_EQ(Read(4), (Board{"....+....", "....+....", "++++#++++", "+++++++++"}));
}

TEST_F(RoundSkills, TheEngineerAddsFloorsAndMovesTheWindowUp) {
    CompleteFloor();
    CompleteFloor();
    EXPECT_FALSE(Building().IsInsideGrid({0, 12}));
    RaiseSkill(ENGINEER, 2);
    EXPECT_EQ(Building().FloorCount(), 6);
    EXPECT_TRUE(Building().IsInsideGrid({0, 14}));
    EXPECT_EQ(Game::TextOf("FloorCount"), "Floor 1 / 6");
    RaiseSkill(ENGINEER, 6);
    EXPECT_EQ(Building().FloorCount(), SkillService::NO_LIMIT);
}

TEST_F(RoundSkills, TheTopStockmanRefillsAfterEveryFigure) {
    for (int level = 1; level <= 6; ++level) {
        RaiseSkill(STOCKMAN, level);
        player.WaitForStock();
        Drop(Vec2(level, 0));
        // The drop takes one figure out: level 1 leaves 4, level 5 leaves 8. By that rule level 6
        // would leave 9, so 10 shows that the gap was filled at once.
        EXPECT_EQ(std::ssize(Stock().FigureViews()), level < 6 ? level + 3 : 10);
    }
}

TEST_F(RoundSkills, TheSalesmanAndTheDirectorMultiplyWithHalvesToEven) {
    RaiseSkill(SALESMAN, 2);
    RaiseSkill(DIRECTOR, 2);
    CompleteFloor();
    // 1.5 times 1, 3 and 10; 1.3 times 1, 5 and 15.
    EXPECT_EQ(Game::Money(), START_MONEY + 2 + 3 * 4 + 15);
    // Halves go to the even side: 1.5 gives 2 but 4.5 gives 4, and 6.5 gives 6 while 19.5 gives
    // 20.
    EXPECT_EQ(Skills().Exp(), 1 + 3 * 6 + 20);

    Leave();
    Collect();
    player.StartRound();
    EXPECT_EQ(Levels(), 0);
    EXPECT_EQ(Skills().MoneyMultiplyCoef(), 1);
}

TEST_F(RoundSkills, TheManagerReturnsBoostersAndAtTheTopAddsTime) {
    EditRows(Tables().SkillsParams, [](auto& row) { row.param = 100; });
    RaiseSkill(MANAGER, 6);
    const float time = Building().TimeRemaining();
    game.Press("BoosterBLOCK");
    player.TapCell({0, 0});
    EXPECT_EQ(Read(1), Board{"#++++++++"});
    EXPECT_EQ(Boosters().GetBoosterCount(BoosterType::BLOCK), 1);
    EXPECT_NEAR(Building().TimeRemaining(), time + 10, 0.3f);
}

TEST_F(RoundSkills, TheTopDirectorsSecondLevelUpNeedsNoPopupWhenNoSkillIsLeft) {
    MaxAllBut(MANAGER);
    RaiseSkill(MANAGER, 5);
    EarnLevel();
    game.WaitFor("LevelUpPopupView");
    game.StepFor(2s);
    game.Shot("level_up_last");
    EXPECT_FALSE(Game::Has("Card2"));
    EXPECT_TRUE(Game::Shows("Every booster also adds 10 seconds"));
    game.Press("LevelUpPopupView/Card1");
    game.WaitUntilGone("LevelUpPopupView");
    EXPECT_FALSE(game.StepUntil([] { return Game::Has("LevelUpPopupView"); }, 3s));
    // One move earned two levels, 1 to 3, as the director stands at the top. The second found no
    // skill to offer, hence no popup.
    EXPECT_EQ(Skills().ExpLevel(), 3);

    EarnLevel();
    EXPECT_EQ(Skills().ExpLevel(), 5);
    // Raising a skill that is at the top changes nothing: six skills at 6 make 36.
    Skills().IncreaseSkillLevel(MANAGER);
    EXPECT_EQ(Levels(), 36);
}

TEST_F(RoundSkills, AMissingRowIsLoggedAndTheRoundGoesOn) {
    EditRows(Tables().SkillsParams, [](auto& row) { row.stringID = "gone"; });
    EarnLevel();
    game.Press("LevelUpPopupView/Card1");
    game.WaitUntilGone("LevelUpPopupView");
    EXPECT_GT(Sandbox::Logged("SkillsParams has no row"), 0);
    Drop({4, 0});
    // One point from the move in `EarnLevel` and one from this drop; reaching the level used none
    // up.
    EXPECT_EQ(Skills().Exp(), 2);
}

class UnlimitedScaffolding : public RoundTest {
protected:
    UnlimitedScaffolding() : RoundTest(R"({"ab_scaffold_unlimited": true})") {}
};

TEST_F(UnlimitedScaffolding, StartsWithTheTopTechnician) {
    // This fixture leaves the start of the round to the test. No skill is raised by hand, so level
    // 6 comes from the setting.
    player.StartRound();
    EXPECT_EQ(Read(9), Board(9, "+++++++++"));
    EXPECT_EQ(Skills().SkillLevel(TECHNICIAN), 6);
}

}  // namespace
}  // namespace App::Testing
