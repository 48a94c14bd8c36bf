/*
 * Starts a Config on a sandbox folder, steps time or frames and reads values back, to check which
 * source wins: the packaged defaults, the cache of an earlier run or a delivery. A delivery comes
 * from the operator file or, where Script has been called, from a fake service whose stored
 * callbacks the test calls itself. Start and Quit act out one run of the program, and what carries
 * over to the next run is on disk.
 */
#include "framework/config/config.h"

#include <gmock/gmock.h>

#include "base/worker.h"
#include "framework/config/firebase_helper.h"
#include "platform/device/app_info.h"
#include "platform/sdk/remote_config_sdk.h"
#include "platform/sdk/sdk.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/packaged_files.h"
#include "support/sandbox.h"

namespace Velmor::Framework {
namespace {

using namespace Testing;
using testing::ElementsAre;
using Status = IRemoteConfigSdk::DependencyStatus;

/// Answers only when the test does, except that activation is done at once.
struct ScriptedService : IRemoteConfigSdk {
    void CheckAndFixDependencies(Callback<Status> done) override {
        // What an SDK throws need not be a standard exception.
        if (CheckThrows) throw 7;
        Checked = done;
    }
    void OpenDefaultApp() override {}
    void Fetch(std::chrono::seconds, Callback<bool> done) override {
        if (FetchThrows) throw 7;
        Fetched = done;
    }
    void Activate(Callback<> done) override { done(); }
    OrderedMap<std::string, std::string> ActiveValues() const override { return Values; }
    void SetUpdateListener(Callback<ConfigUpdate> listener) override { Updated = listener; }
    void LogEvent(std::string_view name, const PlainMap&) override { Told.emplace_back(name); }
    void SetUserId(std::string_view id) override { Told.push_back(Format("id={0}", id)); }
    void SetUserProperty(std::string_view name, std::string_view value) override {
        Told.push_back(Format("{0}={1}", name, value));
    }

    Callback<Status> Checked;
    // Stays empty until Fetch is called, so testing it for false shows that no fetch was begun.
    Callback<bool> Fetched;
    Callback<ConfigUpdate> Updated;
    OrderedMap<std::string, std::string> Values;
    std::vector<std::string> Told;
    bool CheckThrows = false;
    bool FetchThrows = false;
};

class ConfigTest : public testing::Test {
protected:
    ConfigTest() {
        PutFile(Sandbox::Folder() / "assets/remote_config_defaults.json", R"({"energy": 30, "money": 300})");
        PackagedFiles::SetFolder(Sandbox::Folder() / "assets");
    }

    // The reference lives on the pointer given to Set; once Quit has released the services, a new
    // run needs a new call.
    static ScriptedService& Script() {
        const auto service = std::make_shared<ScriptedService>();
        Sdk<IRemoteConfigSdk>::Set(service);
        return *service;
    }

    // Tests that wait 3.9, 4.1 or 5 s rely on this default of 4 s.
    Config& Start(std::chrono::milliseconds timeout = 4s) { return Store.emplace(timeout); }

    // Ends the Config while its service is still there. Tests count saves and reopen the cache
    // after this call, so saves must be finished when it returns.
    void Quit() {
        Store.reset();
        Sdks::ReleaseAll();
    }

    int Int(std::string_view key) const { return Store->GetConfigValue(key, -1); }

    // The version is part of the name, so a cache left by another version is not read.
    const FilePath CacheFile = DataFolder::Path() / Format("appconfig{0}.json", AppInfo::VERSION);
    const FilePath OperatorFile = DataFolder::Path() / "remote_config.json";
    std::optional<Config> Store;
};

TEST_F(ConfigTest, StartsFromTheDefaultsTakesADeliveryAndStartsFromThatNextTime) {
    const FilePath oldCache = DataFolder::Path() / "appconfig0.1.json";
    PutFile(oldCache, R"({"energy": 1})");
    PutFile(OperatorFile, R"({"energy": 50, "debug": true, "shape": {"sides": [3, 4]}})");

    EXPECT_FALSE(Start().Initialized());
    EXPECT_EQ(Int("energy"), 30);
    StepFrames(5);
    EXPECT_TRUE(Store->Initialized() && Store->DevMode());
    EXPECT_EQ(Int("energy"), 50);
    EXPECT_EQ(Store->GetConfigValue<std::string>("shape"), R"({"sides":[3,4]})");

    Quit();
    EXPECT_FALSE(std::filesystem::exists(oldCache));
    EXPECT_TRUE(std::filesystem::exists(OperatorFile));
    // The operator file is still there but no frame has run, and at this point the first run gave
    // 30; the 50 can only come from the cache.
    Start();
    EXPECT_EQ(Int("energy"), 50);
}

TEST_F(ConfigTest, ACacheHidesTheDefaultsUnlessItIsOfNoUse) {
    // A readable cache replaces the defaults as a whole: it has energy only, so money is missing
    // and reads -1. The other three are refused and leave the default 300, two of them logged as
    // failed to parse.
    for (const auto& [cache, money] : {std::pair{R"({"energy": 1})", -1}, {"", 300}, {"[1]", 300}, {"{\"ene", 300}}) {
        PutFile(CacheFile, cache);
        Start();
        EXPECT_EQ(Int("money"), money) << cache;
        Quit();
    }
    EXPECT_EQ(Sandbox::Logged("[Config] LoadConfig - failed to parse: "), 2);
    EXPECT_EQ(Sandbox::Logged("[Config] LoadConfig - failed to load or file is empty"), 1);
}

TEST_F(ConfigTest, ABrokenOperatorFileIsAFailedFetchThatEndsInTheTimeOut) {
    // The energy before the stray word must not be used either: the value stays 30.
    PutFile(OperatorFile, "{\n  \"energy\": 50,\n  oops\n}");
    Start();
    StepFor(3900ms);
    EXPECT_FALSE(Store->Initialized());
    StepFor(200ms);
    EXPECT_TRUE(Store->Initialized());
    EXPECT_EQ(Int("energy"), 30);
    EXPECT_EQ(Sandbox::Logged(OperatorFile.string() + ": bad JSON at line 3, column 3"), 1);
}

TEST_F(ConfigTest, CallsBackOnceInTheOrderOfTheLatestRequests) {
    std::string calls;
    const Callback<Config&> first = [&](Config& config) { calls += config.Initialized() ? "1" : "?"; };
    const Callback<Config&> second = [&](Config&) { calls += "2"; };
    Start();
    // Adding first again moves it behind second instead of giving it two calls, which makes 21;
    // the last 2 is from the callback added after initialisation, which is called at once.
    for (const auto& callback : {first, second, first}) Store->AddOnInitializedCallback(callback);
    StepFor(5s);
    Store->AddOnInitializedCallback(second);
    EXPECT_EQ(calls, "212");
}

TEST_F(ConfigTest, ABypassCountsOnlyOnceTheServiceHasStartedAndALateDeliveryIsLimited) {
    ScriptedService& service = Script();
    Start(0s).BypassFetching();
    FirebaseHelper::SetUserId("7");
    StepFor(10s);
    // Ten seconds pass with a zero time-out and a bypass asked for, yet nothing ends the start
    // while the check is unanswered.
    EXPECT_FALSE(Store->Initialized());

    service.Checked(Status::Available);
    Store->BypassFetching();
    EXPECT_TRUE(Store->Initialized());

    // From a worker, as a real service answers.
    service.Values = {{"updatable_values", "energy; missing"}, {"energy", "40"}, {"money", "1"}};
    const Worker answering([&](std::stop_token) { service.Fetched(true); });
    ASSERT_TRUE(PumpUntil([&] { return Int("energy") == 40; }));
    // Delivered as 1, but updatable_values names only energy and missing; a listed name without a
    // value does no harm.
    EXPECT_EQ(Int("money"), 300);
    EXPECT_THAT(service.Told, ElementsAre("id=7", "dravo_user_id=7", "app_started"));

    // Only the first delivery reaches the store.
    service.Values["energy"] = "41";
    service.Updated({.UpdatedKeys = {"energy"}});
    EXPECT_EQ(Int("energy"), 40);
}

TEST_F(ConfigTest, AnUpdateDeliversWhereTheFetchFailed) {
    ScriptedService& service = Script();
    Start();
    service.Values = {{"money", "1"}};
    service.Checked(Status::Available);
    service.Fetched(false);
    service.Updated({.Error = "connection lost"});
    EXPECT_FALSE(Store->Initialized());

    // The start is still open, so this counts as the first delivery: money is taken although no
    // updatable_values list names it.
    service.Updated({.UpdatedKeys = {"money"}});
    EXPECT_TRUE(Store->Initialized());
    EXPECT_EQ(Int("money"), 1);
}

TEST_F(ConfigTest, AnUnavailableServiceInitialisesInTheNextFrameWithNoFetch) {
    ScriptedService& service = Script();
    Start();
    service.Checked(Status::Disabled);
    EXPECT_FALSE(Store->Initialized());
    StepFrames();
    EXPECT_TRUE(Store->Initialized());
    EXPECT_FALSE(service.Fetched);
    EXPECT_THAT(service.Told, testing::IsEmpty());
}

TEST_F(ConfigTest, WhateverTheServiceThrowsIsAFailedCheckOrFetch) {
    // A failed check ends the start by the next frame, while a failed fetch, below, waits for the
    // 4 s time-out.
    Script().CheckThrows = true;
    Start();
    StepFrames();
    EXPECT_TRUE(Store->Initialized());
    Quit();

    ScriptedService& service = Script();
    service.FetchThrows = true;
    Start();
    service.Checked(Status::Available);
    EXPECT_EQ(Sandbox::Logged("[FirebaseHelper] Config fetching finished: FAILED"), 1);
    StepFor(4100ms);
    EXPECT_TRUE(Store->Initialized());
    EXPECT_EQ(Int("energy"), 30);
}

TEST_F(ConfigTest, LateValuesFallBackToTheStoredListAndWithoutOneAreNotEvenSaved) {
    Script();
    Start();
    StepFor(5s);
    // Passing false marks a late delivery, held to the updatable list; with no list known nothing
    // is taken or saved.
    Store->UpdateConfig({{"energy", "1"}}, false);
    EXPECT_EQ(Int("energy"), 30);
    Store->UpdateConfig({{"updatable_values", "money"}}, true);
    // Judged by the stored list, which names money: energy 2 is refused and money 3 taken. This
    // save and the one before make the 2 counted below.
    Store->UpdateConfig({{"updatable_values", ""}, {"energy", "2"}, {"money", "3"}}, false);
    EXPECT_THAT((std::array{Int("energy"), Int("money")}), ElementsAre(30, 3));
    Quit();
    EXPECT_EQ(Sandbox::Logged("[Config] SaveConfig"), 2);
}

TEST_F(ConfigTest, SavesFollowOneAnotherAndACutOneKeepsTheOldCache) {
    Script();
    Start();
    for (int energy = 1; energy <= 20; ++energy) Store->UpdateConfig({{"energy", energy}}, true);
    Quit();

    // Refuses the sync step, so the save of 99 breaks off before it can take the old file's place,
    // and the next start still reads 20.
    InterceptWrites([](WriteStep step) { return step != WriteStep::Sync; });
    Start().UpdateConfig({{"energy", 99}}, true);
    Quit();
    Start();
    EXPECT_EQ(Int("energy"), 20);
}

TEST_F(ConfigTest, TheClientKeyNeverReachesTheLog) {
    // The key sits in a nested object, in a string of broken JSON and, below, in a late update.
    // The lines expected once show that values are still logged, with the key masked.
    PutFile(OperatorFile, R"({"dravo_project": {"client_key": "s3cret", "project_name": "tower"},
                              "dravo_service": "{\"client_key\": \"s3cret\", oops"})");
    Start();
    StepFrames(5);
    Store->UpdateConfig({{"updatable_values", "dravo_project"}, {"dravo_project", R"({"client_key":"s3cret"})"}},
                        false);

    EXPECT_EQ(Sandbox::Logged("s3cret"), 0);
    EXPECT_EQ(Sandbox::Logged(R"(  dravo_project, value = {"client_key":"***","project_name":"tower"})"), 1);
    EXPECT_EQ(Sandbox::Logged(R"([Config] Updated: dravo_project = {"client_key":"***"})"), 1);
}

TEST_F(ConfigTest, BuildsTheConnectionSettings) {
    const auto settings = [&](const char* project, const char* service, bool debug = false) {
        Quit();
        PutFile(OperatorFile, ToJson({{"dravo_project", project}, {"dravo_service", service}, {"debug", debug}}));
        Start();
        StepFrames(5);
        const auto result = Store->GetDravoConfig();
        return result ? ToJson(*result) : "none";
    };
    const char* project = R"({"client_key": "k", "project_name": "tower"})";

    // The project's key replaces old, and {0} becomes tower wherever it stands. {1}, {0:>9999},
    // the lone brace, the 5 and the unknown x pass through, so the text is not run as a real
    // format string.
    EXPECT_EQ(settings(project, R"({"client_key": "old", "tables_path": ["a/{0}/{0}", "{1}{0:>9999}{", 5], "x": 1})"),
              R"({"client_key":"k","tables_path":["a/tower/tower","{1}{0:>9999}{",5],"x":1})");
    // A service that gives no addresses gets built-in ones. Single dots in the pattern stand for
    // brackets and braces.
    EXPECT_THAT(settings(project, "{}"),
                testing::ContainsRegex(
                    R"(^."server_urls":.("wss://[^"]*/wss_16000/",?){4}.,"server_udp_urls":."[^"]*:16666".,)"
                    R"("tables_path":.("https://[^"]*/tower/",?){3}.,.*/api/v1/log/batch".,"client_key":"k")"));
    EXPECT_THAT(settings(project, "oops", true),
                testing::ContainsRegex(R"(wss_11000.*:10666".,"tables_path":.("https://[^"]*/tower/",?){2}.,)"));

    for (const char* unusable : {"", "[]", R"({"client_key": "k"})", R"({"client_key": 1, "project_name": "tower"})"}) {
        EXPECT_EQ(settings(unusable, R"({"x": 1})"), "none") << unusable;
    }
}

TEST(ConfigValuesTest, TypedReadsConvertOrGiveTheDefault) {
    struct Case {
        PlainValue Stored;
        std::optional<int> AsInt;
        std::optional<bool> AsBool;
        std::optional<std::string> AsText;
    };
    // An empty expectation for a number or a bool means that the default comes back. Fractions
    // round half to even, 2.5 to 2 and 3.5 to 4, and 2^31 is one more than an int holds, so it is
    // refused as a number yet true as a bool.
    const std::vector<Case> cases{
        {" +12 ", 12, true, " +12 "},
        {"12.5", {}, true, "12.5"},
        {"0", 0, false, "0"},
        {"", {}, {}, ""},
        {" TRUE ", {}, true, " TRUE "},
        {"yes", {}, {}, "yes"},
        {2.5, 2, true, "2.5"},
        {3.5, 4, true, "3.5"},
        {std::int64_t{1} << 31, {}, true, "2147483648"},
        {false, 0, false, "False"},
        {{}, {}, {}, {}},
        {PlainList(), {}, {}, "default"},
    };
    for (const auto& [stored, asInt, asBool, asText] : cases) {
        SCOPED_TRACE(stored.ToJson());
        const PlainMap map{{"key", stored}};
        EXPECT_EQ(DictionaryUtility::GetValue(map, "key", -1), asInt.value_or(-1));
        // Both defaults are tried, or a value that cannot be read would look like a stored true.
        EXPECT_EQ(DictionaryUtility::GetValue(map, "key", true), asBool.value_or(true));
        EXPECT_EQ(DictionaryUtility::GetValue(map, "key", false), asBool.value_or(false));
        EXPECT_EQ(DictionaryUtility::GetValue(map, "key", std::optional<std::string>("default")), asText);
    }
}

TEST(ConfigValuesTest, IntegerListsAreRunsOfDigits) {
    // The minus is a separator like the rest, so -20 reads as 20.
    EXPECT_EQ(Config::ParseIntArrayValue("[10;-20, x30]"), (std::vector{10, 20, 30}));
    // One number too large for an int refuses the whole list, the good 1 included.
    for (const char* text : {"", "none", "1, 12345678901"}) EXPECT_FALSE(Config::ParseIntArrayValue(text)) << text;
}

TEST(ConfigValuesTest, HostileJsonIsRefused) {
    // The nesting must be cut off at some depth, since a parser that recurses 100,000 levels can
    // run out of stack; 1e999 is beyond the range of a double.
    for (const std::string& text : {"{\"a\":" + std::string(100'000, '['), std::string("{\"a\": 1e999}")}) {
        std::string failure;
        EXPECT_FALSE(ParseJsonObject(text, &failure));
        EXPECT_NE(failure, "");
    }
}

}  // namespace
}  // namespace Velmor::Framework
