/*
 * Plays a round's events through their popup and checks what a chosen card costs or gives. The
 * fixture opens an event, takes a snapshot of the player's means, and subtracts it from a new one
 * once the popup has gone, so the two calls belong together in that order. A second fixture gives
 * the wait between events a known length, to check when they come and what holds them back.
 */
#include <set>

#include "app/economy/currency_service.h"
#include "backend/api/tables/dravo_table_events_params_item.h"
#include "backend/api/tables/dravo_table_skills_params_item.h"
#include "gameplay/events/case_service.h"
#include "services/ads/ad_events.h"
#include "support/game/round_fixture.h"

namespace App::Testing {
namespace {

using enum CaseType;

/// All that an event can change.
struct Fortune {
    int Seconds = 0;
    int Money = 0;
    int Floors = 0;
    int Boosters = 0;
    int Levels = 0;

    bool operator==(const Fortune&) const = default;

    friend void PrintTo(const Fortune& f, std::ostream* out) {
        *out << Format("{0} s, {1} money, {2} floors, {3} boosters, {4} levels", f.Seconds, f.Money, f.Floors,
                       f.Boosters, f.Levels);
    }
};

class RoundEvents : public RoundTest {
protected:
    explicit RoundEvents(std::string_view config = "{}") : RoundTest(config) {
        // Otherwise a raised engineer would count as a change of floors.
        EditRows(Tables().SkillsParams, [](auto& row) {
            if (row.stringID == "engineer") row.param = 0;
        });
        player.StartRound();
    }

    static CaseService& Cases() { return Game::Service<CaseService>(); }
    static std::string Card(int number) { return Format("EventPopupView/Card{0}", number); }
    // False for a missing card as well as for one that takes no presses; only a card that exists
    // is asked for its button.
    static bool IsOpen(int card) {
        return Game::Has(Card(card)) && Game::Find(Card(card)).GetComponent<UIButton>()->Interactable();
    }

    // `Seconds` stays 0 here: the clock is kept apart as a float, and rounded once its difference
    // is known.
    static Fortune Now() {
        Fortune now{.Money = Game::Money(), .Floors = Building().FloorCount()};
        for (const BoosterType type : BOOSTER_TYPES) now.Boosters += Boosters().GetBoosterCount(type);
        for (const SkillType skill : SKILL_TYPES) now.Levels += Skills().SkillLevel(skill);
        return now;
    }

    void Show(CaseType type) {
        Cases().ShowCase(type);
        // Gives the popup time to open, since a press during its opening chooses nothing. The
        // snapshot follows, so that what these 400 ms change is not put down to the card.
        game.StepFor(400ms);
        _before = Now();
        _timeBefore = Building().TimeRemaining();
    }

    /// Since `Show`, with the time to the nearest five seconds, as the clock runs again afterwards.
    Fortune Change() {
        game.WaitUntilGone("EventPopupView");
        const Fortune now = Now();
        // Rounding takes up the time that passes around the choice: a measured -15.8 gives -3.16,
        // then -3, and so -15. A drift of less than 2.5 seconds counts as 0.
        return {5 * static_cast<int>(std::lround((Building().TimeRemaining() - _timeBefore) / 5)),
                now.Money - _before.Money, now.Floors - _before.Floors, now.Boosters - _before.Boosters,
                now.Levels - _before.Levels};
    }

private:
    Fortune _before;
    float _timeBefore = 0;
};

TEST_F(RoundEvents, EveryCardDoesWhatItSays) {
    constexpr bool AD = true;
    const struct {
        CaseType Type;
        int Card;
        const char* Number;
        // Fields that a row leaves out are 0, and so are checked to stay as they were.
        Fortune Change;
        bool Watch = false;
    } cases[] = {
        {PLAN_ERROR, 1, "-0:15", {.Seconds = -15}},
        {PLAN_ERROR, 2, "-1 floor", {.Floors = -1}},
        {PLAN_ERROR, 3, nullptr, {}, AD},
        {STRIKE, 1, "-0:15", {.Seconds = -15}},
        {STRIKE, 2, "-80", {.Money = -80}},
        {STRIKE, 3, nullptr, {}, AD},
        {LOGISTICS, 1, "-0:10", {.Seconds = -10}},
        {LOGISTICS, 2, "-1", {.Boosters = -1}},
        {LOGISTICS, 3, nullptr, {}, AD},
        {TAXES, 1, "-0:10", {.Seconds = -10}},
        {TAXES, 2, "-60", {.Money = -60}},
        {TAXES, 3, nullptr, {}, AD},
        {MOTIVATION, 1, nullptr, {}},
        {MOTIVATION, 3, "-100", {.Money = -100, .Levels = 1}},
        {TRAINING, 1, nullptr, {}},
        {TRAINING, 2, nullptr, {.Levels = 1}, AD},
        {TRAINING, 3, nullptr, {.Levels = 1}, AD},
        {PARTNERS, 1, "+1", {.Boosters = 1}},
        {PARTNERS, 2, "+1", {.Boosters = 2}, AD},
        {PARTNERS, 3, "+1", {.Boosters = 1}},
        {GREAT_DEAL, 1, nullptr, {}},
        {GREAT_DEAL, 2, "+0:20", {.Seconds = 20}, AD},
        {GREAT_DEAL, 3, "+150", {.Money = 150}, AD},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(Format("{0}, card {1}", NameOf(test.Type), test.Card));
        Show(test.Type);
        if (test.Card == 1) game.Shot(Format("event_{0}", NameOf(test.Type)));
        EXPECT_THAT(Game::TextFaults(), ::testing::IsEmpty());
        if (test.Number) {
            EXPECT_EQ(Game::TextOf(Card(test.Card) + "/Number"), test.Number);
        }
        // Read before the first tap, as the card may be going when the second one lands. That
        // second tap must not choose again: -80 would become -160.
        const Vec2 card = Game::Find(Card(test.Card)).ScreenPosition();
        game.Tap(card);
        test.Watch ? game.WatchAd() : game.Tap(card);
        EXPECT_EQ(Change(), test.Change);
    }
}

TEST_F(RoundEvents, ALossThatCannotBeAffordedIsClosedAndNoAdvertisementCostsNothing) {
    CompleteFloor();
    Lay({"#........", ".........", ".........", ".........", ".........", ".........", "........."});
    // Brings the clock to 9.9 seconds whatever it shows, just under the 10 of the cheapest time
    // card. The 59 below is likewise one short of the lowest price, 60.
    Building().AddTime(9.9f - Building().TimeRemaining());
    Game::Service<CurrencyService>().Set(CurrencyType::MONEY, 59);
    Boosters().SetBoosterCount(BoosterType::BLOCK, 0);
    RunOutOfAdvertisements();
    for (const CaseType type : {PLAN_ERROR, STRIKE, LOGISTICS, TAXES}) {
        Show(type);
        game.Shot("event_closed");
        EXPECT_FALSE(IsOpen(1) || IsOpen(2)) << NameOf(type);
        game.Press(Card(3));
        game.Press("NoAdsAvailablePopupView/BTN_OK");
        game.WaitUntilGone("NoAdsAvailablePopupView");
        EXPECT_EQ(Change(), Fortune{});
    }
}

TEST_F(RoundEvents, APlanErrorThatTakesTheLastRoomIsASpaceOut) {
    Skills().SetFloorCount(3);
    Lay(Board(6, "#.#.#.#.#"));
    for (const auto& figure : Stock().FigureViews()) Reshape(*figure, "square");
    // The gaps are one cell wide, so the squares need the room above. Without this check, a
    // space-out present from the start would be put down to the card.
    ASSERT_FALSE(Building().CheckIfSpaceOut());

    Show(PLAN_ERROR);
    game.Press(Card(2));
    game.WaitUntilGone("EventPopupView");
    EXPECT_TRUE(Game::Has("SpaceOut"));
    const float time = Building().TimeRemaining();
    game.StepFor(1s);
    EXPECT_EQ(Building().TimeRemaining(), time);
}

TEST_F(RoundEvents, ASkillIsSoldOnlyForItsOwnPriceAndCanAlwaysBeDeclined) {
    for (const SkillType skill : SKILL_TYPES)
        RaiseSkill(skill, skill == SkillType::SALESMAN ? 0 : skill == SkillType::MANAGER ? 1 : 6);
    // Just two skills can still rise, and cards 2 and 3 offer them in an order read from their
    // text. 99 buys neither, 100 the salesman alone, 150 either.
    for (const int money : {99, 100, 150}) {
        Game::Service<CurrencyService>().Set(CurrencyType::MONEY, money);
        Show(MOTIVATION);
        for (const int card : {2, 3}) {
            const int price = Game::TextOf(Card(card)) == "Salesman" ? 100 : 150;
            EXPECT_EQ(IsOpen(card), money >= price) << money << " for " << price;
        }
        game.Press(Card(1));
        EXPECT_EQ(Change(), Fortune{});
    }

    RaiseSkill(SkillType::SALESMAN, 6);
    Show(MOTIVATION);
    EXPECT_TRUE(IsOpen(1) && !IsOpen(3));
    game.Press(Card(2));
    // The money is still 150 from the loop's last turn, because declining cost nothing.
    EXPECT_EQ(Change(), (Fortune{.Money = -150, .Levels = 1}));

    RaiseSkill(SkillType::MANAGER, 6);
    std::set<CaseType> drawn;
    // With all skills at 6, the events that raise levels, MOTIVATION and TRAINING, must not be
    // drawn. The set drops repeats, so 200 draws come down to the kinds seen.
    for (int i = 0; i < 200; ++i) drawn.insert(Cases().GetRandomCase());
    EXPECT_EQ(drawn, (std::set{PLAN_ERROR, STRIKE, LOGISTICS, TAXES, PARTNERS, GREAT_DEAL}));
}

TEST_F(RoundEvents, AnEventWhoseAdvertisementFailedStopsListeningWithItsPopup) {
    Show(TRAINING);
    game.Press(Card(2));
    game.SkipAd();
    game.Press(Card(1));
    game.WaitUntilGone("EventPopupView");
    // Sends a successful answer by hand after the popup has gone. A listener left behind would
    // take it and add a level.
    EventDispatcher::Dispatch(RewardedAdResultEvent{.Success = true, .Reward = "training1CaseReward"});
    EXPECT_EQ(Change(), Fortune{});

    // Here the popup goes first and the answer comes later.
    Show(GREAT_DEAL);
    game.Press(Card(2));
    game.SkipAd();
    EventDispatcher::Dispatch(RewardedAdResultEvent{.Success = true, .Reward = "greatDeal1CaseReward"});
    EXPECT_EQ(Change(), Fortune{});
}

TEST_F(RoundEvents, AnEventThatTheTableLacksIsLoggedAndSkipped) {
    EditRows(Tables().EventsParams, [](auto& row) { row.stringID = "gone"; });
    Show(STRIKE);
    EXPECT_FALSE(Game::Has("EventPopupView"));
    EXPECT_EQ(Sandbox::Logged("EventsParams has no row for STRIKE"), 1);
}

class FrequentEvents : public RoundEvents {
protected:
    // Equal bounds leave nothing to chance: the wait is 5 seconds.
    FrequentEvents() : RoundEvents(R"({"eventTimeoutMin": 5, "eventTimeoutMax": 5})") {}

    // A false answer has used up the whole limit in game time, so successive checks add up: 3
    // seconds without an event and 2 more make the wait of 5.
    bool ComesWithin(Duration limit) {
        return game.StepUntil([] { return Game::Has("EventPopupView"); }, limit);
    }
};

TEST_F(FrequentEvents, ComeAfterUnpausedPlayAndNeverIntoABoosterOrTheLobby) {
    game.Press("GameTop/Options");
    EXPECT_FALSE(ComesWithin(10s));
    game.PressKey(Key::Escape);
    EXPECT_FALSE(ComesWithin(3s));
    EXPECT_TRUE(ComesWithin(2s));
    player.AnswerPopup();

    game.Press("BoosterBLOCK");
    EXPECT_FALSE(ComesWithin(10s));
    game.Press("BoosterBLOCK");
    // The wait ran out while the booster was chosen, so the event comes almost at once. Under the
    // options, by contrast, the wait stood still.
    EXPECT_TRUE(ComesWithin(1100ms));
    player.AnswerPopup();

    Leave();
    EXPECT_FALSE(ComesWithin(10s));
    player.StartRound();
    EXPECT_TRUE(ComesWithin(5s));
}

TEST_F(FrequentEvents, WaitUntilAFigureThatWasPickedUpIsLetGo) {
    game.StepFor(3s);
    // Pressed and held before the drag has begun, then carried and held over its place.
    game.PointerDown(Figure().GetNode().ScreenPosition());
    // With the 3 seconds before, the wait of 5 is long over, so it is the held pointer that keeps
    // the event away.
    EXPECT_FALSE(ComesWithin(5s));
    player.Carry({Figure(), {0, 0}});
    EXPECT_FALSE(ComesWithin(3s));
    game.PointerUp();
    game.Step(2);
    EXPECT_EQ(Read(1), Board{"#++++++++"});
    EXPECT_TRUE(ComesWithin(1100ms));
}

TEST_F(RoundEvents, APressThatCameWhileTheEventWasOpeningChoosesNothing) {
    Cases().ShowCase(PARTNERS);
    // One step instead of the 400 ms of `Show`, so that the tap falls into the opening.
    game.Step();
    const Fortune before = Now();
    game.Tap(Game::Find(Card(1)).ScreenPosition());
    game.StepFor(1s);
    EXPECT_TRUE(Game::Has("EventPopupView"));
    EXPECT_EQ(Now(), before);
    game.Press(Card(1));
    game.WaitUntilGone("EventPopupView");
    EXPECT_EQ(Now().Boosters, before.Boosters + 1);
}

}  // namespace
}  // namespace App::Testing
