#include "support/game/pupil.h"

#include <gtest/gtest.h>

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
    _game.StepFor(2500ms);
    _game.Shot("tutorial_11");
    _game.Press("CompletePopupView/BTN_COLLECT");
    _game.WaitFor("HomePage");
}

}  // namespace App::Testing
