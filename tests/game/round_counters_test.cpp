/*
 * Plays rounds through the shared fixture and checks, frame by frame, what the counters and the
 * "+N" labels show. A component on the scene root calls a test's lambda in every update, so a
 * wrong value that lasts one frame is still caught. The money and floor watchers write into
 * members of the fixture and hand back references to them, so a test starts watching first, plays
 * on, and reads the collected history at the end.
 */
#include <map>

#include "app/economy/currency_ui.h"
#include "backend/api/tables/dravo_table_experience_item.h"
#include "engine/scene/canvas.h"
#include "engine/scene/scenes.h"
#include "gameplay/boosters/buy_booster_view.h"
#include "gameplay/events/case_service.h"
#include "gameplay/stock/stock_view.h"
#include "scenes/kit/theme.h"
#include "support/game/round_fixture.h"

namespace App::Testing {
namespace {

/// The "+N" labels on their way to a counter.
std::vector<const Node*> FlyingLabels() {
    std::vector<const Node*> labels;
    for (const Text* text : Scenes::FindAll<Text>()) {
        const Node& node = text->GetNode();
        // A text with no canvas above it gives null here and is passed over.
        const Canvas* layer = node.FindAbove<Canvas>();
        if (node.ActiveInScene() && layer && layer->Order == Layers::Flying && text->GetText().starts_with('+'))
            labels.push_back(&node);
    }
    return labels;
}

/// Looks at the screen in every frame, whoever steps it.
class Watch : public Component {
public:
    // Must be set before the first update, since calling an empty std::function throws;
    // WatchEveryFrame fills it as it adds the component.
    std::function<void()> Look;

private:
    void Update() override { Look(); }
};

class RoundCounters : public RoundTest {
protected:
    void WatchEveryFrame(std::function<void()> look) {
        Scenes::Root().AddChild("Watch").AddComponent<Watch>().Look = std::move(look);
    }

    /// Puts the present level's threshold within one block's reach.
    static void BringLevelWithinABlock() {
        // One point above the present experience: at 40 the row becomes 41, so the next gain of
        // even one point reaches it.
        EditRows(Tables().Experience, [](auto& row) {
            if (row.id == Skills().ExpLevel()) row.exp = Skills().Exp() + 1;
        });
    }

    void ExpectLabelsUnder(const Node& cover, std::string_view what) {
        const auto labels = FlyingLabels();
        // Without a label in the air the loop below would check nothing and still pass. The
        // assertion leaves only this helper, and the calling test goes on.
        ASSERT_FALSE(labels.empty()) << what;
        for (const Node* label : labels) EXPECT_TRUE(Game::IsDrawnOver(cover, *label)) << what;
    }

    /// What each money counter in view has shown, and the most that any has shown before this frame.
    struct MoneyShown {
        std::map<const CurrencyUi*, std::vector<int>> Values;
        int Most = 0;
    };

    /// Watches the money counters in view from now on; one that comes into view must show no less than any has shown.
    const MoneyShown& WatchTheMoney() {
        WatchEveryFrame([&shown = _money] {
            int mostNow = shown.Most;
            for (const CurrencyUi* ui : Scenes::FindAll<CurrencyUi>()) {
                const Node& node = ui->GetNode();
                if (ui->Type != CurrencyType::MONEY || !node.ActiveInScene() ||
                    !node.ScreenRect().Overlaps(SCREEN_RECT))
                    continue;
                // std::stoi throws on a text that doesn't begin with a number, so a counter in
                // view must already hold its digits.
                const int value = std::stoi(ui->Counter->ValueText->GetText());
                auto& values = shown.Values[ui];
                // An empty history means that this counter is in view for the first time. It may
                // start at the highest amount seen so far, but not below it.
                if (values.empty()) {
                    EXPECT_GE(value, shown.Most) << "a counter that comes into view";
                }
                // Only changes are kept: 5, 5, 7 is stored as 5, 7, while a fall back to 5 is
                // stored too and breaks the order checked at the end.
                if (values.empty() || values.back() != value) values.push_back(value);
                mostNow = std::max(mostNow, value);
            }
            // Raised only after the loop, so counters in one frame aren't measured against each
            // other. If one climbs from 100 to 110 as another appears with 100, the newcomer
            // passes whichever is visited first.
            shown.Most = mostNow;
        });
        return _money;
    }

    static void ExpectEachCountedUp(const MoneyShown& money) {
        for (const auto& [ui, values] : money.Values) {
            EXPECT_TRUE(std::ranges::is_sorted(values)) << ::testing::PrintToString(values);
        }
        // The highest amount shown must also be the real balance, so a counter that overshot or
        // stopped short fails, as does a run in which none came into view.
        EXPECT_EQ(money.Most, Game::Money());
    }

    /// Each text that the floor counter shows from now on, while it is in view.
    const std::vector<std::string>& WatchTheFloorLabel() {
        WatchEveryFrame([&shown = _floorLabels] {
            if (!Game::Has("FloorCount")) return;
            std::string text = Game::TextOf("FloorCount");
            // Frames without the label are skipped, so one that hides and returns with the same
            // text adds no entry.
            if (shown.empty() || shown.back() != text) shown.push_back(std::move(text));
        });
        return _floorLabels;
    }

private:
    // The watchers hold references to these two members. The test framework builds a new fixture
    // for each test, so both start empty.
    MoneyShown _money;
    std::vector<std::string> _floorLabels;
};

TEST_F(RoundCounters, TwoRewardsThatSetOffFromOneCellFlyApart) {
    player.StartRound();
    std::size_t most = 0;
    WatchEveryFrame([&most] {
        const auto labels = FlyingLabels();
        most = std::max(most, labels.size());
        for (std::size_t i = 0; i < labels.size(); ++i) {
            for (std::size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(labels[i]->ScreenRect().Overlaps(labels[j]->ScreenRect()))
                    << labels[i]->GetComponent<Text>()->GetText() << " over another at frame " << Clock::Frame();
        }
    });
    Drop({4, 0});
    game.StepFor(200ms);
    game.Shot("rewards_set_off");
    game.StepFor(1500ms);
    // Also proves that the overlap check had a pair to compare, since with a single label the
    // inner loop never runs.
    EXPECT_EQ(most, 2u) << "the money's and the experience's";
    EXPECT_TRUE(FlyingLabels().empty());
}

TEST_F(RoundCounters, RewardsOnTheirWayFlyUnderAPopupAndUnderASheet) {
    player.StartRound();
    BringLevelWithinABlock();
    Drop({4, 0});
    // The level-up waits while a figure is held, and comes while the rewards of its drop are in the air.
    game.StepFor(1000ms);
    player.WaitForStock();
    player.Carry({Figure(), {3, 0}});
    game.StepFor(1000ms);
    game.PointerUp();
    game.WaitFor("LevelUpPopupView");
    game.StepFor(200ms);
    game.Shot("rewards_under_level_up");
    ExpectLabelsUnder(Game::Find("LevelUpPopupView"), "the level-up");
    game.Press("LevelUpPopupView/Card1");
    game.WaitUntilGone("LevelUpPopupView");

    player.WaitForStock();
    // A second drop puts new labels in the air for the two screens checked next.
    Drop({5, 0});
    game.Press("GameTop/Options");
    ExpectLabelsUnder(Game::Find("OptionsPopupView"), "the options");
    game.Press("OptionsPopupView/BTN_LOBBY");
    game.WaitFor("GameExit");
    ExpectLabelsUnder(Game::Find("GameExit"), "leaving the site");
}

TEST_F(RoundCounters, RewardsOnTheirWayFlyUnderTheBoosterPanelWhoseButtonsStayInReachOverIt) {
    player.StartRound();
    // With none left, pressing the button opens the panel that sells the booster.
    Boosters().SetBoosterCount(BoosterType::BLOCK, 0);
    Drop({4, 0});
    game.Press("BoosterBLOCK");
    ASSERT_TRUE(game.StepUntil([] { return Stock().BuyBooster->UiView->IsVisible(); }, 1s));
    game.Shot("rewards_under_buy_booster");
    const BuyBoosterView& panel = *Stock().BuyBooster;
    ExpectLabelsUnder(panel.OverlayImage->GetNode(), "the panel's dim");
    ExpectLabelsUnder(*panel.UiView->Body, "the panel's cards");
    for (const BoosterType type : BOOSTER_TYPES) {
        const Node& button = Stock().Booster(type).GetNode();
        EXPECT_TRUE(Game::IsDrawnOver(button, panel.OverlayImage->GetNode())) << NameOf(type);
        EXPECT_TRUE(Game::CanPress(button)) << NameOf(type);
    }
    game.Press("BoosterBLOCK");
    game.WaitUntilGone("BuyBooster");
    EXPECT_FALSE(Stock().IsBoosterSelected());
}

TEST_F(RoundCounters, TheMoneyNeverCountsBackWhileTheBuildingIsPaidFor) {
    player.StartRound();
    const MoneyShown& money = WatchTheMoney();
    while (Building().Cause() == GameOverCause::NONE) CompleteFloor();
    Collect();
    if (Game::Has("Advertisement")) game.SkipAd();
    // Gives the counters time to finish before their highest value is compared with the balance.
    game.StepFor(1500ms);
    ExpectEachCountedUp(money);
}

TEST_F(RoundCounters, TheMoneyNeverCountsBackWhenTheLobbyComesBackOverARoundWithNothingBuilt) {
    player.StartRound();
    const MoneyShown& money = WatchTheMoney();
    Drop({4, 0});
    game.StepFor(1500ms);
    // Makes the check meaningful: a lobby counter that came back with the starting amount would
    // now be below the highest shown.
    ASSERT_GT(money.Most, START_MONEY) << "the block has paid";
    Leave();
    game.Press("GameExit/BTN_FINISH");
    game.WaitUntilGone("Building");
    if (Game::Has("Advertisement")) game.SkipAd();
    game.StepFor(1500ms);
    ExpectEachCountedUp(money);
}

TEST_F(RoundCounters, TheFloorLabelKeepsTheTopFloorUntilTheRoundsEnd) {
    player.StartRound();
    while (Building().CurMinFloor() < Building().FloorCount()) CompleteFloor();
    // Floors are three rows high, so row 9 is the bottom row of the fourth floor. The block laid
    // there starts the top floor, and the label changes.
    Drop({0, 9});
    EXPECT_EQ(Game::TextOf("FloorCount"), "Top floor!");

    const std::vector<std::string>& shown = WatchTheFloorLabel();
    CompleteFloor();
    Collect();
    EXPECT_EQ(shown, std::vector<std::string>{"Top floor!"});
}

TEST_F(RoundCounters, APlanErrorThatLeavesNothingToBuildShowsTheLowerTarget) {
    player.StartRound();
    while (Building().CurMinFloor() < Building().FloorCount()) CompleteFloor();
    const std::string before = Game::TextOf("FloorCount");
    // If the label already read this, the two entries expected at the end would merge into one.
    ASSERT_NE(before, "Top floor!");

    const std::vector<std::string>& shown = WatchTheFloorLabel();
    Game::Service<CaseService>().ShowCase(CaseType::PLAN_ERROR);
    game.Press("EventPopupView/Card2");
    Collect();
    // The exact list allows one change only, with no other text before, between or after.
    EXPECT_EQ(shown, (std::vector<std::string>{before, "Top floor!"}));
}

}  // namespace
}  // namespace App::Testing
