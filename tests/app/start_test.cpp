/*
 * Plays the game from its start to the lobby by pressing named controls, then checks labels, log
 * lines and stored preferences. The first test runs in two processes: the first pass plays, closes
 * its game and calls Sandbox::Restart, and the second takes the IsRestart branch and reads what
 * was kept. The other tests run in one process. What a test seeds through Preferences,
 * Game::Configure or ScriptedSocial has to be in place before its Game is built, since the start
 * itself is what reads it.
 */
#include <climits>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "app/economy/currency_service.h"
#include "app/lobby/lobby_service.h"
#include "app/player/prefs.h"
#include "app/player/user_data.h"
#include "engine/application.h"
#include "engine/audio/audio.h"
#include "framework/events/event_dispatcher.h"
#include "gameplay/game_events.h"
#include "platform/device/device.h"
#include "platform/storage/packaged_files.h"
#include "platform/storage/preferences.h"
#include "support/game/game.h"
#include "support/scripted_identity_sdks.h"

namespace App::Testing {
namespace {

TEST(Start, AFirstStartAsksForThePolicyAndPaysOnceAndASecondKeepsEverything) {
    if (Sandbox::IsRestart()) {
        // Nothing accepts the policy in this run, so loading has to get by on the approval that
        // the first run stored.
        Game game(Game::Player::New);
        game.WaitUntilLoaded();
        game.StepFor(1s);
        // Still 300 and not 600: the starting money is not paid a second time.
        EXPECT_EQ(game.TextOf("LobbyTop/Money"), "300");
        EXPECT_EQ(game.TextOf("Profile"), "Ада 楼");
        EXPECT_EQ(UserData::Instance().AvatarID(), 7);
        EXPECT_EQ(Localization::Current().Code, "de");
        // Silent because the first run switched the music off in the options, which also has to
        // outlast the restart.
        EXPECT_EQ(Audio::AudiblePlaylist(), "");
        return;
    }
    {
        Preferences::SetInt(Prefs::IS_TUTORIAL, 0);
        Game game(Game::Player::New);
        ASSERT_TRUE(game.RunUntil([] { return Game::Has("PolicyPopupView"); }));
        // The policy has to outlast the back key: the press on its terms button further down needs
        // the popup to be there still.
        game.PressKey(Key::Escape);
        game.StepFor(1s);
        game.Shot("policy");
        game.Press("PolicyPopupView/BTN_TERMS");
        EXPECT_EQ(Sandbox::Logged("/tac.html"), 1);
        // Out of the box the pages are those that come with the game.
        const FilePath terms = PackagedFiles::Folder() / "web/tac.html";
        EXPECT_EQ(Sandbox::Logged("Browser: " + Device::FileUrl(terms)), 1);
        EXPECT_THAT(ReadFile(terms).value_or(""), testing::HasSubstr("Terms of use"));
        // Reading the terms pays nothing. The 300 arrive only after the policy has been accepted.
        EXPECT_EQ(game.Money(), 0);

        game.AcceptPolicy();
        game.WaitUntilLoaded();
        game.StepFor(2s);
        game.Shot("home");
        EXPECT_EQ(game.TextOf("LobbyTop/Money"), "300");
        EXPECT_EQ(game.TextOf("LobbyTop/Energy"), "30/30");
        EXPECT_EQ(Audio::AudiblePlaylist(), "Music");
        game.Press("LobbyTop/Options");
        game.Press("OptionsPopupView/BTN_PRIVACY");
        EXPECT_EQ(Sandbox::Logged("Browser: " + Device::FileUrl(PackagedFiles::Folder() / "web/privacy.html")), 1);
        game.Press("OptionsPopupView/Close");
        game.WaitUntilGone("OptionsPopupView");

        game.Press("Profile");
        game.StepFor(1s);
        game.Press("ProfilePopupView/Name");
        game.PressKey(Key::End);
        // Backspace deletes to the left, so End goes first. The name must later read exactly as
        // typed, which means that 24 presses have to empty the field.
        for (int i = 0; i < 24; ++i) game.PressKey(Key::Backspace);
        game.Type("Ада 楼");
        game.Press("Avatar7");
        game.Shot("profile");
        game.Press("ProfilePopupView/Close");

        game.Press("LobbyTop/Options");
        game.Press("POPUP_OPTIONS_MUSIC");
        game.StepFor(1s);
        game.Shot("options");
        game.Press("POPUP_OPTIONS_LANGUAGE");
        game.StepFor(1s);
        game.Shot("languages");
        game.Press("LanguagePopupView/de");
        EXPECT_EQ(game.TextOf("OptionsPopupView/Locale"), "Deutsch");
    }
    // The block above has ended and its Game with it, so whatever it writes while closing is
    // written before the second run begins.
    Sandbox::Restart();
}

// One press of Escape closes one popup. A second after the languages are gone the options still
// stand, and it takes another press to close them.
TEST(Start, TheBackKeyClosesTheLanguagesFirstAndThenTheOptions) {
    Game game;
    game.Press("LobbyTop/Options");
    game.Press("POPUP_OPTIONS_LANGUAGE");
    game.PressKey(Key::Escape);
    game.WaitUntilGone("LanguagePopupView");
    game.StepFor(1s);
    EXPECT_TRUE(game.Has("OptionsPopupView/BTN_BACK"));
    EXPECT_FALSE(game.Has("OptionsPopupView/BTN_LOBBY"));

    game.PressKey(Key::Escape);
    game.WaitUntilGone("OptionsPopupView");
}

TEST(Start, AskingTheLobbyForTheOptionsAgainClosesThemAndEndsTheirPause) {
    Game game;
    std::vector<bool> pauses;
    EventDispatcher::AddListener<GamePausedEvent>(
        &game.Service<LobbyService>(), [&](const GamePausedEvent& event) { pauses.push_back(event.IsPause); });
    game.Press("LobbyTop/Options");
    game.Service<LobbyService>().ShowOptionsPopup();
    game.WaitUntilGone("OptionsPopupView");
    // The list is compared whole and in order, so a second pause from the repeated request, or an
    // end that is missing or doubled, fails here.
    EXPECT_THAT(pauses, testing::ElementsAre(true, false));
}

TEST(Start, ASocialLoginGivesTheNameAndFromThenOnLocksTheProfile) {
    ScriptedSocial::Install();
    Game game;
    game.Press("Profile");
    game.StepFor(1s);
    game.Press("POPUP_PROFILE_SOCIAL");
    // The avatar choice disappears once the login has come through, so its absence serves as the
    // signal to go on.
    game.WaitUntilGone("Avatar1");
    game.Press("ProfilePopupView/Close");
    game.WaitUntilGone("ProfilePopupView");

    game.Press("Profile");
    game.StepFor(1s);
    EXPECT_FALSE(game.Has("Avatar1") || game.Has("POPUP_PROFILE_SOCIAL"));
    game.Tap(game.Find("ProfilePopupView/Name").Position());
    game.Type("x");
    // The tap and the typed x must leave no trace: the name is still the one that the social login
    // gave.
    EXPECT_EQ(game.TextOf("Profile"), "Ada Mason");
}

TEST(Start, TheSoundSwitchSilencesTheButtonsAndLosingFocusPausesTheMusic) {
    Game game;
    int sounds = 0;
    Audio::SoundStarted.Add([&](std::string_view) { ++sounds; });
    game.Press("LobbyTop/Options");
    game.Press("POPUP_OPTIONS_SOUND");
    game.Press("POPUP_OPTIONS_VIBRATION");
    // Three presses but two sounds, because the press on the vibration switch comes after the
    // sound was turned off.
    EXPECT_EQ(sounds, 2);

    Application::SetWindowFocused(false);
    game.Step();
    EXPECT_EQ(Audio::AudiblePlaylist(), "");
}

// The parameter is the value of the "debug" setting.
class WipeKey : public testing::TestWithParam<bool> {};

TEST_P(WipeKey, ActsOnlyInDeveloperModeAndNotWhileANameIsTyped) {
    Game::Configure({{"debug", GetParam()}});
    Game game;
    game.Press("Profile");
    game.Press("ProfilePopupView/Name");
    game.PressKey(Key::F);
    // The name field has the keyboard here, so F is a letter and wipes nothing, whatever the
    // setting.
    EXPECT_TRUE(Preferences::HasKey(Prefs::POLICY_APPROVED));

    // Enter ends the typing, which turns the next F into a command. With debug on the approval is
    // then gone, with debug off it stays.
    game.PressKey(Key::Enter);
    game.PressKey(Key::F);
    EXPECT_EQ(Preferences::HasKey(Prefs::POLICY_APPROVED), !GetParam());
}

INSTANTIATE_TEST_SUITE_P(Start, WipeKey, testing::Bool());

// The parameter is the number written into each numeric entry of the save, once the smallest int
// and once the largest.
class NonsenseInTheSave : public testing::TestWithParam<int> {};

TEST_P(NonsenseInTheSave, StillLeadsToAWorkingLobby) {
    for (const auto key :
         {Prefs::FAME_LEVEL, Prefs::GOLD_KEY, Prefs::METAL_KEY, Prefs::GOLD_KEY_RECEIVED, Prefs::CITIES_UNLOCKED,
          Prefs::CURRENT_CITY, Prefs::METAL_KEY_REFRESH_TS, Prefs::METAL_AD_TIME_OUT_REFRESH_TS}) {
        Preferences::SetInt(key, GetParam());
    }
    for (const char* attribute : {"money", "energy", "energyRefreshTS", "famePoints"})
        Game::Store(attribute, GetParam());
    Preferences::SetInt("AvatarID", GetParam());
    Preferences::SetString(Prefs::SOUND_ENABLED, "loud");
    // The name is far longer than any label can show, and its last byte, 0xFF, never occurs in
    // valid UTF-8.
    Preferences::SetString("UserName", std::string(50'000, 'W') + "\xFF");

    Game game;
    game.Service<CurrencyService>().Add(CurrencyType::MONEY, GetParam(), "Test");
    // The same number was stored as money before, so a sum that wrapped round would read -2 for
    // INT_MAX and 0 for INT_MIN. The balance has to stand at the limit instead.
    EXPECT_EQ(game.Money(), GetParam());
    EXPECT_EQ(game.TextOf("CityName"), "Riverside");
    for (const char* tab : {"MENU_DEPOT", "MENU_SHOP", "MENU_HOME"}) {
        game.Press(tab);
        game.StepFor(1s);
    }
    EXPECT_TRUE(game.Has("HomePage"));
}

INSTANTIATE_TEST_SUITE_P(Start, NonsenseInTheSave, testing::Values(INT_MIN, INT_MAX));

}  // namespace
}  // namespace App::Testing
