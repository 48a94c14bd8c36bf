#include "support/game/online.h"

#include <gtest/gtest.h>

#include "app/economy/currency_service.h"
#include "app/player/user_data.h"

namespace App::Testing {
namespace {

class Online : public testing::TestWithParam<Wire> {};

TEST_P(Online, ProgressFollowsTheAccount) {
    BackEnd backEnd(GetParam());
    if (Sandbox::IsRestart()) {
        // Meanwhile the player has earned more on another device.
        backEnd.Accounts.Add({{"money", 5000}, {"boosterBlock", 0}});
        Game game;
        ASSERT_TRUE(game.RunUntil([&] { return game.Money() == 5000 && backEnd.Attribute("boosterBlock") == 1; }));
        EXPECT_EQ(backEnd.Accounts.Count(), 1);
        game.Press("MENU_DEPOT");
        EXPECT_EQ(game.TextOf("DepotTop/Money"), "5000");
        return;
    }
    {
        Game game;
        ASSERT_TRUE(game.RunUntil([&] { return backEnd.Attribute("energy") == 30; }));
        game.Press("MENU_SHOP");
        game.Press("ShopPage/BTN_WATCH");
        game.WatchAd();
        ASSERT_TRUE(game.RunUntil([&] { return backEnd.Attribute("money") == 150; }));
        EXPECT_EQ(backEnd.Accounts.Get().Name, UserData::Instance().UserName());

        game.Press("LobbyTop/Options");
        game.Step();
        EXPECT_EQ(game.TextOf("UserId"), "ID: 101");
        EXPECT_EQ(Sandbox::Logged(BackEnd::CLIENT_KEY), 0);
    }
    Sandbox::Restart();
}

INSTANTIATE_TEST_SUITE_P(Game, Online, testing::Values(Wire::WebSocket, Wire::Udp));

TEST(Offline, ARefusingBackEndLeadsToTheLobbyAndIsTriedUntilItAnswers) {
    BackEnd backEnd;
    backEnd.Server.SetMode(Wire::WebSocket, TestServer::Mode::Refuse);
    Game game;
    // The waits between the attempts add up to half a minute, so the clock is hurried along.
    const auto givenUp = [&] {
        game.GetEngine().Step(500ms);
        return Sandbox::Logged("OnConnectionFailed") > 0;
    };
    ASSERT_TRUE(PumpUntil(givenUp));
    EXPECT_EQ(backEnd.Server.Attempts(Wire::WebSocket), 11);

    backEnd.Server.SetMode(Wire::WebSocket, TestServer::Mode::Serve);
    EXPECT_TRUE(game.RunUntil([&] { return backEnd.Attribute("energy") == 30; }));
}

}  // namespace
}  // namespace App::Testing
