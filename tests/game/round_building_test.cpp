/*
 * Plays rounds from their start to each way they can end, and checks the pay, the popups and the
 * state that the next round meets. The board is nine cells wide, a floor is three rows high, and
 * rows count from the ground, while Lay fills rows from the bottom of the window, its last string
 * lowest. Most tests bring a round to its end with the RunOutOf helpers or Leave, then hand over
 * to ExpectEnding, which collects the reward and starts another round through ExpectFreshRound.
 * The last tests run the game without the fixture's set-up and with the debug setting.
 */
#include "app/economy/city_service.h"
#include "app/player/user_data.h"
#include "backend/api/tables/dravo_table_build_rewards_item.h"
#include "backend/api/tables/dravo_table_cities_item.h"
#include "gameplay/building/building_logic_view.h"
#include "gameplay/building/cell_view.h"
#include "gameplay/round/game_service.h"
#include "platform/sdk/analytics_journal.h"
#include "support/game/round_fixture.h"

namespace App::Testing {
namespace {

using ::testing::IsEmpty;

class Round : public RoundTest {
protected:
    static int Fame() { return UserData::Instance().FamePoints.GetValue(); }
    // The current city must have a row for this height, since the result is dereferenced.
    static const auto& Reward(int height) { return *Game::Service<CityService>().GetBuildRewards(height); }

    /// A block on each of the three floors, none of them complete.
    static Board Crowded() { return Board(9, "#.#.#.#.#"); }

    void RunOutOfTime() {
        // Leaves 0.2 s whatever the clock shows: with 60 s left it adds -59.8. The game itself
        // then runs the clock down and ends the round.
        Building().AddTime(0.2f - Building().TimeRemaining());
        game.WaitFor("TimeOut");
    }

    /// Leaves the window with holes that only the stock's first figure fills, and drops that one.
    void RunOutOfSpace() {
        // The window's lowest row: 0 while its lowest floor is 1, and 3 once that is 2.
        const int bottom = 3 * (Building().CurMinFloor() - 1);
        Lay(Crowded());
        if (Stock().FigureViews().size() < 2) Stock().FillStockAsync();
        player.WaitForStock();
        // The holes are one cell wide and a square needs two, so nothing fits once the first
        // figure is gone. The reshaping has to come before the drop, which is when the game looks
        // for room.
        Reshape(Figure(1), "square");
        Drop(Vec2(1, bottom));
        game.WaitFor("SpaceOut");
    }

    /// The clock runs out while the figure is in the air, and its drop leaves no room for the flat bar that remains.
    void RunOutOfTimeAndSpace() {
        Lay(Crowded());
        Reshape(Figure(1), "bar_2");
        player.Carry({Figure(), {1, 0}});
        // Takes exactly what is left, so the clock stands at zero while the figure is still held;
        // the time-out waits for the drop, and the lack of space is then found first.
        Building().AddTime(-Building().TimeRemaining());
        game.Step(2);
        game.PointerUp();
        game.WaitFor("SpaceOut");
    }

    /// The popup pays for that height, the building is in full view under it, and the next round starts afresh.
    void ExpectEnding(int height) {
        game.WaitFor("CompletePopupView");
        game.StepFor(2500ms);
        game.Shot(Format("complete_{0}", height));
        EXPECT_THAT(Game::TextFaults(), IsEmpty());
        const auto floors = Game::Find("Floors").FindAllBelow<FloorView>();
        ASSERT_EQ(std::ssize(floors), height);
        EXPECT_TRUE(std::ranges::all_of(floors, &FloorView::IsRunning));
        EXPECT_GE(floors.front()->GetNode().ScreenRect().Min.Y, 100);
        // The whole building has to fit on the screen between a margin of 100 and a gap of 48
        // before the button.
        EXPECT_LE(floors.back()->GetNode().ScreenRect().Max.Y, Game::Find("BTN_COLLECT").ScreenRect().Min.Y - 48);

        // Read only now, when the blocks and floors have been paid, so that the difference is the
        // popup's reward alone.
        const int money = Game::Money();
        game.Press("CompletePopupView/BTN_COLLECT");
        game.StepFor(700ms);
        EXPECT_EQ(Game::Money(), money + Reward(height).rewardMoney);
        // Compares the total and not a gain, so a test that comes here must not have earned fame
        // before.
        EXPECT_EQ(Fame(), Reward(height).rewardFamePoints);
        // Whether this popup comes depends on the fame just earned, so its absence after 3 s is no
        // failure; left open, it would cover the lobby.
        if (game.StepUntil([] { return Game::Has("FameUpPopupView"); }, 3s)) game.Press("FameUpPopupView/BTN_COLLECT");
        ExpectFreshRound();
    }

    void ExpectFreshRound() {
        game.WaitUntilGone("Building");
        game.StepFor(2s);
        EXPECT_FALSE(Game::Has("CompletePopupView"));
        EXPECT_THAT(Stock().FigureViews(), IsEmpty());
        player.StartRound();
        EXPECT_EQ(Stock().FigureViews().size(), 2u);
        EXPECT_EQ(Game::Find("Floors").Children().size(), 3u);
        Drop({0, 0});
        EXPECT_EQ(Read(2), (Board{"+........", "#++++++++"}));
        // One block laid gives one point, which shows that the experience of the last round is
        // gone.
        EXPECT_EQ(Skills().Exp(), 1);
    }
};

TEST_F(Round, ABuildingRaisedToTheTopPaysForEveryPart) {
    player.StartRound();
    const auto city = Game::Service<CityService>().GetCityInfo();
    for (int turn = 0; player.TakeTurn(); ++turn) {
        if (turn == 9) game.Shot("round");
        // Larger figures while there is plenty of room, and single blocks to close the gaps.
        if (turn < 12) Reshape(Figure(), turn % 2 == 0 ? "tee" : "boot_left", turn % 4);
    }
    ASSERT_EQ(Building().Cause(), GameOverCause::BUILDING_COMPLETE);

    // Nothing is left unpaid in a full building: each floor has 9 times 3 cells, which are 27
    // blocks and 3 squares. Four floors make 108 blocks and 12 squares.
    const int floors = city.gameMaxFloors;
    EXPECT_EQ(Game::Money(),
              START_MONEY + floors * (27 * city.rewardBlockMoney + 3 * city.rewardSquareMoney + city.rewardFloorMoney));
    EXPECT_EQ(Skills().Exp(), floors * (27 * city.rewardBlockExp + 3 * city.rewardSquareExp + city.rewardFloorExp));
    EXPECT_GT(GameService::GameTime, 10);
    ExpectEnding(floors);
}

TEST_F(Round, ATallBuildingIsShownWhole) {
    player.StartRound();
    // The skill raises the limit of floors above 12; otherwise the building would be complete
    // before the test leaves it.
    RaiseSkill(SkillType::ENGINEER, 6);
    for (int i = 0; i < 12; ++i) CompleteFloor();
    game.Shot("floor_13");
    Leave();
    ExpectEnding(12);
}

TEST_F(Round, EachCityIsBuiltInItsOwnSurroundings) {
    auto& cities = Game::Service<CityService>();
    cities.SetCitiesUnlocked(3);
    const auto& looks = Game::Service<BuildingLogicView>().CityLooks;
    ASSERT_EQ(looks.size(), 3u);
    std::vector<Sprite> doors;
    for (std::size_t city = 1; city <= looks.size(); ++city) {
        cities.SetCurrentCity(static_cast<int>(city));
        player.StartRound();
        // Cities count from 1 and their looks from 0, so city 1 is looks[0]. Each start has to
        // switch off the surroundings of the city before.
        for (std::size_t other = 1; other <= looks.size(); ++other) {
            ASSERT_FALSE(looks[other - 1].Surroundings.empty());
            for (const Handle<Node>& part : looks[other - 1].Surroundings)
                EXPECT_EQ(part->ActiveInScene(), other == city) << "city " << city << ", " << part->Name();
        }
        game.Shot(Format("city_{0}", city));

        CompleteFloor();
        const auto floors = Game::Find("Floors").FindAllBelow<FloorView>();
        ASSERT_FALSE(floors.empty());
        // Taken while the round runs, as leaving it removes the floors.
        doors.push_back(floors.front()->GetRectFacade(1).FindBelow<Image>()->GetSprite());
        Leave();
        game.WaitFor("CompletePopupView");
        game.StepFor(2500ms);
        game.Shot(Format("city_{0}_complete", city));
        // Closes the popup and goes back to the lobby, from where the next city's round can start.
        Collect();
    }
    // The ground floor wears the style of the city's building in the lobby.
    EXPECT_NE(doors[0], doors[1]);
    EXPECT_NE(doors[1], doors[2]);
    EXPECT_NE(doors[0], doors[2]);
}

TEST_F(Round, TheFloorCounterReadsTheWindowAndCallsAnEmptyOneTheFirstFloor) {
    player.StartRound();
    CompleteFloor();
    CompleteFloor();
    // Two floors are done, but the window above them holds no block yet, and the counter reads
    // blocks.
    EXPECT_EQ(Game::TextOf("FloorCount"), "Floor 1 / 4");
    // Row 6 is the lowest row of the third floor, as 6 / 3 + 1 = 3.
    Drop({0, 6});
    EXPECT_EQ(Game::TextOf("FloorCount"), "Floor 3 / 4");
    // Fills the rows 6 to 9 at the left edge, so that the next block finds support in row 10, on
    // the fourth and last floor.
    Lay({"#........", "#........", "#........", "#........"});
    Drop({0, 10});
    EXPECT_EQ(Game::TextOf("FloorCount"), "Top floor!");
}

TEST_F(Round, ABlockThatIsLaidWithoutPayShowsItsSetEffectToo) {
    player.StartRound();
    const auto effect = [](int x, int y) -> Node& {
        return *Building().GetCell(Vec2(x, y))->GetRect().GetComponent<CellView>()->SetFX;
    };
    Lay({"#........"});
    EXPECT_TRUE(effect(0, 0).Active());
    EXPECT_FALSE(effect(1, 0).Active());
    EXPECT_EQ(Game::Money(), START_MONEY);
}

TEST_F(Round, TheClockLosesAHundredthAFrameAndWaitsForADrop) {
    player.StartRound();
    const float before = Building().TimeRemaining();
    game.Step(100);
    EXPECT_NEAR(Building().TimeRemaining(), before - 1, 0.001f);

    game.Press("GameTop/Options");
    // The pause takes hold within these frames; after them the clock must not move at all, hence
    // the exact comparison below.
    game.Step(2);
    const float paused = Building().TimeRemaining();
    game.StepFor(1s);
    EXPECT_EQ(Building().TimeRemaining(), paused);
    game.PressKey(Key::Escape);
    game.WaitUntilGone("OptionsPopupView");

    player.Carry({Figure(), {0, 0}});
    // The clock passes zero during the next second while the figure is held. The round must not
    // end until the pointer is released, and the block still counts and is paid.
    Building().AddTime(0.1f - Building().TimeRemaining());
    game.StepFor(1s);
    EXPECT_EQ(Building().Cause(), GameOverCause::NONE);
    game.PointerUp();
    game.WaitFor("TimeOut");
    EXPECT_EQ(Game::Money(), START_MONEY + 1);
    EXPECT_EQ(Game::TextOf("Timer"), "0:00");
}

TEST_F(Round, ATimeOutGoesOnForAnAdvertisementThatIsWatched) {
    player.StartRound();
    RunOutOfTime();
    game.StepFor(400ms);
    game.Shot("time_out");
    EXPECT_THAT(Game::TextFaults(), IsEmpty());
    EXPECT_EQ(Game::TextOf("TimeOut/Continue"), "+30 seconds");

    game.Press("TimeOut/Continue");
    // An advertisement that is skipped gives nothing, and the popup stays open for another try.
    game.SkipAd();
    EXPECT_EQ(Building().Cause(), GameOverCause::TIMEOUT);

    game.Press("TimeOut/Continue");
    game.WatchAd();
    EXPECT_FALSE(Game::Has("TimeOut"));
    // Of the 30 seconds granted, between 0.1 and 0.9 have already run off.
    EXPECT_NEAR(Building().TimeRemaining(), 29.5f, 0.4f);
    Drop({0, 0});
    EXPECT_EQ(Game::Money(), START_MONEY + 1);
    EXPECT_EQ(Skills().Exp(), 1);
}

TEST_F(Round, FinishingAfterATimeOutTearsDownAllAboveTheFirstGap) {
    player.StartRound();
    CompleteFloor();
    // Above the finished first floor this leaves a second floor with two blocks in its lowest row
    // and a complete third floor. The gap in the second brings down the third as well, so only one
    // floor is paid.
    Lay({"#########", "#########", "#########", ".........", ".........", "##......."});
    Drop({2, 3});
    RunOutOfTime();

    // With no advertisement to show, the button answers with a popup and adds no time.
    RunOutOfAdvertisements();
    game.Press("TimeOut/Continue");
    game.Press("NoAdsAvailablePopupView/BTN_OK");
    EXPECT_LE(Building().TimeRemaining(), 0);

    game.Press("TimeOut/BTN_FINISH");
    // One more request to complete, on top of the button's, must not change the result: one popup
    // and the pay for one floor.
    EventDispatcher::Dispatch(CompleteBuildingEvent{});
    ExpectEnding(1);
}

TEST_F(Round, ASpaceOutCanBeFinished) {
    player.StartRound();
    CompleteFloor();
    RunOutOfSpace();
    game.StepFor(400ms);
    game.Shot("space_out");
    EXPECT_THAT(Game::TextFaults(), IsEmpty());
    game.Press("SpaceOut/BTN_FINISH");
    ExpectEnding(1);
}

TEST_F(Round, ASpaceOutsAdvertisementCompletesTheStartedFloorsUnpaid) {
    player.StartRound();
    RunOutOfSpace();
    const int money = Game::Money();
    game.Press("SpaceOut/Continue");
    game.WatchAd();
    game.WaitFor("CompletePopupView");
    // The blocks that fill up the three started floors earn nothing; only the popup's reward for
    // the height of three follows.
    EXPECT_EQ(Game::Money(), money);
    ExpectEnding(3);
}

TEST_F(Round, ASpaceOutIgnoresRotationsAndIsWithdrawnByOne) {
    player.StartRound();
    Lay(Crowded());
    // Upright, this bar would fit a hole, but the popup comes all the same, because the search for
    // room takes figures as they lie.
    Reshape(Figure(1), "bar_2");
    Drop({1, 0});
    game.WaitFor("SpaceOut");

    game.Press("BoosterROTATION");
    player.TapFigure(Figure());
    game.WaitUntilGone("SpaceOut");
    const float before = Building().TimeRemaining();
    Drop({3, 0});
    // One coin for the single block and two for the bar, which now stands in the hole at x 3.
    EXPECT_EQ(Game::Money(), START_MONEY + 3);
    EXPECT_LT(Building().TimeRemaining(), before);
}

TEST_F(Round, TimeGainedInASpaceOutOnTheLastDropRunsDown) {
    player.StartRound();
    // This skill brings the time that the test is about; without it the clock would still stand at
    // zero when the popup is withdrawn.
    RaiseSkill(SkillType::MANAGER, 6);
    RunOutOfTimeAndSpace();

    game.Press("BoosterROTATION");
    player.TapFigure(Figure());
    game.WaitUntilGone("SpaceOut");
    ASSERT_EQ(Building().Cause(), GameOverCause::NONE);
    EXPECT_TRUE(game.StepUntil([] { return Game::Has("TimeOut"); }, 20s));
}

TEST_F(Round, NoTimeOutInterruptsTheCompletionAfterASpaceOutOnTheLastDrop) {
    player.StartRound();
    RunOutOfTimeAndSpace();
    game.Press("SpaceOut/Continue");
    game.WatchAd();
    game.Step(5);
    // The clock is at zero here too, but the cause set by the advertisement keeps the time-out
    // away until the floors are complete.
    EXPECT_EQ(Building().Cause(), GameOverCause::REWARDED_TIME);
    EXPECT_FALSE(Game::Has("TimeOut"));
    game.WaitFor("CompletePopupView");
}

TEST_F(Round, LeavingWithNoFloorCompleteGoesStraightToTheLobby) {
    // Brings up the full-screen advertisement now, so that none is due when the round ends a
    // moment later.
    EventDispatcher::Dispatch(GameFinishedEvent{});
    game.SkipAd();
    player.StartRound();
    Drop({0, 0});
    Leave();
    game.StepFor(1200ms);
    game.Shot("exit");
    EXPECT_THAT(Game::TextFaults(), IsEmpty());
    game.Press("GameExit/BTN_FINISH");
    EXPECT_EQ(Fame(), 0);
    ExpectFreshRound();

    // The journal has to be flushed before its file is read. The patterns stop at a line's end, so
    // that the event and its reason come from the same entry.
    AnalyticsJournal::Flush();
    const std::string journal = ReadFile(AnalyticsJournal::Path()).value_or("");
    EXPECT_THAT(journal, ::testing::ContainsRegex("\"GameFinish\"[^\n]*\"reason\":4"));
    EXPECT_THAT(journal, ::testing::Not(::testing::ContainsRegex("\"GameFinish\"[^\n]*\"reason\":0")));
}

TEST_F(Round, AFullScreenAdvertisementEndsABuildingAtMostOnceInTenMinutes) {
    EXPECT_FALSE(Game::Has("NotKept"));
    const auto endsWithAdvertisement = [&] {
        player.StartRound();
        Drop({0, 0});
        Leave();
        game.Press("GameExit/BTN_FINISH");
        game.WaitUntilGone("Building");
        // The advertisement appears only after the building has gone, and it must be closed before
        // another round can start.
        game.Step(2);
        const bool shown = Game::Has("Advertisement");
        if (shown) game.SkipAd();
        return shown;
    };
    // No advertisement has been seen in this run yet.
    EXPECT_TRUE(endsWithAdvertisement());
    const WallTime seen = WallClock::Now();
    EXPECT_FALSE(endsWithAdvertisement());
    // Read after the advertisement had closed, the time in seen is a little late, so the wait is
    // tested half a minute short of ten minutes and not by a second.
    WallClock::Set(seen + 9min + 30s);
    EXPECT_FALSE(endsWithAdvertisement());
    WallClock::Set(seen + 10min);
    EXPECT_TRUE(endsWithAdvertisement());
    // The advertisement just shown starts a new wait.
    EXPECT_FALSE(endsWithAdvertisement());
}

TEST_F(Round, LeavingForAnAdvertisementCompletesTheStartedFloor) {
    player.StartRound();
    CompleteFloor();
    // Row 3 is the lowest of the second floor, so one floor is complete and one started, and the
    // reward is for two.
    Drop({0, 3});
    Leave();
    game.Press("GameExit/Continue");
    game.WatchAd();
    ExpectEnding(2);
}

TEST_F(Round, LeavingDuringTheRewardedCompletionEndsTheBuildingOnce) {
    player.StartRound();
    CompleteFloor();
    Lay(Board(9, "#........"));
    Leave();
    game.Press("GameExit/Continue");
    game.WatchAd();
    // The completion must still be running here, or leaving a second time would test nothing. The
    // floors that it had not finished are not paid.
    ASSERT_EQ(Building().Cause(), GameOverCause::REWARDED_TIME);
    Leave();
    game.Press("GameExit/BTN_FINISH");
    ExpectEnding(1);
}

TEST_F(Round, TheEndCancelsARefillACameraMoveAndADrag) {
    player.StartRound();
    Drop({0, 0});
    // The single block in the gap at x 4 completes the ground floor, which moves the camera, and
    // it is the stock's last figure, which starts a refill.
    Lay({"#........", "#########", "#########", "####.####"});
    player.Carry({Figure(), {4, 0}});
    game.PointerUp();
    ASSERT_TRUE(Stock().IsFilling());
    // The figure is made draggable by hand, so that a drag is under way together with the refill
    // and the camera move when the game ends.
    Figure().IsInteractable = true;
    Figure().OnBeginDrag({{500, 800}});
    Building().FinishGame(GameOverCause::GAME_EXIT);
    EventDispatcher::Dispatch(CompleteBuildingEvent{});

    game.WaitFor("CompletePopupView");
    EXPECT_THAT(Stock().FigureViews(), IsEmpty());
    EXPECT_THAT(Stock().DragContainer->Children(), IsEmpty());
    ExpectEnding(1);
}

TEST_F(Round, EndsEvenWithoutARewardRowOrAFloorToBuild) {
    // No city has this number in the table any more, so the lookup finds no row: the round ends
    // with no fame and one line in the log.
    EditRows(Tables().BuildRewards, [](auto& row) { row.cityID = 99; });
    player.StartRound();
    CompleteFloor();
    Leave();
    Collect();
    EXPECT_EQ(Fame(), 0);
    EXPECT_EQ(Sandbox::Logged("BuildRewards has no row"), 1);

    // With no floor to build, leaving must still close the building.
    EditRows(Tables().Cities, [](auto& row) { row.gameMaxFloors = 0; });
    player.StartRound();
    Leave();
    game.WaitUntilGone("Building");
}

TEST_F(Round, TheDebugKeysDoNothingForAPlayer) {
    player.StartRound();
    game.PressKey(Key::S);
    EXPECT_EQ(Building().Cause(), GameOverCause::NONE);
}

TEST(RoundAsShipped, ThreeInARowEndWithNothingWrongInTheLog) {
    // Without the fixture the stock deals its own figures, and nothing is reshaped or laid by
    // hand.
    Game game;
    RoundPlayer player(game);
    for (int round = 0; round < 3; ++round) {
        player.StartRound();
        while (player.TakeTurn()) game.StepFor(1s);
        EXPECT_GT(Game::Service<SkillService>().ExpLevel(), 1);

        // Runs after each step and presses whichever button is up and can be pressed: one ends a
        // round that ran out of time or space, the other collects rewards.
        const auto isOver = [&game] {
            for (const char* way : {"BTN_FINISH", "BTN_COLLECT"}) {
                if (Game::Has(way) && Game::CanPress(Game::Find(way))) game.Press(way);
            }
            return !Game::Has("Building");
        };
        ASSERT_TRUE(game.StepUntil(isOver));
        game.StepFor(2s);
    }
    EXPECT_EQ(Sandbox::Logged("The table"), 0);
    EXPECT_EQ(Sandbox::Logged("Game was finished"), 3);
}

class DebugRound : public RoundTest {
protected:
    // The same key does nothing without this setting, as the test in Round shows.
    DebugRound() : RoundTest(R"({"debug": true})") {}
};

TEST_F(DebugRound, TheSKeyEndsTheBuilding) {
    player.StartRound();
    game.PressKey(Key::S);
    EXPECT_EQ(Building().Cause(), GameOverCause::BUILDING_COMPLETE);
}

}  // namespace
}  // namespace App::Testing
