#include "support/game/online.h"

#include <gmock/gmock.h>

#include "app/economy/currency_service.h"
#include "app/player/user_data.h"
#include "base/clock.h"
#include "base/task.h"
#include "platform/device/device.h"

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

/// The game's time at which the server first heard a request that `matches`, as seen from one frame to the next. It
/// looks from the first frame on, since the game's constructor steps a number of frames that differs from run to run,
/// in which the start may already have been heard.
class Heard : public Object {
public:
    using Match = std::function<bool(const ServerRequest&)>;

    Heard(const TestServer& server, Match matches) : _server(server), _matches(std::move(matches)) {
        _listening = Listen();
    }

    bool Yet() const { return _at.has_value(); }
    Duration At() const { return _at.value(); }

private:
    Task Listen() {
        while (!std::ranges::any_of(_server.Requests(), _matches)) co_await NextFrame();
        _at = Clock::RealTime();
    }

    const TestServer& _server;
    Match _matches;
    std::optional<Duration> _at;
    Task _listening;
};

TEST_P(Online, AFirstStartSyncsOnTheConnectionThatRegisteredAndASecondLogsIn) {
    BackEnd backEnd(GetParam());
    const TestServer& server = backEnd.Server;
    const auto ofType = [](const char* type) {
        return [type](const ServerRequest& request) { return request.Type == type; };
    };
    Heard fetched(server, ofType("attr.getAll"));
    if (Sandbox::IsRestart()) {
        backEnd.Accounts.Add();
        Game game;
        ASSERT_TRUE(game.RunUntil([&] { return fetched.Yet(); }));
        EXPECT_THAT(server.Requests("auth.registerAndLogin"), testing::IsEmpty());
        EXPECT_EQ(server.Requests("user.login").size(), 1u);
        return;
    }

    // The device's account from before, with less money than the device holds and more blocks.
    const int id = backEnd.Accounts.Add({{"money", 10}, {"boosterBlock", 7}});
    backEnd.Accounts.Change(id, [](TestAccount& account) { account.Bindings["dvid"] = Device::UniqueIdentifier(); });
    Game::Store("money", 500);
    Heard registered(server, ofType("auth.registerAndLogin"));
    Heard moneyWritten(server, [](const ServerRequest& request) {
        return request.Type == "attr.setMulti" &&
               request.Data.dump().find(R"("key":"money","val":500)") != std::string::npos;
    });
    const auto account = [&] { return backEnd.Accounts.Get(id); };
    {
        Game game;
        ASSERT_TRUE(game.RunUntil([&] { return registered.Yet() && fetched.Yet() && moneyWritten.Yet(); }))
            << "what waits for the login waits for ever";
        EXPECT_LT(fetched.At() - registered.At(), 1s);
        EXPECT_GE(moneyWritten.At() - fetched.At(), 250ms);
        EXPECT_LT(moneyWritten.At() - fetched.At(), 1s);

        UserData& profile = UserData::Instance();
        ASSERT_TRUE(game.RunUntil([&] {
            return account().Name == profile.UserName() && account().Attributes["avatarID"] == profile.AvatarID();
        }));
        EXPECT_EQ(account().Attributes["money"], 500);
        EXPECT_EQ(profile.BoosterBlock.GetValue(), 7);
        EXPECT_EQ(account().Attributes["boosterBlock"], 7);
        EXPECT_FALSE(server.Requests("attr.getAll").at(0).Data.contains("ckey"));
        // All of it on the one connection that registered.
        EXPECT_EQ(server.Attempts(Wire::WebSocket) + server.Attempts(Wire::Udp), 1);
        EXPECT_EQ(server.Requests("attr.getAll").at(0).Via, GetParam());
        EXPECT_THAT(server.Requests("user.login"), testing::IsEmpty());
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

class UnusableSettings : public testing::TestWithParam<bool> {};

TEST_P(UnusableSettings, LeadOfflineToTheLobbyWithTheErrorInTheLog) {
    BackEnd backEnd;
    Json service = backEnd.Server.Settings();
    // A number among the table addresses, alone or after one that could be used.
    service["tables_path"] = GetParam() ? Json::array({backEnd.Server.HttpUrl("/tables/{0}/"), 5}) : Json::array({5});
    Game::Configure({{"dravo_project", {{"client_key", BackEnd::CLIENT_KEY}, {"project_name", "storeys"}}},
                     {"dravo_service", service}});

    Game game;
    EXPECT_EQ(Sandbox::Logged("The connection settings cannot be used, so the game plays offline"), 1);
    game.StepFor(5s);
    EXPECT_EQ(backEnd.Server.Attempts(Wire::WebSocket), 0);
    EXPECT_THAT(backEnd.Server.WebRequests(), testing::IsEmpty()) << "the tables are the packaged ones";
}

INSTANTIATE_TEST_SUITE_P(Offline, UnusableSettings, testing::Bool());

}  // namespace
}  // namespace App::Testing
