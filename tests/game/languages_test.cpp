/*
 * Opens the game's screens in nine languages and checks that texts are translated, filled in and
 * fit, and that pictures are there. EveryScreen makes three tours through one running game, and
 * Look does the checking at each stop. The tours leave things behind for each other, such as the
 * energy that the round needs. A second fixture changes the language while a screen is open and
 * searches for words left in Latin letters. The last test checks the finder of misfits itself.
 */
#include <regex>
#include <set>

#include "app/economy/currency_service.h"
#include "app/leaderboard/leaderboard_service.h"
#include "app/leaderboard/matchmaking_popup.h"
#include "app/player/user_data.h"
#include "app/player/user_data_conflict_resolver.h"
#include "app/popups/no_ads_available_popup.h"
#include "app/popups/popup_factory_service.h"
#include "app/profile/policy_popup.h"
#include "app/startup/server_service.h"
#include "base/text.h"
#include "engine/render/fonts.h"
#include "gameplay/events/case_service.h"
#include "gameplay/matches/match_result_popups.h"
#include "gameplay/round/game_view.h"
#include "gameplay/skills/level_up_popup.h"
#include "gameplay/tutorial/tutorial_view.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/preferences.h"
#include "scenes/kit/kit.h"
#include "scenes/matches/match_screens.h"
#include "services/consent/store_review_popup.h"
#include "services/consent/store_review_service.h"
#include "support/engine/window_pixels.h"
#include "support/game/round_fixture.h"

namespace App::Testing {
namespace {

using testing::IsEmpty;

// Finds each {...}, and also a brace that lacks its partner. "{1} of {0}" and "{0} of {1}" give
// the same set, so a translation may reorder them, but one that is lost or doubled shows.
std::multiset<std::string> Placeholders(const std::string& text) {
    static const std::regex pattern(R"(\{[^}]*\}?|\})");
    return {std::sregex_token_iterator(text.begin(), text.end(), pattern), std::sregex_token_iterator()};
}

/// Opens every screen and popup in one language, and looks at each in the window's first size and in a smaller one.
class EveryScreen : public RoundTest, public testing::WithParamInterface<const char*> {
protected:
    EveryScreen() { Localization::SetLanguage(GetParam()); }

    // The smaller one has to stay last, as Look saves its picture from the back of the array.
    static inline const std::array WINDOWS{WindowPixels(540, 960), WindowPixels(400, 700)};

    static IPopupFactoryService& Popups() { return Game::Service<IPopupFactoryService>(); }

    void Look(std::string_view screen) {
        game.StepFor(400ms);
        EXPECT_THAT(game.TextFaults(), IsEmpty()) << screen;
        for (const std::string& text : game.Texts()) {
            // A placeholder on the screen is one that nobody has filled in.
            EXPECT_THAT(Placeholders(text), IsEmpty()) << text;
            // An underscore without any lower-case letter marks a term shown in place of its text,
            // such as MENU_SHOP. Ordinary capitals without an underscore pass.
            EXPECT_FALSE(text.find('_') != text.npos && ToUpper(text) == text) << "a bare term: " << text;
        }
        for (const Image* image : Scenes::FindAll<Image>()) {
            // An image without a picture is accepted as long as it is not running.
            EXPECT_TRUE(image->GetSprite() || !image->IsRunning()) << "no picture on " << screen;
        }
        // A text that does not fit shows on many screens; it is told once, where it showed first.
        for (const WindowPixels& window : WINDOWS) {
            for (const std::string& misfit : window.Misfits()) {
                // The set lasts for all tours of one language, and insert tells whether the misfit
                // is new to it.
                if (_misfits.insert(misfit).second) ADD_FAILURE() << GetParam() << ", " << screen << ": " << misfit;
            }
        }
        game.Shot(Format("{0}_{1}", GetParam(), screen));
        if (const char* folder = std::getenv("STOREYS_SHOTS")) {
            EXPECT_TRUE(WINDOWS.back().SavePng(FilePath(folder) / Format("{0}_{1}_small.png", GetParam(), screen)));
        }
    }

    // Looks first, since the press leads away. In the tours the first name is thus the screen that
    // is open now, and the second the button that leaves it.
    void LookAndPress(std::string_view screen, std::string_view button) {
        Look(screen);
        game.Press(button);
        // Gives the press time to take effect before the next name is looked up.
        game.StepFor(300ms);
    }

    template <class Popup, class... Args>
    void LookAtPopup(std::string_view screen, Args... args) {
        // Held until after the look, so that this very popup is hidden again.
        const auto popup = Popups().ShowPopup<Popup>(args...);
        Look(screen);
        popup->Hide();
    }

    void TourTheLobby() {
        LookAndPress("home", "NextCity");
        LookAndPress("locked_city", "PrevCity");
        game.Press("Profile");
        // The path names the popup as well, because several of them have a button called Close.
        LookAndPress("profile", "ProfilePopupView/Close");
        game.Press("LobbyTop/Options");
        LookAndPress("options", "POPUP_OPTIONS_LANGUAGE");
        LookAndPress("languages", "LanguagePopupView/Close");
        game.Press("OptionsPopupView/Close");
        game.Press("LobbyTop/Energy");
        LookAndPress("energy", "BuyEnergyPopupView/Close");
        game.Press("MENU_SHOP");
        LookAndPress("shop", "MENU_DEPOT");
        LookAndPress("depot", "GoldBox/Info");
        LookAndPress("gold_info", "MetalBox/Info");
        LookAndPress("metal_info", "MetalBox/Free");
        // The free box is paid for with an advertisement, and opens once that has been watched.
        Look("advertisement");
        game.WatchAd();
        LookAndPress("metal_box", "BoxOpenPopupView/BTN_COLLECT");
        LookAndPress("depot_timer", "GoldBox/Buy");
        LookAndPress("gold_box", "BoxOpenPopupView/BTN_COLLECT");
        game.Press("MENU_HOME");

        auto& currencies = Game::Service<CurrencyService>();
        // Only for the look at the empty state; the energy is given back at the end of this tour,
        // as the round needs it.
        currencies.Set(CurrencyType::ENERGY, 0);
        Look("no_energy");
        // Adds as much fame as the currency can hold, which brings up the popup awaited next.
        currencies.Add(CurrencyType::FAME, currencies.GetCurrencyMaxValue(CurrencyType::FAME), "Test");
        game.WaitFor("FameUpPopupView");
        LookAndPress("fame_up", "FameUpPopupView/BTN_COLLECT");
        // Collecting the reward is followed by an advertisement, which must be out of the way
        // before the tour goes on.
        game.WaitFor("Advertisement");
        Look("interstitial");
        game.SkipAd();
        currencies.Set(CurrencyType::ENERGY, 30);
        // From here on the screens have to fit a six-digit sum.
        currencies.Set(CurrencyType::MONEY, 123'456);
    }

    void TourTheRest() {
        LookAtPopup<PolicyPopup>("policy");
        LookAtPopup<NoAdsAvailablePopup>("no_ads");
        LookAtPopup<MatchmakingPopup>("matchmaking");
        LookAtPopup<RoundFinishPopup>("round_finish", Sprite("avatars/avatar_2"), std::string("Stella Starlight"));
        LookAtPopup<GameWinPopup>("match_won", Sprite("avatars/avatar_2"), 4711);
        LookAtPopup<GameLosePopup>("match_lost", Sprite("avatars/avatar_2"), 4711);
        // Once above and once below the 1 it is compared with, so that the conflict is seen from
        // both sides.
        for (const int serverLevel : {2, 0}) {
            Scenes::Find<UserDataConflictResolver>()->ResolveUserData(1, serverLevel, 0, 0, {});
            LookAndPress(Format("conflict_{0}", serverLevel), "BTN_KEEP_LOCAL");
        }

        StoreReviewService reviews(nullptr, nullptr);
        StoreReviewPopup::Show(reviews);
        game.StepFor(400ms);
        // Pressed before the look, so that the popup is seen with a rating chosen.
        game.Press("StoreReview/Stars");
        LookAndPress("review", "BTN_RATE");

        LeaderboardService leaderboard(Game::Service<ServerService>());
        LeaderboardView& view = LeaderboardScreen().Instantiate();
        view.Construct(leaderboard);
        view.Show(true);
        // The replies are handed in directly, with empty lists, so the view has a result to show
        // without asking a server.
        leaderboard.OnLastSeasonGet("ok", {}, {}, {}, 0, 0, 0, 0);
        leaderboard.OnCurrentSeasonGet("ok", {}, {}, {}, 0, 0, 0, 0);
        Look("leaderboard");
        view.Hide(true);

        // Refuses each step of writing, so the flush below fails and the notice appears.
        InterceptWrites([](WriteStep) { return false; });
        // Gives the flush something to write.
        Preferences::SetInt("money", 1);
        DataFolder::Flush();
        // Lifted before the tour goes on, or later writes would be refused as well.
        InterceptWrites(nullptr);
        game.WaitFor("NotKept");
        LookAndPress("not_kept", "NotKept/BTN_OK");

        auto& tutorial = Game::Service<TutorialView>();
        tutorial.Show();
        // The terms are put in directly, so the ten notes are seen without playing the tutorial.
        for (int number = 1; number <= 10; ++number) {
            tutorial.TitleText->SetTerm(Format("TUTORIAL_TITLE_{0}", number));
            tutorial.NoteText->SetTerm(Format("TUTORIAL_NOTE_{0}", number));
            Look(Format("tutorial_{0}", number));
        }
        tutorial.Hide();
    }

    void TourTheRound() {
        player.StartRound();
        LookAndPress("round", "Help");
        // The fifth press has to leave the help, as the next button belongs to the round itself.
        for (int page = 1; page <= 5; ++page) LookAndPress(Format("help_{0}", page), "TutorialPopupView/Next");
        game.Press("GameTop/Money");
        LookAndPress("shop_popup", "ShopPopupView/Close");
        for (const BoosterType type : BOOSTER_TYPES) {
            const std::string button = Format("Booster{0}", NameOf(type));
            // With none left in stock, the look falls between two presses of the same button and
            // shows what the first one brought up.
            Boosters().SetBoosterCount(type, 0);
            game.Press(button);
            LookAndPress(button, button);
        }
        for (const CaseType type : CASE_TYPES) {
            Game::Service<CaseService>().ShowCase(type);
            Look(Format("event_{0}", NameOf(type)));
            player.AnswerPopup();
            // The next event must not open over one that is still closing.
            game.WaitUntilGone("EventPopupView");
        }
        TourTheStaff();

        auto& screen = Game::Service<GameView>();
        for (const auto& [name, ending] : {std::pair<const char*, GameOverView*>{"time_out", screen.TimeOut.Get()},
                                           {"space_out", screen.SpaceOut.Get()},
                                           {"exit", screen.GameExit.Get()}}) {
            // Shown directly, without ending the round, so that one round serves for all three.
            ending->Show();
            Look(name);
            ending->Hide();
            game.StepFor(400ms);
        }
        CompleteFloor();
        // Comes last because it ends the round.
        Building().FinishGame(GameOverCause::BUILDING_COMPLETE);
        game.WaitFor("CompletePopupView");
        Look("complete");
    }

    void TourTheStaff() {
        for (const SkillType skill : SKILL_TYPES) RaiseSkill(skill, 3);
        game.Press("GameTop/Options");
        LookAndPress("staff", "OptionsPopupView/Close");
        // Each choice closes the popup, and every skill is chosen for its last two levels.
        for (const SkillType skill : SKILL_TYPES) RaiseSkill(skill, SkillService::MAX_SKILL_LEVEL - 2);
        // Runs until no skill has a level left, so the number of offers is not fixed and only
        // numbers the pictures.
        for (int offer = 1; Skills().HasSkillToLevelUp(); ++offer) {
            Popups().ShowPopup<LevelUpPopup>();
            Look(Format("level_up_{0}", offer));
            // An offer left unanswered would raise nothing and keep the loop going for ever. The
            // assertion returns from this method only; the rest of the tour still runs.
            ASSERT_TRUE(player.AnswerPopup());
            game.WaitUntilGone("LevelUpPopupView");
        }
    }

private:
    std::set<std::string> _misfits;
};

TEST_P(EveryScreen, ShowsWholeTextsAndAllItsPictures) {
    // The lobby comes first, as the game starts there, and the round last, as it leaves the lobby.
    TourTheLobby();
    TourTheRest();
    TourTheRound();
    // Covers the three tours together: no screen asked for a term that has no text.
    EXPECT_EQ(Sandbox::Logged("No text for the term"), 0);

    const auto english = Localization::ReadTerms("en");
    const auto terms = Localization::ReadTerms(GetParam());
    // Together with the search for each English term below, equal sizes prove that both languages
    // have the very same terms.
    EXPECT_EQ(terms.size(), english.size());
    for (const auto& [term, text] : english) {
        // Ends the test here, since the lookups below would throw for a missing term.
        ASSERT_TRUE(terms.contains(term)) << term;
        EXPECT_EQ(Placeholders(terms.at(term)), Placeholders(text)) << term;
        // A line break is never drawn and so needs no glyph.
        for (const char32_t character : DecodeUtf8(terms.at(term)))
            EXPECT_TRUE(character == '\n' || Fonts::HasGlyph(character)) << term;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryScreen,
                         testing::Values("ru", "en", "de", "fr", "es", "it", "pt", "chs", "cht"),
                         [](const auto& language) { return language.param; });

// Changes to Russian, whose letters are Cyrillic, so a longer run of Latin letters gives away a
// text that was not reached.
class ChangeOfLanguage : public RoundTest {
protected:
    static void ExpectNoLatinWords() {
        for (const std::string& text : Game::Texts()) {
            // The player's name is not translated.
            if (text == UserData::Instance().UserName()) continue;
            // Three letters in a row are needed, so short marks such as "OK" pass.
            EXPECT_FALSE(std::regex_search(text, std::regex("[A-Za-z]{3}"))) << text;
        }
    }

    // Needs the options to be open on the page with the language button. It waits for the list to
    // go, or the texts in it would be examined too.
    void ChooseRussian() {
        game.Press("POPUP_OPTIONS_LANGUAGE");
        game.Press("LanguagePopupView/ru");
        game.WaitUntilGone("LanguagePopupView");
    }
};

TEST_F(ChangeOfLanguage, ReachesEveryTextOfTheLobbyAtOnce) {
    // Turns to the next city first, so that its texts are among those that have to change.
    game.Press("NextCity");
    game.Press("LobbyTop/Options");
    ChooseRussian();
    ExpectNoLatinWords();
}

TEST_F(ChangeOfLanguage, ReachesEveryTextOfTheRoundAtOnce) {
    player.StartRound();
    // Gives the staff page a skill to describe.
    RaiseSkill(SkillType::SALESMAN, 2);
    game.Press("GameTop/Options");
    game.Press("POPUP_OPTIONS_SETTINGS");
    ChooseRussian();
    // This page was not in front during the change, so its texts are checked as well.
    game.Press("POPUP_OPTIONS_STAFF");
    ExpectNoLatinWords();
}

TEST(TextFit, TellsATextThatRunsIntoTheCardsPaddingOrOntoTheButtonBelowIt) {
    Stage stage;
    // Puts a caption above a button on a card 400 wide and returns the misfits of two window sizes
    // in one list, so a fault seen in both counts twice.
    const auto misfits = [&stage](Widget caption, float gap) {
        Node& card = Scenes::Root().Add(
            Card(Column({caption, Button(Literal("OK", 48, Theme::Night))}).Gap(gap), Theme::Cream).Width(400));
        // The card is laid out by this step; before it there would be nothing to measure.
        stage.Step();
        std::vector<std::string> found;
        for (const WindowPixels& window : {WindowPixels(540, 960), WindowPixels(400, 700)}) {
            std::ranges::copy(window.Misfits(), std::back_inserter(found));
        }
        card.Destroy();
        // Lets the card go before the next call adds its own.
        stage.Step();
        return found;
    };
    using testing::Each;
    using testing::HasSubstr;
    using testing::SizeIs;
    EXPECT_THAT(misfits(Literal("A caption", 48, Theme::Night), 8), IsEmpty());
    // Wider than the card's padding leaves it.
    EXPECT_THAT(misfits(Literal("A caption that fills the card", 48, Theme::Night).Width(420), 8),
                AllOf(SizeIs(2), Each(HasSubstr("leaves"))));
    // A gap of -12 pulls the button up over the lower edge of the caption, which each of the two
    // windows reports once.
    EXPECT_THAT(misfits(Literal("A caption", 48, Theme::Night), -12), AllOf(SizeIs(2), Each(HasSubstr("touches"))));
}

}  // namespace
}  // namespace App::Testing
