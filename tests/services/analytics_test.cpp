/*
 * Runs AnalyticsService against scripted SDKs and checks what reached each module's journal. A
 * test starts the services, calls the service or the back end's own analytics object, and then
 * reads the entries back with Recorded, by module name ("analytics", "attribution",
 * "remote_config", "usage_analytics") and event name. Starting records events too, so tests that
 * compare whole lists of names go through StartQuietly. Preferences and SDK replacements that the
 * start is to see have to be set before it. The last tests look at the journal itself: what must
 * stay out of it and how large it may grow.
 */
#include "backend/account/analytics.h"

#include <set>

#include "app/player/user_data.h"
#include "base/worker.h"
#include "platform/sdk/analytics_journal.h"
#include "platform/sdk/attribution_sdk.h"
#include "platform/storage/preferences.h"
#include "services/analytics/analytics_service.h"
#include "services/analytics/tracker_fabrics.h"
#include "services/service_keys.h"
#include "services_fixture.h"
#include "support/scripted_identity_sdks.h"

namespace App {
namespace {

class AnalyticsTest : public ServicesFixture {
protected:
    // Lets five steps pass so that the records of the start itself are out, then forgets them.
    // Without this, the ElementsAre lists below would also have to name the start's events.
    // Preferences and logged lines are not forgotten, only records.
    AnalyticsService& StartQuietly(const PlainMap& remoteConfig = {}) {
        Start(remoteConfig);
        World.Step(5);
        ForgetRecords();
        return Get<AnalyticsService>();
    }

    static std::string Token(std::string_view event) { return ServiceKeys::AttributionEventToken(event); }

    // The network is always "net", so a revenue passed on singly reads "net 2" in RevenueEvents,
    // while a sum of banners reads "cumulative 0.375".
    static AdRevenueInfo Revenue(AdFormat format, double amount) {
        return {.AdFormat = format, .NetworkName = "net", .Revenue = amount, .CountryCode = "AT"};
    }

    /// Each as "network amount".
    static std::vector<std::string> RevenueEvents() {
        std::vector<std::string> events;
        for (const Entry& event : Recorded("analytics", "Ad revenue")) {
            events.push_back(event.Text("networkName") + " " + event.Text("revenue"));
        }
        return events;
    }

    // Folds the separate entries into one map, as a test cares about the resulting properties and
    // not about how many calls set them. Entries named "add_user_property" are not included.
    static PlainMap UserProperties(std::string_view service = "analytics") {
        PlainMap properties;
        for (const Entry& entry : Recorded(service, "set_user_property")) Merge(properties, entry.Properties);
        return properties;
    }
};

TEST_F(AnalyticsTest, EventsCarryTheCommonPropertiesAndTheirOwnTypeWins) {
    // The start reports the count as it found it, 4, and then stores 5 for the next one. The same
    // 4 comes back as "session" in the chest event below.
    Preferences::SetInt("AppStartsCount", 4);
    Start({{"test_name", "blue"}, {"test_price", 5}});
    EXPECT_EQ(Recorded("analytics", "App started").at(0).Text("count"), "4");
    EXPECT_EQ(Preferences::GetInt("AppStartsCount"), 5);
    // The value of test_name is set under two names, testName and test_name, and the number 5
    // arrives as text.
    EXPECT_EQ(UserProperties(), (PlainMap{{"testName", "blue"}, {"test_name", "blue"}, {"test_price", "5"}}));

    World.StepFor(2s);
    Get<AnalyticsService>().TrackChestOpen(3, "gold", "key");
    PlainMap event = Recorded("analytics", "ChestOpen").at(0).Properties;
    // Real time moves on between the event and this check, hence the tolerance of 0.01 seconds.
    EXPECT_NEAR(*event.At("appTime").As<double>(), ToSeconds(Clock::RealTime()), 0.01);
    EXPECT_EQ(event.At("appTime"), event.At("time_from_session_start"));
    // These three differ from run to run and would spoil the exact comparison below. That Remove
    // succeeds also proves that each of them was there.
    for (const char* varying : {"appTime", "time_from_session_start", "internet_status"})
        EXPECT_TRUE(event.Remove(varying));
    // Comparing the JSON text fixes the order as well: the common properties come first, then
    // those of the event. The "type" is the chest's own "gold".
    EXPECT_EQ(ToJson(event), R"({"Location":"Root","session":4,"installDate":"03/02/2026 12:00:00","fps":60,)"
                             R"("type":"gold","gamesCount":3,"getMethod":"key"})");
}

TEST_F(AnalyticsTest, TheEarliestInstallTimeWins) {
    AnalyticsService& analytics = StartQuietly();
    // 1'709'647'629 is 03/05/2024 14:07:09 in UTC. The later 1'800'000'000 must not replace it,
    // and 0 and -5 must not count as times at all, although they are smaller.
    for (const int timestamp : {1'709'647'629, 1'800'000'000, 0, -5}) analytics.SetRegistrationTimestamp(timestamp);
    analytics.TrackAppReady();
    EXPECT_EQ(Recorded("analytics", "App ready").at(0).Text("installDate"), "03/05/2024 14:07:09");
}

TEST_F(AnalyticsTest, EachCallReachesTheModulesOfItsRole) {
    AnalyticsService& analytics = StartQuietly();
    // The counts decide which milestone tokens go out: game 10 sends levelStart and games10, game
    // 11 only levelStart, and the fifth rewarded ad sends both rewarded and rewarded5.
    analytics.TrackGameStart(10, 2);
    analytics.TrackGameStart(11, 2);
    analytics.TrackRewardedAdShown(5, "Shop");
    analytics.TrackRewardedAdCancelled("Shop");
    analytics.TrackRewardedAdLoaded();
    analytics.TrackGameFinish(11, 2, 1, 4, 90);
    // Only the remote_config module records this call, under the name push_open.
    analytics.TrackNotificationReceived("local", "text");
    analytics.SetUserId("7");

    // No "Ad available", which went out when the stand-in loaded its first.
    EXPECT_THAT(RecordedNames("analytics"), ElementsAre("GameStart", "GameStart", "set_user_property", "Ad shown",
                                                        "Ad cancelled", "GameFinish", "set_user_id"));
    EXPECT_THAT(RecordedNames("attribution"), ElementsAre(Token("levelStart"), Token("games10"), Token("levelStart"),
                                                          Token("rewarded"), Token("rewarded5"), Token("levelFinish")));
    EXPECT_THAT(RecordedNames("remote_config"), ElementsAre("push_open", "set_user_id", "set_user_property"));
    EXPECT_EQ(Recorded("analytics", "Ad shown").at(0).Text("type"), "REWARDED");

    // A token event carries the properties of the event before it, as texts.
    EXPECT_EQ(Recorded("attribution", Token("games10")).at(0).Properties.At("gamesCount"), "10");
    // The ad was shown after the two game starts, so this makes sure that their gamesCount does
    // not linger into later token events.
    EXPECT_FALSE(Recorded("attribution", Token("rewarded")).at(0).Properties.Contains("gamesCount"));
}

TEST_F(AnalyticsTest, BannerRevenueIsSummedAndHandedOverAfterAFullScreenOneOrOnPause) {
    // Stands for a sum left by an earlier session, so it must be stored before the start. The
    // amounts here are exact in binary, 0.125 + 0.25 = 0.375, which is why EXPECT_EQ can compare
    // them.
    Preferences::SetFloat("AmplitudeCumulativeBannerRevenue", 0.125f);
    AnalyticsService& analytics = StartQuietly();
    analytics.TrackAdRevenue("mediation", Revenue(AdFormat::Banner, 0.25));
    // The analytics module hears nothing of a single banner, whose amount only raises the stored
    // sum. The attribution and remote_config modules still get it at once.
    EXPECT_THAT(RevenueEvents(), IsEmpty());
    EXPECT_EQ(Preferences::GetFloat("AmplitudeCumulativeBannerRevenue"), 0.375f);
    EXPECT_THAT(RecordedNames("attribution"), ElementsAre(Token("banner"), "ad_revenue"));
    EXPECT_THAT(RecordedNames("remote_config"), ElementsAre("BAN", "ad_impression", "purchase"));

    // A full-screen ad is reported first and then takes the waiting 0.375 along, which empties the
    // sum. The next banner therefore starts again from zero.
    analytics.TrackAdRevenue("mediation", Revenue(AdFormat::Interstitial, 2));
    analytics.TrackAdRevenue("mediation", Revenue(AdFormat::Banner, 0.5));
    // The first pause hands over the 0.5. The second finds a sum of zero and must not send an
    // empty revenue event, though it is still recorded as a pause.
    for (const bool paused : {true, false, true}) SetPaused(paused);
    EXPECT_THAT(RevenueEvents(), ElementsAre("net 2", "cumulative 0.375", "cumulative 0.5"));
    EXPECT_EQ(Preferences::GetFloat("AmplitudeCumulativeBannerRevenue"), 0);
    EXPECT_THAT(Recorded("analytics", "Application Paused"), SizeIs(2));
}

TEST_F(AnalyticsTest, TheRemoteSwitchStopsEventsButNotUserProperties) {
    AnalyticsService& analytics = StartQuietly({{"use_amplitude", false}});
    analytics.TrackTutorial(1);
    analytics.TrackAdRevenue("mediation", Revenue(AdFormat::Rewarded, 1));
    // Neither the tutorial step nor the revenue shows up as an event here, only the changes they
    // make to user properties.
    EXPECT_THAT(RecordedNames("analytics"), ElementsAre("add_user_property", "add_user_property"));
    EXPECT_EQ(Sandbox::Logged("[BasicAnalyticsTracker] tracker AmplitudeTracker enabled = False"), 1);
    EXPECT_FALSE(AmplitudeTracker("").Initialized());
}

TEST_F(AnalyticsTest, ReportsLoggedExceptionsAndWhatTheBackEndTells) {
    World.AllowExceptions();
    // Adds a module that records as "usage_analytics", so the same calls can be compared in two
    // kinds of module: one gets errors as "Error" events, the other as errors and exceptions.
    StartQuietly().RegisterTracker(AppMetricaTrackerFabric::CreateAppMetricaTracker());
    // Must not become an "Error" event. The three counted below are the logged exception and the
    // two errors told by the back end.
    Log::Error("only an error");
    Log::Exception(std::runtime_error("boom"));

    auto& backEnd = Dravo::Analytics::GetInstance();
    backEnd.TrackError("Parse", std::make_exception_ptr(std::runtime_error("cut")));
    // What a listener of the back end threw is reported even when it is no standard exception.
    backEnd.TrackError("Login", std::make_exception_ptr(7));
    backEnd.TrackEvent("Probe", {{"sizes", DravoList{1, 2.5f, "3"}}});
    // The id is set from a worker and not from the test's own flow. The step that follows comes
    // before any record is read, so the property has its chance to arrive.
    Worker([&](std::stop_token) { backEnd.SetDebugId("d1"); });
    World.Step();

    const auto errors = Recorded("analytics", "Error");
    ASSERT_THAT(errors, SizeIs(3));
    EXPECT_EQ(errors[0].Text("type") + " " + errors[0].Text("logh"), "Exception runtime_error: boom");
    EXPECT_NE(errors[0].Text("stackTrace"), "");
    EXPECT_EQ(errors[1].Text("logh"), "Parse - cut");
    EXPECT_EQ(errors[2].Text("logh"), "Login - a thrown int");
    // A list inside an event's parameters is passed on as one JSON text, in which 1 and 2.5 stay
    // numbers and "3" stays a string.
    EXPECT_EQ(Recorded("analytics", "Dravo Event").at(0).Text("sizes"), R"([1,2.5,"3"])");
    EXPECT_EQ(UserProperties().At("debugID"), "d1");

    // A module that takes errors gets them as such, and not as events.
    EXPECT_THAT(RecordedNames("usage_analytics"),
                ElementsAre("resume_session", "error", "exception", "error", "Dravo Event", "set_user_property"));
}

TEST_F(AnalyticsTest, AttributionBecomesUserPropertiesUnlessItIsFake) {
    // Keeps the settings it is started with, so that the test can raise their callbacks itself, as
    // an SDK would when its attribution changes. Record is what the service reads back on such a
    // call.
    struct Attribution : IAttributionSdk {
        void Start(const Settings& settings) override { Started = settings; }
        std::optional<PlainMap> GetAttribution() const override { return Record; }
        void TrackEvent(std::string_view, const PlainMap&) override {}
        void TrackAdRevenue(const AdRevenue&) override {}

        Settings Started;
        PlainMap Record{{"adid", "fake"}, {"cost", 2}};
    };
    const auto sdk = std::make_shared<Attribution>();
    // Has to happen before the start, or Started would never be filled and its callbacks would be
    // empty.
    Sdk<IAttributionSdk>::Set(sdk);
    StartQuietly();

    // The record still has the adid "fake" here, so this call must leave neither user properties
    // nor an event. The single "Attribution" event counted below comes from the second call.
    sdk->Started.AttributionChanged();
    sdk->Record["adid"] = "a1";
    sdk->Started.AttributionChanged();
    sdk->Started.DeferredDeeplink("game://gift");
    // Each key gets the prefix adjust_, and the cost 2 turns into text. In the event's adjust_json
    // the record keeps its own keys and the cost stays a number.
    EXPECT_EQ(ToJson(UserProperties()), R"({"adjust_adid":"a1","adjust_cost":"2","adjust_deeplink":"game://gift"})");

    const auto events = Recorded("analytics", "Attribution");
    ASSERT_THAT(events, SizeIs(1));
    EXPECT_EQ(events[0].Text("adjust_json"), R"({"adid":"a1","cost":2})");
}

TEST_F(AnalyticsTest, TheMadeUpKeysHaveTheFormsOfRealOnes) {
    using testing::MatchesRegex;
    // MatchesRegex has to match the whole string, so the patterns check the lengths as well as the
    // characters.
    EXPECT_THAT(std::string(ServiceKeys::ANALYTICS_KEY), MatchesRegex("[0-9a-f]{32}"));
    EXPECT_THAT(std::string(ServiceKeys::ATTRIBUTION_TOKEN), MatchesRegex("[a-z0-9]{12}"));

    const std::shared_ptr<AdjustTracker> attribution = AdjustTrackerFabric::CreateAdjustTracker();
    std::vector<std::string> tokens{attribution->RewardedAdToken, attribution->InterstitialAdToken,
                                    attribution->BannerAdToken, attribution->LevelStartToken,
                                    attribution->LevelFinishToken};
    for (const auto* milestones : {&attribution->LevelsStartedCountTokens, &attribution->RewardedAdsCountTokens}) {
        for (const auto& [count, token] : *milestones) tokens.push_back(token);
    }
    // Five single tokens and the milestone tokens of both maps. A milestone added or removed
    // changes this number.
    EXPECT_THAT(tokens, SizeIs(19));
    EXPECT_THAT(tokens, testing::Each(MatchesRegex("[a-z0-9]{6}")));
    // A set drops duplicates, so equal sizes mean that no two events share a token; if they did,
    // they could not be told apart.
    EXPECT_EQ(std::set(tokens.begin(), tokens.end()).size(), tokens.size());
}

TEST_F(AnalyticsTest, TheSocialNetworkHearsOfTheStartAndEachReturn) {
    // Installed before the start so that the activation made by the start is counted. Pausing adds
    // none, and returning makes it two.
    const ScriptedSocial& network = ScriptedSocial::Install();
    Start();
    SetPaused(true);
    EXPECT_EQ(network.Activations, 1);
    SetPaused(false);
    EXPECT_EQ(network.Activations, 2);
}

TEST_F(AnalyticsTest, TheSocialProfileStaysOutOfTheJournalAndTheLog) {
    // Here the profile sits inside a JSON text within a property, so looking at property names
    // alone would not find it.
    StartQuietly().TrackEvent("Request", {{"data", R"([{"key": "facebookBlob", "val": "Mason"}])"}});
    // The blob is cut off on purpose: text that cannot be parsed must not be quoted in a log
    // message either.
    UserData::Instance().FacebookBlob.SetValue(R"({"last_name": "Mason", oops)");
    UserData::Instance().Refresh();

    // Shows that the refresh did record user properties, so the name is not absent merely because
    // nothing was written.
    EXPECT_TRUE(UserProperties().Contains("money"));
    EXPECT_THAT(*ReadFile(AnalyticsJournal::Path()), testing::Not(testing::HasSubstr("Mason")));
    EXPECT_EQ(Sandbox::Logged("Mason"), 0);
}

TEST_F(AnalyticsTest, TheJournalKeepsItsNewestLinesWithinItsLimit) {
    // The fillers come to more than 1,500,000 bytes in all.
    for (int i = 0; i < 300; ++i)
        AnalyticsJournal::Record("test", "filler", {{"n", i}, {"pad", std::string(5000, 'x')}});
    // Its padding alone is as long as the whole limit, so this line can never fit. It must not
    // push out the lines before it: filler 299 is still the newest one kept.
    AnalyticsJournal::Record("test", "huge", {{"pad", std::string(AnalyticsJournal::MAX_BYTES, 'x')}});

    const auto kept = Recorded("test", "filler");
    // More than 100 fillers are over 500,000 bytes, so trimming may not throw away nearly
    // everything just to stay within the limit.
    EXPECT_GT(kept.size(), 100u);
    EXPECT_EQ(kept.back().Text("n"), "299");
    EXPECT_LE(std::filesystem::file_size(AnalyticsJournal::Path()), AnalyticsJournal::MAX_BYTES);
}

}  // namespace
}  // namespace App
