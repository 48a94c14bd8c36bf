#include <stdexcept>

#include <gmock/gmock.h>
#include <unistd.h>

#include "app/economy/city_service.h"
#include "app/economy/currency_service.h"
#include "app/economy/fame_currency.h"
#include "app/economy/supply_service.h"
#include "app/economy/tables.h"
#include "app/player/prefs.h"
#include "app/player/user_data.h"
#include "backend/api/tables/dravo_table_chests_item.h"
#include "backend/api/tables/dravo_table_fame_item.h"
#include "base/numbers.h"
#include "base/random.h"
#include "gameplay/boosters/booster_service.h"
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

/// Hands the test to a process of its own, where its game meets no statics of a game that an earlier test played in
/// this one; true in this process, which has nothing more to do.
bool HandedToAProcessOfItsOwn() {
    if (Sandbox::IsRestart()) return false;
    Sandbox::Restart();
    return true;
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
    if (HandedToAProcessOfItsOwn()) return;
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

/// What a test's listener throws in the middle of a payment.
struct Interruption : std::runtime_error {
    Interruption() : std::runtime_error("A listener broke the payment off") {}
};

/// A listener that throws the first time it hears of the part that it waits for, and then no more.
class ThrowsOnce : public Object {
public:
    void Hear() {
        if (std::exchange(_thrown, true)) return;
        throw Interruption();
    }

    bool Thrown() const { return _thrown; }

private:
    bool _thrown = false;
};

/// A reward that is paid a moment after it is earned: when its popup has closed, or its flight has landed.
struct Earning {
    const char* Name;
    /// Before the game: what makes the reward ready to be earned.
    void (*Prepare)();
    /// Earns the reward and returns while it waits to be paid; it answers what it is to pay.
    std::vector<int> (*Earn)(Game& game);
    /// Lets the waiting reward be paid, and checks that nothing of it comes before its moment.
    void (*Collect)(Game& game);
    /// What the reward adds to.
    std::vector<int> (*Holdings)();
    /// Has `listener` throw once the payment has paid a part and not all.
    void (*BreakOff)(ThrowsOnce& listener);
};

void PrintTo(const Earning& earning, std::ostream* out) {
    *out << earning.Name;
}

void CollectFameLevelUp(Game& game, std::vector<int> (*holdings)()) {
    const auto before = holdings();
    game.Press("FameUpPopupView/BTN_COLLECT");
    // The icons fly for 0.6 s before the popup begins to hide.
    game.StepFor(500ms);
    EXPECT_EQ(holdings(), before) << "before the popup had closed";
    game.WaitUntilGone("FameUpPopupView");
}

void BreakOffOnEnergy(ThrowsOnce& listener) {
    const auto onEnergy = [&listener](CurrencyType type, int, auto) {
        if (type == CurrencyType::ENERGY) listener.Hear();
    };
    Game::Service<CurrencyService>().CurrencyValueChangedCallback.Add(&listener, onEnergy);
}

const Earning FAME_LEVEL_UP{
    "FameLevelUp",
    [] {},
    [](Game& game) {
        auto& currencies = game.Service<CurrencyService>();
        const int threshold = Tables().Fame.Items().At(FameCurrency::FameLevel() + 1).famePoints;
        currencies.Add(CurrencyType::FAME, threshold - currencies.GetUserValue(CurrencyType::FAME), "Test");
        game.WaitFor("FameUpPopupView");
        const auto rewards = FameCurrency::GetUnlockedFameLevelRewards();
        return std::vector{rewards.rewardMoney, rewards.rewardEnergy, rewards.rewardGoldKey};
    },
    [](Game& game) { CollectFameLevelUp(game, FAME_LEVEL_UP.Holdings); },
    [] {
        return std::vector{Game::Money(), Game::Energy(), Game::Service<SupplyService>().GoldKeyReceived()};
    },
    // Money and energy are paid, the gold keys are not.
    BreakOffOnEnergy,
};

/// A level-up to the first level of the next city, which pays no gold keys, so that its energy is the last part paid.
const Earning FAME_LEVEL_UP_TO_A_CITY{
    "FameLevelUpToACity",
    // Only the first start: the starts after it go on from the level that it has reached.
    [] {
        if (!Preferences::HasKey(Prefs::FAME_LEVEL)) Preferences::SetInt(Prefs::FAME_LEVEL, 3);
    },
    [](Game& game) {
        EditRows(Tables().Fame, [](auto& level) { level.rewardGoldKey = 0; });
        const auto& cities = game.Service<CityService>();
        const bool unlocks =
            !cities.IsLimitedLevelReached() && FameCurrency::FameLevel() + 1 >= cities.GetFameLevelToUnlockNextCity();
        auto amounts = FAME_LEVEL_UP.Earn(game);
        amounts.push_back(unlocks ? 1 : 0);
        return amounts;
    },
    [](Game& game) { CollectFameLevelUp(game, FAME_LEVEL_UP_TO_A_CITY.Holdings); },
    [] {
        auto holdings = FAME_LEVEL_UP.Holdings();
        holdings.push_back(Game::Service<CityService>().CitiesUnlocked());
        return holdings;
    },
    // Money and energy are paid, and so nothing more is owed; the city comes after them.
    BreakOffOnEnergy,
};

const Earning BOX{
    "Box",
    [] { Preferences::SetInt(Prefs::METAL_KEY, 1); },
    [](Game& game) {
        EditRows(Tables().Chests, [](auto& box) {
            box.rewardBlock = 1;
            box.rewardRotate = 2;
            box.rewardDelete = 3;
        });
        game.Press("MENU_DEPOT");
        game.Press("MetalBox/Key");
        game.WaitFor("BoxOpenPopupView");
        return std::vector{1, 2, 3};
    },
    [](Game& game) {
        const auto before = BOX.Holdings();
        game.Press("BoxOpenPopupView/BTN_COLLECT");
        game.WaitUntilGone("BoxOpenPopupView");
        game.StepFor(950ms);
        EXPECT_EQ(BOX.Holdings(), before) << "sooner than a second after the popup had gone";
        game.StepFor(100ms);
    },
    [] {
        UserData& user = UserData::Instance();
        return std::vector{user.BoosterBlock.GetValue(), user.BoosterRotate.GetValue(), user.BoosterDelete.GetValue()};
    },
    // The block and rotation boosters are paid, the delete boosters are not.
    [](ThrowsOnce& listener) {
        Game::Service<BoosterService>().OnBoosterCountIncreased.Add(&listener, [&listener](BoosterType type, int) {
            if (type == BoosterType::ROTATION) listener.Hear();
        });
    },
};

const Earning FREE_METAL_KEY{
    "FreeMetalKey",
    [] { Preferences::SetInt(Prefs::METAL_KEY_REFRESH_TS, 0); },
    [](Game& game) {
        game.Press("MetalKey");
        return std::vector{1};
    },
    [](Game& game) {
        const auto before = FREE_METAL_KEY.Holdings();
        // The key flies to the screen's middle and on to the depot's tab, for 0.85 s each.
        game.StepFor(1600ms);
        EXPECT_EQ(FREE_METAL_KEY.Holdings(), before) << "while the key was flying";
        game.StepFor(200ms);
    },
    [] { return std::vector{Game::Service<SupplyService>().MetalKey()}; },
    // Its only part is paid.
    [](ThrowsOnce& listener) {
        Game::Service<SupplyService>().OnKeyCountChanged.Add(&listener, [&listener] { listener.Hear(); });
    },
};

std::vector<int> Plus(std::vector<int> holdings, const std::vector<int>& amounts) {
    for (std::size_t i = 0; i < holdings.size(); ++i) holdings[i] += amounts.at(i);
    return holdings;
}

/// Holdings that one start leaves to the next to check, in the test's folder.
void Note(const char* name, const std::vector<int>& holdings) {
    std::string text;
    for (const int value : holdings) text += std::to_string(value) + " ";
    PutFile(Sandbox::Folder() / name, text);
}

std::optional<std::vector<int>> Noted(const char* name) {
    const auto text = ReadFile(Sandbox::Folder() / name);
    if (!text) return std::nullopt;
    std::vector<int> holdings;
    std::istringstream numbers(*text);
    for (int value = 0; numbers >> value;) holdings.push_back(value);
    return holdings;
}

/// Starts the game and waits until the lobby is ready, which is when a start pays what an earlier run owed.
std::unique_ptr<Game> Start() {
    auto game = std::make_unique<Game>();
    EXPECT_TRUE(game->StepUntil([] { return Sandbox::Logged("AppReadyEvent invoked") > 0; }));
    return game;
}

enum class Ending { Quit, Kill };

/// Each start of a test is a process of its own, the first too, so that none of them meets the profile of a game
/// that an earlier test played in the test's own process.
class OwedReward : public testing::TestWithParam<std::tuple<Earning, Ending>> {
protected:
    const Earning& Reward() const { return std::get<Earning>(GetParam()); }
    Ending HowItEnds() const { return std::get<Ending>(GetParam()); }

    /// The first start earns the reward and ends while it waits, or once a listener has thrown in the middle of its
    /// payment; the second finds it paid, and earns and collects it once more as usual; the third finds nothing more.
    void Run(bool brokenOff) const {
        if (Sandbox::IsRestart()) return StartAgain(brokenOff);

        if (HowItEnds() == Ending::Kill) {
            Sandbox::ReopenDataFolder([] { Sandbox::RestartAndKill([] { return Noted("owed").has_value(); }); });
        } else {
            Sandbox::Restart();
        }
        ASSERT_TRUE(Noted("owed"));
        Sandbox::Restart();
        ASSERT_TRUE(Noted("paid"));
        Sandbox::Restart();
    }

private:
    void StartAgain(bool brokenOff) const {
        Reward().Prepare();
        const auto game = Start();
        if (const auto paid = Noted("paid")) {
            // A start after the usual payment pays nothing more.
            game->StepFor(2s);
            EXPECT_EQ(Reward().Holdings(), *paid);
            return;
        }
        if (const auto owed = Noted("owed")) {
            EXPECT_EQ(Reward().Holdings(), *owed) << "at the start after the game had ended with the reward owed";
            game->StepFor(2s);
            EXPECT_EQ(Reward().Holdings(), *owed) << "a moment later";

            const auto before = Reward().Holdings();
            const auto amounts = Reward().Earn(*game);
            Reward().Collect(*game);
            EXPECT_EQ(Reward().Holdings(), Plus(before, amounts));
            return Note("paid", Reward().Holdings());
        }

        const auto before = Reward().Holdings();
        const auto amounts = Reward().Earn(*game);
        ASSERT_EQ(Reward().Holdings(), before) << "paid at once";
        if (brokenOff) {
            // The throw goes to the log, as one from a component's callback or from a payment that nobody awaits
            // does, and the game plays on.
            game->AllowExceptions();
            ThrowsOnce listener;
            Reward().BreakOff(listener);
            Reward().Collect(*game);
            ASSERT_TRUE(listener.Thrown());
            ASSERT_NE(Reward().Holdings(), before) << "nothing paid before the throw";
        }
        Note("owed", Plus(before, amounts));
        // What ends here is the game's quit, as when its window is closed; a killed game is stopped in its tracks.
        if (HowItEnds() == Ending::Kill) {
            for (;;) pause();
        }
    }
};

TEST_P(OwedReward, AGameThatEndsBeforeARewardIsPaidPaysItAtTheNextStartAndOnlyThen) {
    Run(false);
}

TEST_P(OwedReward, APaymentThatAListenerBreaksOffPartWayPaysEachPartOnceByTheNextStart) {
    Run(true);
}

INSTANTIATE_TEST_SUITE_P(LosingNothing, OwedReward,
                         testing::Combine(testing::Values(FAME_LEVEL_UP, FAME_LEVEL_UP_TO_A_CITY, BOX, FREE_METAL_KEY),
                                          testing::Values(Ending::Quit, Ending::Kill)),
                         [](const auto& info) {
                             return Format("{0}{1}", std::get<Earning>(info.param).Name,
                                           std::get<Ending>(info.param) == Ending::Quit ? "Quit" : "Kill");
                         });

class ServerOutage : public testing::TestWithParam<Wire> {};

TEST_P(ServerOutage, TheServerEndsUpWithTheLargerOfEachValue) {
    if (HandedToAProcessOfItsOwn()) return;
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
