#include "app/player/app_events.h"
#include "app/player/prefs.h"
#include "app/player/user_data.h"
#include "engine/application.h"
#include "engine/scene/scenes.h"
#include "engine/ui/ui_view.h"
#include "platform/sdk/ad_partner_sdks.h"
#include "platform/sdk/ad_presenter.h"
#include "services/ads/banner_adjusters.h"
#include "services_fixture.h"
#include "support/scripted_mediation.h"

namespace App {
namespace {

class AdsFixture : public ServicesFixture {
protected:
    AdsFixture() {
        // Results keeps order and repetition, so "-first-second+third" stands for three reports in
        // that sequence.
        EventDispatcher::AddListener<RewardedAdResultEvent>(&_listener, [this](const RewardedAdResultEvent& result) {
            Results += (result.Success ? "+" : "-") + result.Reward;
        });
    }

    void StartWithAdsAllowed(const PlainMap& remoteConfig = {}) {
        Preferences::SetInt(Prefs::POLICY_APPROVED, 1);
        Preferences::SetInt(Prefs::IS_TUTORIAL, 0);
        Start(remoteConfig);
    }

    IInterstitialAd& Interstitial() { return *Get<IAdService>().Interstitial(); }
    IRewardedAd& Rewarded() { return *Get<IAdService>().Rewarded(); }
    IBannerAd& Banner() { return *Get<IAdService>().Banner(); }

    /// "+name" for each success and "-name" for each failure.
    std::string Results;

private:
    Object _listener;
};

class AdsTest : public AdsFixture {
protected:
    AdsTest() { Mediation.Interstitial.Ready = Mediation.Rewarded.Ready = true; }

    /// The SDK's side of a rewarded show: open, reward, close, fail, pause and unpause; a dot is 300 ms.
    void Play(std::string_view steps) {
        for (const char step : steps) {
            switch (step) {
                case 'o': Mediation.RewardedEvents.Opened.Raise(); break;
                case 'r': Mediation.RewardedEvents.Rewarded.Raise(); break;
                case 'c': Mediation.RewardedEvents.Closed.Raise(); break;
                case 'f': Mediation.RewardedEvents.ShowFailed.Raise("no fill"); break;
                case 'p': SetPaused(true); break;
                case 'u': SetPaused(false); break;
                default: World.StepFor(300ms);
            }
        }
    }

    ScriptedMediation& Mediation = ScriptedMediation::Install();
};

TEST_F(AdsTest, TheSdksWaitForTheConsentStep) {
    struct Network : IAdNetworkSdk {
        void SetSdkKey(std::string_view key) override { Key = key; }
        void SetCreativeDebuggerEnabled(bool enabled) override { Debugger = enabled; }

        std::string Key;
        // It starts as true so that the check for false proves the service has switched it off.
        bool Debugger = true;
    };
    const auto network = std::make_shared<Network>();
    Sdk<IAdNetworkSdk>::Set(network);
    Start({}, false);
    Get<IAdService>().SetUserId("7");
    World.StepFor(2s);
    EXPECT_EQ(Mediation.AppKey + Mediation.UserId + network->Key, "");

    GiveConsent();
    World.StepFor(520ms);
    EXPECT_THAT(Mediation.AppKey, testing::MatchesRegex("[0-9a-f]{9}"));
    EXPECT_EQ(Mediation.UserId, "7");
    EXPECT_THAT(network->Key, testing::MatchesRegex("[A-Za-z0-9_-]{86}"));
    EXPECT_FALSE(network->Debugger);
}

TEST_F(AdsTest, PolicyFlagAndTutorialGateAllButRewardedAdvertisements) {
    Start();
    Mediation.InitializationCompleted.Raise();
    Mediation.BannerLoaded.Raise();
    EventDispatcher::Dispatch(AppReadyEvent{});

    struct Case {
        bool Policy, NoAds, Tutorial, Allowed;
    };
    for (const auto& [policy, noAds, tutorial, allowed] : {Case{false, false, false, false},
                                                           {true, false, true, false},
                                                           {true, false, false, true},
                                                           {true, true, false, false}}) {
        SCOPED_TRACE(Format("policy {0}, no ads {1}, tutorial {2}", policy, noAds, tutorial));
        Preferences::SetInt(Prefs::POLICY_APPROVED, policy);
        Preferences::SetInt(Prefs::IS_TUTORIAL, tutorial);
        UserData::Instance().NoAds.SetValue(noAds);
        // The count is taken before the event that makes the services look at the flags again, so
        // only loads caused by this case are seen.
        const int loads = Sandbox::Logged("[IronSourceInterstitialAd] Load");
        EventDispatcher::Dispatch(NoAdsStateUpdated{});

        // An interstitial is loaded ahead during the tutorial too.
        EXPECT_EQ(Sandbox::Logged("[IronSourceInterstitialAd] Load") > loads, policy && !noAds);
        EXPECT_EQ(Mediation.BannerVisible, allowed);
        EXPECT_EQ(Interstitial().Show(true, "Test", {}), allowed);
        Mediation.InterstitialEvents.Closed.Raise();
        EXPECT_TRUE(Rewarded().Show("coin", "Test"));
        // The show is played to its end, so the next case does not begin with an advertisement
        // still up.
        Play("orc");
    }
}

TEST_F(AdsTest, InterstitialsKeepTheirIntervalAndStopTime) {
    StartWithAdsAllowed({{"adInterstitialTimeout", 5}});
    std::string outcomes;
    const Callback<bool> first = [&](bool seen) { outcomes += seen ? "A" : "a"; };
    const Callback<bool> second = [&](bool seen) { outcomes += seen ? "B" : "b"; };
    Clock::SetTimeScale(0.5f);

    EXPECT_TRUE(Interstitial().Show("Test", first));
    EXPECT_EQ(Clock::TimeScale(), 0);
    // The repeated call with the running show's own callback reports nothing, so that callback is
    // not told of a failure while its show goes on. The other callback is told at once, which
    // gives the first "b" in outcomes.
    EXPECT_FALSE(Interstitial().Show("Test", first) || Interstitial().Show("Test", second));
    World.StepFor(3s);
    Mediation.InterstitialEvents.Closed.Raise();
    EXPECT_EQ(Clock::TimeScale(), 0.5f);

    // The 5 s count from the closing: 4.9 s after it a show is refused and 5.1 s after it one is
    // tried. Counted from the opening, 7.9 s would already have passed at the first attempt.
    World.StepFor(4900ms);
    EXPECT_FALSE(Interstitial().Show("Test", first));
    World.StepFor(200ms);
    Mediation.Broken = true;
    EXPECT_FALSE(Interstitial().Show("Test", second));
    EXPECT_EQ(outcomes, "bAab");
    // The show that threw is counted as well, and it must give back the time scale of 0.5.
    EXPECT_EQ(Mediation.Interstitial.Shows, 2);
    EXPECT_EQ(Clock::TimeScale(), 0.5f);
    EXPECT_FALSE(Interstitial().IsBeingShown());
}

TEST_F(AdsTest, AReturnShowsAnInterstitialUnlessItIsFromARewardedAdvertisement) {
    StartWithAdsAllowed({{"abReturnInterstitial", 1}});
    Rewarded().Show("coin", "Test");
    // The application pauses and returns while the rewarded advertisement is up, and that return
    // must bring no interstitial. The plain "pu" below does.
    Play("opruc");
    EXPECT_EQ(Mediation.Interstitial.Shows, 0);
    Play("pu");
    EXPECT_EQ(Mediation.Interstitial.Shows, 1);
    EXPECT_EQ(Clock::TimeScale(), 0);
}

TEST_F(AdsTest, WithTheShowOnReturnSwitchedOffAReturnOnlyEndsAShow) {
    StartWithAdsAllowed({{"abReturnInterstitial", 2}});
    Play("pu");
    EXPECT_EQ(Mediation.Interstitial.Shows, 0);

    ASSERT_TRUE(Interstitial().Show("Test"));
    // Closed is not raised here, so the return alone has to end the show and start time again.
    Play("pu");
    EXPECT_FALSE(Interstitial().IsBeingShown());
    EXPECT_EQ(Clock::TimeScale(), 1);
}

TEST_F(AdsTest, EachFormatIsReportedAsAvailableOnceARun) {
    Start();
    Mediation.InitializationCompleted.Raise();
    World.StepFor(2s);
    // Ready and Available both announce a rewarded advertisement, and the banner loads twice.
    // Three reports come from the five signals, in the order in which each format first appeared.
    for (const Signal<>* loaded :
         {&Mediation.RewardedEvents.Ready, &Mediation.RewardedEvents.Available, &Mediation.BannerLoaded,
          &Mediation.InterstitialEvents.Ready, &Mediation.BannerLoaded}) {
        loaded->Raise();
    }

    std::string formats;
    for (const Entry& event : Recorded("analytics", "Ad available")) {
        formats += event.Text("type") + " ";
        EXPECT_NEAR(std::stod(event.Text("time_from_sdk_init")), 2, 0.05);
    }
    EXPECT_EQ(formats, "REWARDED BANNER INTERSTITIAL ");
}

TEST_F(AdsTest, FailedLoadsBackOffUntilOneSucceeds) {
    Mediation.Rewarded.Ready = false;
    Start();
    const auto secondsToRetry = [&] {
        // Two failures in a row count as one: otherwise the waits would not run 2, 4, 8. They stop
        // growing at 8 s, and a successful load takes them back to 2 s.
        Mediation.RewardedEvents.LoadFailed.Raise();
        Mediation.RewardedEvents.LoadFailed.Raise();
        const int loads = Mediation.Rewarded.Loads;
        const Duration start = Clock::RealTime();
        EXPECT_TRUE(World.StepUntil([&] { return Mediation.Rewarded.Loads > loads; }));
        return std::lround(ToSeconds(Clock::RealTime() - start));
    };
    for (const int seconds : {2, 4, 8, 8}) EXPECT_EQ(secondsToRetry(), seconds);
    Mediation.RewardedEvents.Ready.Raise();
    EXPECT_EQ(secondsToRetry(), 2);

    // A show with nothing ready loads at once, and a load that throws is one more failure.
    Mediation.Broken = true;
    Mediation.Rewarded.Loads = 0;
    // The show loads at once, which is load 1. It throws, and since the 2 s wait has just been
    // used, load 2 follows after 4 s, within the 4.1 s stepped.
    EXPECT_FALSE(Rewarded().Show("coin", "Test", [&](bool success, auto&) { Results += success ? "yes" : "no"; }));
    World.StepFor(4100ms);
    EXPECT_EQ(Mediation.Rewarded.Loads, 2);
    EXPECT_EQ(Results, "no");

    // So is one that throws what is no standard exception, and the retries go on.
    Mediation.ThrowsStandard = false;
    // The failure of load 2 leads to a wait of 8 s, and that of load 3 to another 8 s. Load 4 thus
    // comes 16 s later, within the 16.1 s stepped.
    World.StepFor(16100ms);
    EXPECT_EQ(Mediation.Rewarded.Loads, 4);
}

TEST_F(AdsTest, EveryOrderOfCallbacksGivesAResultAndAtMostOneSuccess) {
    Start();
    int successes = 0;
    // A reward may come late. One that arrives 300 ms after the closing still makes a single
    // success, but after 600 ms the failure has been reported, so "oc..r" gives "-+". A repeated
    // reward or closing adds nothing.
    for (const auto& [steps, results] : std::initializer_list<std::pair<std::string_view, std::string_view>>{
             {"orc", "+"},
             {"oc", "-"},
             {"oc.r", "+"},
             {"oc..r", "-+"},
             {"orrc..r", "+"},
             {"oc..c", "-"},
             {"rco", "+"},
             {"co", "-"},
             {"opur", "+"},
             {"puo", "-"},
             {"f", "-"},
             {"of", "-"},
         }) {
        SCOPED_TRACE(steps);
        int callbacks = 0;
        ASSERT_TRUE(Rewarded().Show("", "Test", [&](bool, const std::string&) { ++callbacks; }));
        Play(steps);
        Play("..");

        successes += results.ends_with('+');
        EXPECT_EQ(std::exchange(Results, {}), results);
        // Even for "-+" the caller hears only the first result, while the event reports both.
        EXPECT_EQ(callbacks, 1);
        EXPECT_EQ(Preferences::GetInt("rewardAdCount"), successes);
        EXPECT_FALSE(Rewarded().IsBeingShown());
        EXPECT_EQ(Clock::TimeScale(), 1);
    }
}

TEST_F(AdsTest, AShowThatThrowsAnythingFailsOnceAndOnlyOnceItsCallerCanBeListening) {
    Start();
    Mediation.Broken = true;
    for (const bool standard : {true, false}) {
        SCOPED_TRACE(standard ? "a standard exception" : "an int");
        Mediation.ThrowsStandard = standard;
        std::string told;
        // Show returns true although the SDK throws, and the failure follows while the world is
        // stepped. A caller that starts to listen after the call still gets it.
        EXPECT_TRUE(Rewarded().Show("coin", "Test", [&](bool success, auto&) { told += success ? "+" : "-"; }));
        EXPECT_EQ(Results + told, "");
        Play("....");
        EXPECT_EQ(std::exchange(Results, {}), "-coin");
        EXPECT_EQ(told, "-");
        EXPECT_FALSE(Rewarded().IsBeingShown());
    }
}

TEST_F(AdsTest, TheFailureOfOneShowNeverFallsOnTheNext) {
    Start();
    // The second show starts inside the callback that reports the first one's failure. The end of
    // the first must neither let time run again nor clear the state of the second.
    Rewarded().Show("first", "Test", [&](bool, const std::string&) { Rewarded().Show("second", "Test"); });
    Play("oc..o");
    EXPECT_EQ(Clock::TimeScale(), 0);

    // The third show begins 300 ms after the second closed, before the second's failure has fallen
    // due. That failure must carry the second's name and leave the third running, as the later
    // reward shows.
    Play("c.");
    ASSERT_TRUE(Rewarded().Show("third", "Test"));
    Play("o...");
    EXPECT_EQ(Results, "-first-second");
    EXPECT_EQ(Clock::TimeScale(), 0);

    Play("r");
    EXPECT_EQ(Results, "-first-second+third");
    EXPECT_TRUE(Rewarded().IsBeingShown());
}

TEST_F(AdsTest, ImpressionsWithRevenueAreReportedByFormat) {
    Start();
    Rewarded().Show("coin", "Shop");
    // Only the first of these is reported: the interstitial brought no revenue, and "Native" is no
    // known format, so it is logged instead. The location is the one given to Show.
    for (const auto& [unit, revenue] : {std::pair{"Rewarded_Video", 0.5}, {"Interstitial", 0}, {"Native", 1}}) {
        Mediation.ImpressionDataReady.Raise({.AdUnit = unit, .Revenue = revenue});
    }

    const auto reports = Recorded("analytics", "Ad revenue");
    ASSERT_THAT(reports, SizeIs(1));
    EXPECT_EQ(reports[0].Text("adFormat") + " " + reports[0].Text("location"), "Rewarded Shop");
    EXPECT_EQ(Sandbox::Logged("[IronSourceAdService] Unknown AdFormat: Native"), 1);
}

TEST_F(AdsTest, TheBannerShowsOnceLoadedAndReloadsAfterEachFailure) {
    StartWithAdsAllowed();
    Mediation.InitializationCompleted.Raise();
    // While changes are held back, the request to be visible is only remembered, and it takes
    // effect when they are allowed again. IsShowing then tells what is wanted, although nothing
    // has loaded that could be seen.
    Banner().SetCanChangeState(false);
    Banner().SetVisibleByContext(true);
    EXPECT_FALSE(Banner().IsShowing());
    Banner().SetCanChangeState(true);
    EXPECT_TRUE(Banner().IsShowing() && !Mediation.BannerVisible);

    // The failures come at 0 and 1 s and the successful load at 5.5 s. By 7.5 s there must have
    // been exactly one new load, so no retry is left over from the second failure.
    Mediation.BannerLoads = 0;
    Mediation.BannerLoadFailed.Raise();
    World.StepFor(1s);
    Mediation.BannerLoadFailed.Raise();
    World.StepFor(4500ms);
    Mediation.BannerLoaded.Raise();
    World.StepFor(2s);
    EXPECT_EQ(Mediation.BannerLoads, 1);

    // SetAllowed only records the change, and the banner stays up until Refresh applies it.
    Banner().SetAllowed(false);
    EXPECT_TRUE(Mediation.BannerVisible);
    Banner().Refresh();
    EXPECT_FALSE(Mediation.BannerVisible);
}

TEST_F(AdsTest, AdjustersFollowTheLatestStateOfTheBanner) {
    StartWithAdsAllowed();
    Node& panel = Scenes::Root().AddChild("Panel");
    Node& board = Scenes::Root().AddChild("Board");
    auto& view = panel.AddComponent<UIView>();
    auto& position = Scenes::Root().AddChild().AddComponent<BannerUIPositionAdjuster>();
    auto& offsets = Scenes::Root().AddChild().AddComponent<BannerUIOffsetAdjuster>();
    // The list may contain an empty entry, which has to be skipped. The panel's view is hidden at
    // first, so its position changes only once it is shown, while the board is resized at once.
    position.AdjustableViews = {nullptr, panel};
    position.BannerVisiblePosition = {0, 100};
    offsets.AdjustableViews = {board};
    offsets.BannerVisibleOffsetMax = {40, 60};

    // Two shows leave two waits for the hidden view, and neither may outlive the hide.
    Banner().Show();
    Banner().Show();
    EXPECT_EQ(board.Size(), Vec2(40, 60));
    World.StepFor(50ms);
    view.Show(true);
    EXPECT_EQ(panel.AnchoredPosition(), Vec2(0, 100));
    offsets.SetEnabled(false);
    Banner().Hide();
    World.StepFor(300ms);
    EXPECT_EQ(panel.AnchoredPosition(), Vec2());

    // The disabled adjuster missed the hiding, so the board keeps its size until Construct reads
    // the banner's present state.
    EXPECT_EQ(board.Size(), Vec2(40, 60));
    offsets.Construct(Get<IAdService>());
    EXPECT_EQ(board.Size(), Vec2());
}

struct Presenter : Object, IAdPresenter {
    Presenter() { Install(*this); }

    void ShowCard(bool, Callback<> close) override {
        // The close callback is kept so that a test can decide when the player closes the card.
        // Covering the application is what pauses it.
        Close = close;
        Application::SetCovered(true);
    }
    void ShowSecondsLeft(int seconds) override { Count += std::to_string(seconds); }
    void HideCard() override { Application::SetCovered(false); }
    void SetBannerVisible(bool visible) override { BannerVisible = visible; }

    Callback<> Close;
    std::string Count;
    bool BannerVisible = false;
};

using AdStandInTest = AdsFixture;

TEST_F(AdStandInTest, ARewardedCardPaysOnlyIfWatchedToTheEnd) {
    Presenter presenter;
    Start();
    // The card counts 3, 2, 1, 0 at one-second steps. Closed after 2.8 s it has got to 1 and pays
    // nothing; after 3.2 s it has reached 0 and pays.
    for (const auto& [watched, count, result] : {std::tuple{2800ms, "321", "-coin"}, {3200ms, "3210", "+coin"}}) {
        ASSERT_TRUE(Rewarded().Show("coin", "Test"));
        World.StepFor(watched);
        EXPECT_TRUE(Rewarded().IsBeingShown() && Application::IsPaused() && Clock::TimeScale() == 0);
        presenter.Close();
        World.StepFor(1s);

        EXPECT_EQ(std::exchange(presenter.Count, {}), count);
        EXPECT_EQ(std::exchange(Results, {}), result);
        EXPECT_FALSE(Rewarded().IsBeingShown() || Application::IsPaused() || Clock::TimeScale() != 1);
    }
}

TEST_F(AdStandInTest, TheReturnFromAnInterstitialBringsNoSecondOne) {
    Presenter presenter;
    // With an interval of 0 and the show on return switched on, neither setting would stop a
    // second interstitial when the card uncovers the application.
    StartWithAdsAllowed({{"adInterstitialTimeout", 0}, {"abReturnInterstitial", 1}});
    EventDispatcher::Dispatch(AppReadyEvent{});
    World.Step(2);
    EXPECT_TRUE(presenter.BannerVisible);

    ASSERT_TRUE(Interstitial().Show("Test"));
    World.Step(2);
    presenter.Close();
    World.StepFor(1s);
    EXPECT_FALSE(Application::IsPaused() || Clock::TimeScale() != 1);
    EXPECT_THAT(Recorded("analytics", "Ad shown"), SizeIs(1));
}

TEST_F(AdStandInTest, WithNoPresenterAShowFails) {
    Start();
    // The show is accepted and fails only afterwards, so the result comes through the event and
    // not from the return value.
    ASSERT_TRUE(Rewarded().Show("coin", "Test"));
    World.StepFor(1s);
    EXPECT_EQ(Results, "-coin");
    EXPECT_TRUE(Rewarded().IsReady());
}

}  // namespace
}  // namespace App
