/*
 * Steps a bare stage to check that spinning obeys the time scale and that equal animations drift
 * apart.
 */
#include "gameplay/round/scene_behaviours.h"

#include <gtest/gtest.h>

#include "support/engine/stage.h"

namespace App {
namespace {

TEST(SceneBehaviours, SpinFollowsGameTimeAndCopiesOfAnAnimationRunOutOfStep) {
    Testing::Stage stage;
    std::vector<Animator*> animators;
    for (int i = 0; i < 2; ++i) {
        Node& node = Scenes::Root().AddChild();
        animators.push_back(&node.AddComponent<Animator>());
        node.AddComponent<MicroAnimationRandomizer>();
    }
    Node& coin = Scenes::Root().AddChild();
    coin.SetSpin(20);
    coin.AddComponent<Rotate>();

    stage.Step(60);
    Clock::SetTimeScale(0);
    stage.Step(60);
    // From 20, the first 60 steps add 100. The next 60 run at time scale 0 and add nothing.
    EXPECT_NEAR(coin.Spin(), 120, 0.1f);
    EXPECT_NE(animators[0]->Time(), animators[1]->Time());
}

}  // namespace
}  // namespace App
