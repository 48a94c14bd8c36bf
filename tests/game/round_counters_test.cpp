#include <map>

#include "app/economy/currency_ui.h"
#include "engine/scene/scenes.h"
#include "support/game/round_fixture.h"

namespace App::Testing {
namespace {

/// Looks at the screen in every frame, whoever steps it.
class Watch : public Component {
public:
    std::function<void()> Look;

private:
    void Update() override { Look(); }
};

class RoundCounters : public RoundTest {
protected:
    void WatchEveryFrame(std::function<void()> look) {
        Scenes::Root().AddChild("Watch").AddComponent<Watch>().Look = std::move(look);
    }
};

TEST_F(RoundCounters, TheMoneyNeverCountsBackWhileTheBuildingIsPaidFor) {
    player.StartRound();
    // What each counter in view has shown, and the most that any has shown before this frame.
    std::map<const CurrencyUi*, std::vector<int>> shown;
    int most = 0;
    WatchEveryFrame([&] {
        int mostNow = most;
        for (const CurrencyUi* ui : Scenes::FindAll<CurrencyUi>()) {
            const Node& node = ui->GetNode();
            if (ui->Type != CurrencyType::MONEY || !node.ActiveInScene() || !node.ScreenRect().Overlaps(SCREEN_RECT))
                continue;
            const int value = std::stoi(ui->Counter->ValueText->GetText());
            auto& values = shown[ui];
            if (values.empty()) {
                EXPECT_GE(value, most) << "a counter that comes into view";
            }
            if (values.empty() || values.back() != value) values.push_back(value);
            mostNow = std::max(mostNow, value);
        }
        most = mostNow;
    });
    while (Building().Cause() == GameOverCause::NONE) CompleteFloor();
    Collect();
    if (Game::Has("Advertisement")) game.SkipAd();
    game.StepFor(1500ms);
    for (const auto& [ui, values] : shown) {
        EXPECT_TRUE(std::ranges::is_sorted(values)) << ::testing::PrintToString(values);
    }
    EXPECT_EQ(most, Game::Money());
}

TEST_F(RoundCounters, TheFloorLabelKeepsTheTopFloorUntilTheRoundsEnd) {
    player.StartRound();
    while (Building().CurMinFloor() < Building().FloorCount()) CompleteFloor();
    Drop({0, 9});
    EXPECT_EQ(Game::TextOf("FloorCount"), "Top floor!");

    std::vector<std::string> shown;
    WatchEveryFrame([&shown] {
        if (!Game::Has("FloorCount")) return;
        std::string text = Game::TextOf("FloorCount");
        if (shown.empty() || shown.back() != text) shown.push_back(std::move(text));
    });
    CompleteFloor();
    Collect();
    EXPECT_EQ(shown, std::vector<std::string>{"Top floor!"});
}

}  // namespace
}  // namespace App::Testing
