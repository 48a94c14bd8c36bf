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
