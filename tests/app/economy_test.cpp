/*
 * Plays the economy through the running game: energy, money, boxes, fame levels and cities. A test
 * usually writes its starting values to the stored preferences, builds a Game, presses named nodes
 * and steps time, then checks both the balances and what the page shows. Values stored before the
 * Game is built are those it starts from, so that order matters. Where a reward arrives by
 * animation, the steps in between are part of what is tested.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "app/economy/box_open_popup.h"
#include "app/economy/city_service.h"
#include "app/economy/countdown.h"
#include "app/economy/currency_service.h"
#include "app/economy/fame_currency.h"
#include "app/economy/supply_service.h"
#include "app/economy/supply_view.h"
#include "app/economy/tables.h"
#include "app/player/prefs.h"
#include "app/player/user_data.h"
#include "backend/api/tables/dravo_table_build_rewards_item.h"
#include "backend/api/tables/dravo_table_cities_item.h"
#include "backend/api/tables/dravo_table_fame_item.h"
#include "engine/ui/progress_bar.h"
#include "platform/storage/preferences.h"
#include "support/game/game.h"
#include "support/scripted_mediation.h"

namespace App::Testing {
namespace {

// The sum over the three kinds, so that a box can be checked without knowing which boosters it
// drew.
int Boosters() {
    UserData& user = UserData::Instance();
    return user.BoosterBlock.GetValue() + user.BoosterRotate.GetValue() + user.BoosterDelete.GetValue();
}

// Sets a maximum of 5 and one point per 20 s. A negative `stampedAgo` puts the stamp in the
// future: -1h keeps recovery out of a test that counts energy exactly.
void StoreEnergy(int energy, std::chrono::seconds stampedAgo) {
    Game::Configure({{"energyMax", 5}, {"energyRefreshTime", 20}});
    Game::Store("energy", energy);
    Game::Store("energyRefreshTS", NowStamp() - stampedAgo.count());
}

/// Raises the fame level one level-up at a time and checks that a gold key comes exactly on the level that the home
/// page named before.
void ClimbFameLevels(Game& game, int toLevel) {
    auto& currencies = game.Service<CurrencyService>();
    auto& supplies = game.Service<SupplyService>();
    for (int level = FameCurrency::FameLevel() + 1; level <= toLevel; ++level) {
        // Read before the fame is added, since the page names another level once this one is
        // reached.
        const std::string promised = game.Has("GoldKey") ? game.TextOf("GoldKey") : "nothing";
        const int points = Tables().Fame.Items().At(level).famePoints;
        // The table's points are totals, so only the difference is added: with 120 in hand and a
        // row of 200, that is 80.
        currencies.Add(CurrencyType::FAME, points - currencies.GetUserValue(CurrencyType::FAME), "Test");
        game.Press("FameUpPopupView/BTN_COLLECT");
        game.WaitUntilGone("FameUpPopupView");
        ASSERT_EQ(FameCurrency::FameLevel(), level);

        const bool paid = supplies.GoldKeyReceived() > 0;
        // Comparing the two flags catches both errors, a key paid without a promise and a promise
        // without a key.
        EXPECT_EQ(paid, promised == Format("Level {0}", level))
            << "On reaching " << level << " the page had said " << promised;
        // The key is taken before the next round. Left waiting, it would make the next level look
        // paid as well.
        if (paid) {
            game.Press("GoldKey");
            ASSERT_TRUE(game.StepUntil([&] { return supplies.GoldKeyReceived() == 0; }));
        }
    }
}

TEST(Energy, RecoversWhileAwayAndWhileWaitingWhichBringsThePlayButtonBack) {
    // 59 s at 20 s a point give 2 points with 19 s over.
    StoreEnergy(0, 59s);
    Game game;
    EXPECT_EQ(game.Energy(), 2);
    EXPECT_TRUE(game.Has("MENU_BUY_ENERGY"));
    EXPECT_FALSE(game.Has("MENU_PLAY"));

    // The 19 s that were left over are lost.
    game.StepFor(17s);
    // Had the 19 s been kept, the third point would have come after one second. It is due 20 s
    // after the start, within the wait below.
    EXPECT_EQ(game.Energy(), 2);
    game.WaitFor("MENU_PLAY", 5s);
    game.Press("MENU_PLAY");
    // The third point makes up the price of a game, and starting one spends all 3.
    EXPECT_EQ(game.Energy(), 0);
    game.WaitUntilGone("HomePage");
}

TEST(Energy, IsBoughtForAnAdvertisementOrForMoneyAndMayPassItsMaximum) {
    StoreEnergy(0, -1h);
    Game::Store("money", 350);
    Game game;
    game.Press("MENU_BUY_ENERGY");
    game.StepFor(1s);
    game.Shot("buy_energy");
    game.Press("BuyEnergyPopupView/BTN_FREE");
    game.WatchAd();
    EXPECT_EQ(game.Energy(), 1);

    game.Press("BuyEnergyPopupView/Buy");
    game.WaitUntilGone("BuyEnergyPopupView");
    game.StepFor(1s);
    // The advertisement's 1 and the purchased 10 make 11, above the maximum of 5.
    EXPECT_EQ(game.TextOf("LobbyTop/Energy"), "11/5");
    EXPECT_TRUE(game.Has("MENU_PLAY"));

    game.Press("LobbyTop/Energy");
    game.Press("BuyEnergyPopupView/Buy");
    // The first purchase took 300 of the 350. The 50 left do not pay for a second, so neither
    // balance moves.
    EXPECT_EQ(game.Money(), 50);
    EXPECT_EQ(game.Energy(), 11);
}

TEST(Rewards, AfterSkippedAdvertisementsOneSuccessPaysOnce) {
    StoreEnergy(0, -1h);
    Game game;
    // The popup is opened afresh for every attempt. A skipped one must leave no reward pending, or
    // the success would pay 3 instead of 1.
    for (const bool watch : {false, false, true}) {
        game.Press("LobbyTop/Energy");
        game.Press("BuyEnergyPopupView/BTN_FREE");
        watch ? game.WatchAd() : game.SkipAd();
        game.Press("BuyEnergyPopupView/Close");
        game.WaitUntilGone("BuyEnergyPopupView");
    }
    EXPECT_EQ(game.Energy(), 1);

    game.Press("LobbyTop/Money");
    game.StepFor(1s);
    game.Shot("shop");
    for (const bool watch : {false, true}) {
        game.Press("ShopPage/BTN_WATCH");
        watch ? game.WatchAd() : game.SkipAd();
    }
    EXPECT_EQ(game.Money(), 150);
}

TEST(Counter, EndsOnThePresentValueAfterASpendWhileGainsAreFlying) {
    Game game;
    auto& currencies = game.Service<CurrencyService>();
    // The position makes the gains fly to the counter, so the spend below comes while they are
    // still on their way.
    for (const int gain : {50, 30}) currencies.Add(CurrencyType::MONEY, gain, "Test", Vec2{500, 500});
    game.StepFor(900ms);
    EXPECT_TRUE(game.Shows("+50"));
    currencies.Remove(CurrencyType::MONEY, 70, "Test");
    game.StepFor(2s);
    // 50 + 30 - 70. The counter has to end on the balance, whatever it showed when the spend came.
    EXPECT_EQ(game.TextOf("LobbyTop/Money"), "10");
    EXPECT_FALSE(game.Shows("+50"));
}

TEST(Counter, ABarRunsForAsLongAsItIsToldInTheGamesTime) {
    StoreEnergy(1, -1h);
    Game game;
    game.StepFor(2s);
    const auto* bar = game.Find("LobbyTop/Energy").FindBelow<ProgressBar>();
    // The bar's value is the energy itself, not a share of the maximum.
    ASSERT_FLOAT_EQ(bar->Value(), 1);

    // As while a full-screen advertisement is shown.
    Clock::SetTimeScale(0);
    game.Service<CurrencyService>().Add(CurrencyType::ENERGY, 2, "Test");
    game.StepFor(1s);
    // The energy is already 3, but the bar's run stands still with the game's time.
    EXPECT_FLOAT_EQ(bar->Value(), 1);

    Clock::SetTimeScale(1);
    game.StepFor(600ms);
    // After 600 ms the run from 1 to 3 is under way; 500 ms more complete it.
    EXPECT_GT(bar->Value(), 1);
    EXPECT_LT(bar->Value(), 3);
    game.StepFor(500ms);
    EXPECT_FLOAT_EQ(bar->Value(), 3);
    EXPECT_EQ(game.TextOf("LobbyTop/Energy"), "3/5");
}

TEST(Depot, OpensBoxesByKeyMoneyAndAdvertisement) {
    Game::Store("money", 1000);
    Game game;
    // Collects an open box. The boosters are unchanged when the popup has just gone and are
    // credited in the following 1.1 s, so the count is taken twice.
    const auto collect = [&game](int least) {
        const int before = Boosters();
        game.Press("BoxOpenPopupView/BTN_COLLECT");
        game.WaitUntilGone("BoxOpenPopupView");
        EXPECT_EQ(Boosters(), before);
        game.StepFor(1100ms);
        EXPECT_GE(Boosters() - before, least);
    };

    game.Press("MetalKey");
    game.WaitFor("KeyNotifier");
    // The last digit is left open, which gives the test up to ten seconds before the four-hour
    // countdown fails to match.
    EXPECT_TRUE(game.TextOf("MetalKey").starts_with("03:59:5"));
    game.Press("MENU_DEPOT");
    game.StepFor(1s);
    game.Press("GoldBox/Info");
    game.StepFor(1s);
    game.Shot("depot");
    game.Press("MetalBox/Key");
    // The box comes shut, shakes and springs open, and only then do the boosters come out.
    game.WaitFor("BoxOpenPopupView/Shut");
    EXPECT_FALSE(Game::Has("BoxOpenPopupView/Open"));
    // Gives the scale of every active prize in the visible boxes; 0 means that it has not come out
    // yet.
    const auto prizes = [] {
        std::vector<float> scales;
        for (const Box* box : Game::Find("BoxOpenPopupView").FindAllBelow<Box>()) {
            if (!box->GetNode().ActiveInScene()) continue;
            for (const auto* content : {&box->BlockBooster, &box->RotationBooster, &box->DeleteBooster}) {
                if (content->Holder->Active()) scales.push_back(content->Holder->Scale().X);
            }
        }
        return scales;
    };
    EXPECT_THAT(prizes(), testing::Each(0));
    game.StepFor(2s);
    EXPECT_FALSE(Game::Has("BoxOpenPopupView/Shut"));
    EXPECT_TRUE(Game::Has("BoxOpenPopupView/Open"));
    // Each also holds for an empty list, so this check asks for at least one prize as well.
    EXPECT_THAT(prizes(), testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each(1)));

    collect(3);

    game.Press("MetalBox/Free");
    game.WatchAd();
    collect(3);
    EXPECT_TRUE(game.TextOf("MetalBox/Timer").starts_with("Free in 29:5"));

    // The second press comes from another pointer, which the popup's shade cannot stop.
    game.Press("GoldBox/Buy");
    game.Service<SupplyView>().Metal.MoneyButton->PointerDown.Raise();
    game.StepFor(1s);
    game.Shot("box");
    // A purchase without enough money leads to the shop, as the end of this test shows. That the
    // depot is still there means the second press did nothing.
    EXPECT_TRUE(game.Has("DepotPage"));
    collect(8);
    EXPECT_EQ(game.Money(), 100);

    // The 100 left are less than the box costs, so the shop opens and nothing is spent.
    game.Press("MetalBox/Buy");
    game.WaitUntilGone("DepotPage");
    EXPECT_TRUE(game.Has("ShopPage"));
    EXPECT_EQ(game.Money(), 100);
}

TEST(Depot, TheFreeBoxOutlastsAMissingAdvertisementButNotALookAtAnotherPage) {
    Game::Configure({{"keyMetalAdTimeout", 20}});
    // The wait starts now and lasts 20 s, so the 25 s allowed below leave some slack.
    Preferences::SetInt(Prefs::METAL_AD_TIME_OUT_REFRESH_TS, NowStamp());
    ScriptedMediation::Install();
    Game game;
    game.Press("MENU_DEPOT");
    game.WaitFor("MetalBox/Timer");
    game.WaitFor("MetalBox/Free", 25s);
    game.Press("MetalBox/Free");
    game.Press("NoAdsAvailablePopupView/BTN_OK");
    game.WaitUntilGone("NoAdsAvailablePopupView");
    // The free box was not used up, because no advertisement was shown.
    EXPECT_TRUE(game.Has("MetalBox/Free"));

    game.Press("MENU_HOME");
    game.WaitUntilGone("DepotPage");
    game.Press("MENU_DEPOT");
    // Coming back to the page starts the wait again, though the offer was never taken.
    EXPECT_TRUE(game.Has("MetalBox/Timer"));
}

TEST(Fame, TwoLevelsAtOncePayOnceEachAndUnlockTheSecondCity) {
    StoreEnergy(0, -1h);
    Game game;
    const int unlockLevel = Tables().Cities.Items().At(2).unlockLevelFame;
    const auto row = [](int level) { return Tables().Fame.Items().At(level); };
    // Two levels below the unlock, so that a single gain crosses both. For an unlock at 5 the
    // player starts at 3.
    Preferences::SetInt(Prefs::FAME_LEVEL, unlockLevel - 2);
    // Puts back a copy of the second city's row with a price of 99, more than the rewards bring.
    // On arrival there the play button must therefore give way to the one that buys energy.
    Tables().Cities.GetItems().Put([] {
        auto dear = Tables().Cities.Items().At(2);
        dear.energyPrice = 99;
        return dear;
    }());

    game.Press("NextCity");
    game.StepFor(1s);
    game.Shot("locked_city");
    EXPECT_EQ(game.TextOf("CityLock"), Format("Opens at fame level {0}", unlockLevel));
    // Looking at a locked city does not make it the current one.
    EXPECT_EQ(game.Service<CityService>().CurrentCity(), 1);

    game.Service<CurrencyService>().Add(CurrencyType::FAME, row(unlockLevel).famePoints, "Test");
    game.StepFor(1s);
    game.Shot("fame_up");
    EXPECT_EQ(game.TextOf("FameUpPopupView/Level"), std::to_string(unlockLevel));
    game.Press("FameUpPopupView/BTN_COLLECT");
    // The rewards are not credited on the press itself; they are checked once the popup and the
    // lock have gone.
    EXPECT_EQ(game.Money(), 0);
    game.WaitUntilGone("FameUpPopupView");
    game.WaitUntilGone("CityLock");

    // Each level pays the row after its own.
    EXPECT_EQ(game.Money(), row(unlockLevel).rewardMoney + row(unlockLevel + 1).rewardMoney);
    EXPECT_EQ(game.Energy(), row(unlockLevel).rewardEnergy + row(unlockLevel + 1).rewardEnergy);
    EXPECT_EQ(game.TextOf("CityName"), "Downtown");
    EXPECT_EQ(game.Service<CityService>().CitiesUnlocked(), 2);
    EXPECT_FALSE(game.Has("MENU_PLAY"));
    EXPECT_TRUE(game.Has("MENU_BUY_ENERGY"));
}

TEST(Fame, TheHomePageNamesTheLevelOnWhichTheNextGoldKeyIsPaid) {
    Game::Store("noAds", 1);
    Game game;
    game.Shot("gold_key_promised");
    ClimbFameLevels(game, 5);
}

TEST(Fame, TheLastLevelPaysTheRowOfTheLevelBeforeAndPromisesNoMoreKeys) {
    Game::Store("noAds", 1);
    Game game;
    // The highest row of the table. With 30 rows it is 29, and the climb goes from 26 through 27
    // and 28 to 29.
    const int last = Tables().Fame.Count() - 1;
    Preferences::SetInt(Prefs::FAME_LEVEL, last - 3);
    game.Service<CurrencyService>().Set(CurrencyType::FAME, Tables().Fame.Items().At(last - 3).famePoints);
    // The level was written straight to the preferences after the game had started. Leaving the
    // home page and returning makes it show that level.
    game.Press("MENU_DEPOT");
    game.Press("MENU_HOME");
    game.StepFor(1s);

    ClimbFameLevels(game, last);
    EXPECT_FALSE(game.Has("GoldKey"));
}

TEST(Fame, AHiddenGoldKeyButtonComesBackWhenKeysAreWaiting) {
    // At so high a level there is no further key to promise, so the button starts hidden.
    Preferences::SetInt(Prefs::FAME_LEVEL, 1000);
    Game game;
    EXPECT_FALSE(game.Has("GoldKey"));

    game.Service<CityService>().AddGoldKeyReceive(3);
    game.Press("GoldKey");
    game.WaitUntilGone("GoldKey");
    // One press hands over all three waiting keys, after which the button hides again.
    EXPECT_EQ(game.Service<SupplyService>().GoldKey(), 3);
}

TEST(Cities, ABuildingTallerThanTheTableEarnsTheTallestRow) {
    Game game;
    const auto& cities = game.Service<CityService>();
    EXPECT_EQ(cities.GetBuildRewards(3, 2)->height, 3);
    EXPECT_EQ(cities.GetBuildRewards(3, 2)->cityID, 2);
    const int tallest = cities.GetBuildRewards(1000)->height;
    // These are pointers, so the test asks for the very same row, not one with equal contents.
    EXPECT_EQ(cities.GetBuildRewards(tallest + 1), cities.GetBuildRewards(tallest));
    // A height of 0 earns no row, and callers get null.
    EXPECT_EQ(cities.GetBuildRewards(0), nullptr);
}

}  // namespace
}  // namespace App::Testing
