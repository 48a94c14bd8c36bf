#include "support/game/pupil.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_view.h"
#include "gameplay/tutorial/tutorial_view.h"

namespace App::Testing {
namespace {

TutorialHand& Hand() {
    return Game::Service<TutorialView>().CurrentHand();
}

float Alpha() {
    return Hand().HandImage->GetColor().A;
}

}  // namespace

void Pupil::FollowTheHand() {
    const int before = Step();
    // A hand that is already on its way is watched from the start of its next journey.
    if (Hand().InMoveAnim()) std::ignore = _game.StepUntil([] { return Alpha() == 0; }, 5s);
    ASSERT_TRUE(_game.StepUntil([] { return Alpha() == 1; }, 5s)) << "no hand at step " << before;
    const Vec2 start = Hand().GetNode().Position();
    _game.Shot(Format("tutorial_{0:02}", before));
    if (Hand().InMoveAnim()) {
        ASSERT_TRUE(_game.StepUntil([] { return Alpha() < 1; }));
        _game.Drag(start, Hand().GetNode().Position());
    } else {
        _game.Tap(start);
    }
    _game.StepFor(200ms);
    ASSERT_LT(++_gestures, 20) << "stuck at step " << before;
}

void Pupil::FollowTheHandToTheLobby() {
    while (Step() < LAST_STEP && !testing::Test::HasFailure()) FollowTheHand();
    _game.WaitFor("CompletePopupView");
    // The last words give way to the popup, which may not cover them for a moment.
    const Node& words = *Game::Service<TutorialView>().Container;
    const Node& popup = *Game::Find("CompletePopupView").GetComponent<UIView>()->Body;
    for (int frame = 0; frame < 150; ++frame) {
        const bool seen = Game::Find("CompletePopupView").Alpha() > 0.02f && words.ActiveInScene();
        const Rect covered = popup.ScreenRect().Intersection(words.ScreenRect());
        EXPECT_FALSE(seen && covered.Width() > 0 && covered.Height() > 0) << "frame " << frame;
        if (frame % 15 == 0) _game.Shot(Format("tutorial_end_{0:03}", frame));
        _game.Step();
    }
    _game.Shot("tutorial_11");
    _game.Press("CompletePopupView/BTN_COLLECT");
    _game.WaitFor("HomePage");
}

}  // namespace App::Testing
