/*
 * Plays the tutorial through a running game and checks where it ends, what it holds back and who
 * gets it at all. A test starts a Game as a new player, accepts the policy, waits for loading and
 * then lets a Pupil follow the hand. Progress is read from the static Pupil::Step(), so loops run
 * on that number and also stop at a failure. Two tests end in Sandbox::Restart(), after which the
 * same body runs again with IsRestart() true.
 */
#include <gmock/gmock.h>

#include "app/lobby/lobby_service.h"
#include "app/player/user_data.h"
#include "base/random.h"
#include "framework/events/event_dispatcher.h"
#include "gameplay/tutorial/tutorial_service.h"
#include "gameplay/tutorial/tutorial_view.h"
#include "services/ads/iad_service.h"
#include "support/game/pupil.h"
#include "support/game/round_player.h"

namespace App::Testing {
namespace {

TEST(Tutorial, CanBeFinishedByFollowingTheHandAndDoesNotComeAgain) {
    // The branch for the second run stands first, because the body starts again from its top. It
    // returns before the restart at the end, which would otherwise come round again.
    if (Sandbox::IsRestart()) {
        Game game(Game::Player::New);
        game.WaitUntilLoaded();
        EXPECT_FALSE(game.Has("Tutorial"));
        EXPECT_TRUE(game.Has("MENU_PLAY"));
        return;
    }
    {
        // The inner scope destroys the game before Sandbox::Restart() is called.
        Game game(Game::Player::New);
        game.AcceptPolicy();
        game.WaitUntilLoaded();
        Pupil pupil(game);
        pupil.FollowTheHand();
        EXPECT_EQ(Pupil::Step(), 3);
        pupil.FollowTheHandToTheLobby();

        // The order matters: the interstitial is still refused on arrival in the lobby and is
        // allowed only after the banner has come up.
        EXPECT_FALSE(game.Service<IAdService>().Interstitial()->Allowed());
        EXPECT_FALSE(game.Has("Banner"));
        EXPECT_EQ(game.Energy(), 30);
        EXPECT_GT(UserData::Instance().FamePoints.GetValue(), 0);
        game.WaitFor("Banner", 3s);
        EXPECT_TRUE(game.Service<IAdService>().Interstitial()->Allowed());

        // The first real round plays by the ordinary rules.
        RoundPlayer player(game);
        player.StartRound();
        const int money = game.Money();
        player.TakeTurn();
        EXPECT_GT(game.Money(), money);
        EXPECT_EQ(Pupil::Step(), 11);
    }
    Sandbox::Restart();
}

TEST(Tutorial, StartsAfreshAfterQuittingHalfway) {
    {
        Game game(Game::Player::New);
        if (Sandbox::IsRestart()) {
            game.WaitUntilLoaded();
            return Pupil(game).FollowTheHandToTheLobby();
        }
        game.AcceptPolicy();
        game.WaitUntilLoaded();
        // HasFailure() is the second way out, as the step may no longer advance once following the
        // hand has failed.
        for (Pupil pupil(game); Pupil::Step() < 8 && !HasFailure();) pupil.FollowTheHand();
    }
    Sandbox::Restart();
}

TEST(Tutorial, ItsHandStaysOnACellThatMovesWithTheCamera) {
    Game game(Game::Player::New);
    game.AcceptPolicy();
    game.WaitUntilLoaded();
    Pupil pupil(game);
    pupil.FollowTheHand();
    game.Press("BoosterBLOCK");
    game.StepFor(3s);
    // Hand and cell are both read after the three seconds, so a hand left at the cell's old place
    // would be off by the whole movement.
    const Vec2 hand = game.Service<TutorialView>().CurrentHand().GetNode().Position();
    EXPECT_LT((hand - RoundPlayer::Building().GetCell({1, 4})->GetRect().ScreenPosition()).Length(), 1);
}

class UnrulyPupil : public testing::TestWithParam<int> {};

TEST_P(UnrulyPupil, NeverGetsStuck) {
    Game game(Game::Player::New);
    game.AcceptPolicy();
    game.WaitUntilLoaded(GetParam());
    Pupil pupil(game);
    const auto anywhere = [] { return Vec2{Random::Range(0.0f, SCREEN_SIZE.X), Random::Range(0.0f, SCREEN_SIZE.Y)}; };

    for (bool turnedTooOften = false; Pupil::Step() < 11 && !HasFailure();) {
        // The point is worked out anew on each pass: halfway across the stock and about two thirds
        // along its height.
        const Vec2 figure = game.Find("Stock").ScreenRect().At({0.5f, 0.66f});
        game.PressKey(Key::Escape);
        game.Drag(figure, anywhere());
        // Twice each, which at some steps does what the step asks, and more.
        for (const Vec2 place :
             {anywhere(), game.Find(Format("Booster{0}", NameOf(BOOSTER_TYPES[Random::Range(0, 3)]))).Position()}) {
            game.Tap(place);
            game.Tap(place);
        }
        // std::exchange returns the old flag, so this extra tap happens once, at the first pass
        // that finds step 7. At other steps the && leaves the flag alone.
        if (Pupil::Step() == 7 && !std::exchange(turnedTooOften, true)) game.Tap(figure);
        if (Pupil::Step() < 11) pupil.FollowTheHand();
    }
    pupil.FollowTheHandToTheLobby();
    EXPECT_FALSE(TutorialService::IsTutorial());
}

// testing::Range leaves out its end, hence the added 1: three repetitions give the parameters 1, 2
// and 3.
INSTANTIATE_TEST_SUITE_P(Tutorial, UnrulyPupil, testing::Range(1, 1 + Repetitions("STOREYS_SEEDS", 3)));

TEST(Tutorial, IsSkippedByAPlayerWhoHasFame) {
    // Stored before the Game is built, so that the fame is there when the game loads.
    Game::Store("famePoints", 1);
    Game game(Game::Player::New);
    game.AcceptPolicy();
    game.WaitUntilLoaded();
    EXPECT_FALSE(game.Has("Tutorial"));
    EXPECT_FALSE(TutorialService::IsTutorial());
}

TEST(Tutorial, ItsTourOfTheLobbyWorksThoughNoPlayerReachesIt) {
    Game game(Game::Player::New);
    game.AcceptPolicy();
    game.WaitUntilLoaded();
    Pupil pupil(game);
    while (Pupil::Step() < 10 && !HasFailure()) pupil.FollowTheHand();
    game.Service<LobbyService>().ShowView(true);
    for (int step = 11; step <= 13; ++step) EventDispatcher::Dispatch(BoosterUsedEvent{});

    game.Press("MetalKey");
    game.WaitFor("KeyNotifier");
    game.Press("MENU_SHOP");
    game.Press("MENU_DEPOT");
    game.StepFor(1s);
    game.Press("MetalBox/Key");
    game.Press("BoxOpenPopupView/BTN_COLLECT");
    // Asked before the last press too, which shows that it is MENU_HOME that ends the tutorial.
    EXPECT_TRUE(TutorialService::IsTutorial());
    game.Press("MENU_HOME");
    EXPECT_EQ(Pupil::Step(), 17);
    EXPECT_FALSE(TutorialService::IsTutorial());
}

TEST(HowToPlay, LeafsThroughItsPagesAndClosesOnTheLast) {
    Game game;
    RoundPlayer(game).StartRound();
    game.Press("Help");
    int pages = 1;
    // The first page is open already, so the count starts at 1 and four presses make 5. The last
    // page's button has another text, which ends the loop.
    for (; game.TextOf("TutorialPopupView/Next") == "Next"; ++pages) game.Press("TutorialPopupView/Next");
    EXPECT_EQ(pages, 5);
    EXPECT_TRUE(game.Shows("Stuck?"));
    game.Press("TutorialPopupView/Next");
    game.WaitUntilGone("TutorialPopupView");
}

}  // namespace
}  // namespace App::Testing
