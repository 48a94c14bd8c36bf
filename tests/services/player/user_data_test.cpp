/*
 * Follows the player's profile through its sources: first-time defaults, stored preferences, the
 * social profile, the back end's attributes and the choice made when two states of progress
 * conflict. UserData is a singleton, so a test destroys it to force a fresh load from storage.
 * Changes of name and avatar are observed through event listeners that the fixture registers
 * before the start. Tests with a TestServer run real requests against it and step the world until
 * the answer shows.
 */
#include "app/player/user_data.h"

#include "../services_fixture.h"
#include "app/player/app_config.h"
#include "app/player/app_events.h"
#include "app/player/avatars_collection.h"
#include "app/player/default_user_names.h"
#include "app/player/dravo_values.h"
#include "app/player/user_data_conflict_resolver.h"
#include "backend/account/auth/auth_subsystem.h"
#include "backend/account/auth/credentials.h"
#include "backend/account/social/social_user_profile.h"
#include "backend/api/dravo_api.h"
#include "backend/api/dravo_api_context.h"
#include "backend/api/modules/user_attr_module.h"
#include "backend/client/dravo_communicator.h"
#include "backend/client/dravo_config.h"
#include "engine/scene/scenes.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_button.h"
#include "platform/storage/preferences.h"
#include "support/backend/test_accounts.h"

namespace App {
namespace {

using Dravo::Api::DravoApi;

class UserDataTest : public ServicesFixture {
protected:
    UserDataTest() {
        // The two avatars make 1 and 2 the ids a new player can get.
        Scenes::Root().AddChild().AddComponent<AvatarsCollection>().Avatars = {"avatars/avatar_1", "avatars/avatar_2"};
        // As the game's listeners do, this one asks for the profile while that may still be loading.
        EventDispatcher::AddListener<UserDataNameUpdatedEvent>(
            &Portrait, [this](const auto&) { Events.push_back(UserData::Instance().UserName()); });
        EventDispatcher::AddListener<UserDataAvatarIdUpdatedEvent>(
            &Portrait, [this](const auto& event) { Events.push_back(std::to_string(event.AvatarID)); });
    }

    // Runs before the members and the base fixture are destroyed, so the back end's context ends
    // while they still exist.
    ~UserDataTest() override { Dravo::ContextTerminator::OnApplicationQuit(); }

    Image& Portrait = Scenes::Root().AddChild().AddComponent<Image>();
    std::vector<std::string> Events;
};

TEST_F(UserDataTest, ANewPlayerGetsANameAndAnAvatarAndKeepsThem) {
    Start();
    const std::string nickname = UserData::Instance().UserName();
    const int avatar = UserData::Instance().AvatarID();
    EXPECT_THAT(avatar, testing::AnyOf(1, 2));

    // An empty name, one of white space only (including the ideographic and the no-break space)
    // and the present name all change nothing. Events would otherwise hold more than the two names
    // expected at the end.
    for (const std::string& ignored : {std::string(), std::string(" \t\u3000\u00a0"), nickname}) {
        UserData::Instance().SetUserName(ignored);
    }
    UserData::Instance().SetUserName("建筑师");
    UserData::Instance().Money.Increase(5);
    // Drops the instance and reopens the data folder, so that the values checked next can only
    // come from what was stored.
    UserData::DestroyInstance();
    Sandbox::ReopenDataFolder();

    EXPECT_EQ(UserData::Instance().UserName(), "建筑师");
    EXPECT_EQ(UserData::Instance().AvatarID(), avatar);
    EXPECT_EQ(UserData::Instance().Money.GetValue(), 5);
    EXPECT_THAT(Events, ElementsAre(nickname, "建筑师"));
}

TEST_F(UserDataTest, BadPreferencesAndAWrongClockDoNoHarm) {
    // Each value is bad in its own way: a number where a text belongs, an id below the first
    // avatar, and a blob that is no JSON. The name is replaced, while the portrait and the social
    // profile simply stay empty.
    Preferences::SetInt(UserData::PREFS_USER_NAME, 5);
    Preferences::SetInt(UserData::PREFS_AVATAR_ID, -3);
    Preferences::SetString("Persistent_facebookBlob", "[[[");
    Start();

    UserData& profile = UserData::Instance();
    profile.LoadAvatar(Portrait);
    EXPECT_NE(profile.UserName(), "");
    EXPECT_FALSE(Portrait.GetSprite() || profile.FacebookUserProfile());

    // The first of the names falls on the first moment of the year 1.
    const WallTime yearOne = std::chrono::sys_days(std::chrono::year(1) / 1 / 1);
    // The name depends on the clock and repeats. The last offset is 10'000 times the size of the
    // second, so both are whole numbers of rounds away and give the first name again, backwards as
    // well as forwards.
    for (const auto offset : {0ms, -93'000'000'000'000ms, 930'000'000'000'000'000ms}) {
        WallClock::Set(yearOne + offset);
        EXPECT_EQ(DefaultUserNames::GetRandomName(), "Shaniqua");
    }
    // In C++ the remainder of a negative number is not positive, so a time just before the first
    // moment needs care to give a name and not a negative index.
    WallClock::Set(yearOne - 1ms);
    EXPECT_EQ(DefaultUserNames::GetRandomName(), "Cookie");
}

TEST_F(UserDataTest, TheBuiltInAvatarShowsUntilTheSocialPhotoArrives) {
    // One grey pixel.
    constexpr std::string_view PHOTO(
        "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\1\0\0\0\1\x08\0\0\0\0\x3a\x7e\x9b\x55\0\0\0\nIDAT\x78\x9c\x63\x68\0\0\0"
        "\x82"
        "\0\x81\x77\xcd\x72\xb6\0\0\0\0IEND\xae\x42\x60\x82",
        67);
    TestServer server;
    // PHOTO was given its length, 67, because it contains zero bytes, at which a plain character
    // string would end.
    server.ServeWeb("/me.png", {.Body = std::string(PHOTO)});
    Preferences::SetInt(UserData::PREFS_AVATAR_ID, 1);
    Start();

    UserData& profile = UserData::Instance();
    profile.LoadAvatar(Portrait);
    profile.SetAvatarID(2);
    profile.FacebookBlob.SetValue(ToJson({{"first_name", "Ada"}, {"photo_small", server.HttpUrl("/me.png")}}));
    EXPECT_EQ(profile.FacebookUserProfile()->FirstName, "Ada");
    profile.LoadAvatar(Portrait);
    // The photo is still on its way, so the chosen avatar shows in the meantime. The 1 by 1 size
    // waited for next can only be the photo's.
    EXPECT_EQ(Portrait.GetSprite().Name(), "avatars/avatar_2");
    EXPECT_TRUE(World.RunUntil([&] { return Portrait.GetSprite().Size() == Vec2(1, 1); }, 10s));

    // Choosing a built-in avatar drops the photo, which the loader then has at hand.
    profile.SetAvatarID(1);
    profile.LoadAvatar(Portrait);
    EXPECT_TRUE(World.RunUntil([&] { return Portrait.GetSprite().Size() == Vec2(1, 1); }, 10s));
}

TEST_F(UserDataTest, ValuesFollowTheAccountOnceItsAttributesHaveArrived) {
    TestServer server;
    TestAccounts accounts(server);
    accounts.Add({{"money", 150}, {"energy", 2}});
    // Stored before the start, so that the back end can log in to the account just added.
    Dravo::Credentials{"login-101", "password-101"}.Store("");
    const Json settings = server.Settings();
    Start({{"dravo_project", Json{{"client_key", settings["client_key"]}, {"project_name", "test"}}.dump()},
           {"dravo_service", settings.dump()}});
    UserData& profile = UserData::Instance();
    // Changed before the account's attributes arrive. The server's energy of 2 must not overwrite
    // it; instead the 9 is sent up. The money was not touched, so it takes the server's 150.
    profile.Energy.SetValue(9);

    // The communicator needs the configuration, which comes from the remote config given at the
    // start, so this precedes its Start.
    DravoApi::Context().Config().Initialize(ToDravo(Get<AppConfig>().GetDravoConfig().value()));
    DravoApi::Context().Communicator()->Start();
    DravoApi::UserAttr().GetAll([&](const auto&, auto&) { profile.Refresh(); });
    ASSERT_TRUE(World.RunUntil([&] { return profile.Money.GetValue() == 150; }));

    profile.Money.Decrease(100);
    profile.SetUserName("Ada");
    // Polls the server's copy until all three changes are in: 150 - 100 = 50 money, the early
    // energy of 9 and the new name.
    EXPECT_TRUE(World.RunUntil([&] {
        const TestAccount account = accounts.Get();
        return account.Attributes["money"] == 50 && account.Attributes["energy"] == 9 && account.Name == "Ada";
    }));
}

TEST_F(UserDataTest, LevelUpPricesAreReadOnceAndOtherSettingsEveryTime) {
    // Only the digits count: the comma, the semicolon, the space and the minus sign just separate
    // them, which gives 10, 25 and 60.
    Start({{"eventLevelupPrice", "10, -25;60"}});
    AppConfig& config = Get<AppConfig>();
    // The new price "1" comes too late, as the prices of the start stay in force, even though this
    // test had not asked for them before. The energy limit is looked up anew and gives 77.
    config.UpdateConfig({{"eventLevelupPrice", "1"}, {"energyMax", "77"}}, true);
    EXPECT_THAT(config.EventLevelupPrice(), ElementsAre(10, 25, 60));
    EXPECT_EQ(config.EnergyMax(), 77);
}

TEST_F(UserDataTest, TheFirstButtonOfAConflictTakesTheProgressThatIsAhead) {
    auto& resolver = Scenes::Root().AddChild().AddComponent<UserDataConflictResolver>();
    // Both popups get the same two buttons, set 200 to either side so that they do not overlap
    // when one is pressed.
    resolver.Merge1Popup = resolver.Merge2Popup = [](Node& root, UIPopup&) {
        for (const auto& [name, x] : {std::pair{"First", -200.f}, {"Second", 200.f}}) {
            Node& button = root.AddChild(name);
            button.AddComponent<UIButton>();
            button.SetSize({100, 100});
            button.SetAnchoredPosition({x, 0});
        }
    };

    // The player's own progress is 5 with level 50, the server's varies and has level 90. With 9
    // the server is ahead and "First" takes 90; with 5 the tie goes to the player's 50; with 2 the
    // server's 90 moves to "Second".
    for (const auto& [server, button, chosen] :
         {std::tuple{9, "First", 90}, {9, "Second", 50}, {5, "First", 50}, {2, "Second", 90}}) {
        // Reset in each round, so a callback that never ran is not hidden by the level of the
        // round before.
        int trueLevel = 0;
        resolver.ResolveUserData(5, server, 50, 90, [&](int, int level) { trueLevel = level; });
        World.Press(button);
        EXPECT_EQ(trueLevel, chosen);
        // The popup has to be gone before the next round opens one with buttons of the same names.
        EXPECT_TRUE(World.StepUntil([] { return !Stage::Has("UIPopup"); }));
    }
}

}  // namespace
}  // namespace App
