#include <gmock/gmock.h>

#include "app/economy/currency_service.h"
#include "app/player/user_data.h"
#include "base/numbers.h"
#include "base/random.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/preferences.h"
#include "support/game/online.h"

namespace App::Testing {
namespace {

using std::chrono::steady_clock;

/// The money that a killed game had seen to be on the disk.
int Saved() {
    return ParseInt(ReadFile(Sandbox::Folder() / "saved").value_or("")).value_or(0);
}

void EarnUntilKilled() {
    Game game;
    ASSERT_GE(game.Money(), Saved());
    ASSERT_EQ(Sandbox::Logged("damaged"), 0);
    for (int round = 0;; ++round) {
        game.Service<CurrencyService>().Add(CurrencyType::MONEY, 1, "Test");
        UserData::Instance().SetUserName(Format("Builder {0}", round));
        game.Step();
        if (round % 8 != 0) continue;
        DataFolder::Flush();
        PutFile(Sandbox::Folder() / "saved", std::to_string(game.Money()));
    }
}

TEST(LosingNothing, KilledAtAnyMomentTheGameStartsAgainWithWholeFilesAndItsProgress) {
    if (Sandbox::IsRestart()) return EarnUntilKilled();

    const FilePath folder = DataFolder::Path();
    const auto playsOn = [] { Sandbox::RestartAndKill([before = Saved()] { return Saved() > before; }); };
    Sandbox::ReopenDataFolder([&] {
        const auto start = steady_clock::now();
        playsOn();
        const auto timeToPlay = steady_clock::now() - start;

        // About half of the kills come during the start, and half in play.
        for (int left = Repetitions("STOREYS_KILLS", 8); left > 0 && !HasFailure(); --left) {
            const auto moment = steady_clock::now() + timeToPlay * (2 * Random::Value());
            Sandbox::RestartAndKill([moment] { return steady_clock::now() >= moment; });
            for (const auto& file : std::filesystem::directory_iterator(folder)) {
                if (file.path().extension() != ".json" && file.path().extension() != ".good") continue;
                EXPECT_TRUE(Json::accept(ReadFile(file).value_or(""))) << file;
            }
        }
        playsOn();
    });
}

TEST(LosingNothing, EndedByExitWhileItPlaysTheGameKeepsWhatItHadAndEndsCleanly) {
    if (Sandbox::IsRestart()) {
        Game game;
        game.Step();
        Preferences::SetInt("written", 7);
        // As Xlib ends the program when the display goes away, with the game and the data folder still open.
        std::exit(EXIT_SUCCESS);
    }
    // One game to a process: this one reads what the second left on the disk.
    Sandbox::Restart();
    EXPECT_EQ(Preferences::GetInt("written"), 7);
}

TEST(LosingNothing, AFolderThatCannotBeWrittenIsSaidOnceInThePlayersLanguage) {
    Sandbox::ReopenDataFolder([] { InterceptWrites([](WriteStep step) { return step != WriteStep::Write; }); });
    Preferences::SetString("Language", "de");
    Game game(Game::Player::New);
    game.WaitFor("NotKept");
    game.StepFor(1s);
    EXPECT_TRUE(Game::Shows("Nichts wird gespeichert"));
    EXPECT_THAT(Game::TextFaults(), testing::IsEmpty());
    game.Shot("not_kept");
    game.Press("NotKept/BTN_OK");
    game.WaitUntilGone("NotKept");

    // The game plays on, and what fails to be saved from there on is not said again.
    game.AcceptPolicy();
    game.WaitUntilLoaded();
    Preferences::SetInt("money", 5);
    DataFolder::Flush();
    game.StepFor(3s);
    EXPECT_FALSE(Game::Has("NotKept"));
    EXPECT_GE(Sandbox::Logged("Cannot save"), 1);
    InterceptWrites(nullptr);
}

class ServerOutage : public testing::TestWithParam<Wire> {};

TEST_P(ServerOutage, TheServerEndsUpWithTheLargerOfEachValue) {
    BackEnd backEnd(GetParam());
    backEnd.Accounts.Add({{"money", 100}});
    Game game;
    auto& currencies = game.Service<CurrencyService>();
    const auto serve = [&](TestServer::Mode mode) {
        for (const Wire wire : {Wire::WebSocket, Wire::Udp}) backEnd.Server.SetMode(wire, mode);
    };
    const auto account = [&](const char* key) {
        return backEnd.Accounts.Get(TestAccounts::FIRST_ID + 1).Attributes[key];
    };
    ASSERT_TRUE(game.RunUntil([&] { return backEnd.Accounts.Count() == 2 && account("energy") == 30; }));

    game.Press("MENU_PLAY");
    currencies.Add(CurrencyType::MONEY, 40, "Test");
    serve(TestServer::Mode::Refuse);
    backEnd.Server.DropConnections();
    backEnd.Accounts.Change(TestAccounts::FIRST_ID + 1,
                            [](TestAccount& changed) { changed.Attributes["boosterDelete"] = 9; });
    const int attempts = backEnd.Server.Attempts(Wire::WebSocket);
    ASSERT_TRUE(game.RunUntil([&] { return backEnd.Server.Attempts(Wire::WebSocket) > attempts; }));
    currencies.Add(CurrencyType::MONEY, 2, "Test");

    serve(TestServer::Mode::Serve);
    EXPECT_TRUE(
        game.RunUntil([&] { return account("money") == 42 && UserData::Instance().BoosterDelete.GetValue() == 9; }));
    // By that rule, energy spent during the outage comes back.
    EXPECT_TRUE(game.RunUntil([&] { return account("energy") == game.Energy(); }));
    EXPECT_EQ(backEnd.Attribute("money"), 100) << "another player's account";
}

INSTANTIATE_TEST_SUITE_P(LosingNothing, ServerOutage, testing::Values(Wire::WebSocket, Wire::Udp));

}  // namespace
}  // namespace App::Testing
