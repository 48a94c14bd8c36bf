/*
 * Loads a small table from the download cache, the packaged files or a local server, and checks
 * which source wins, what is retried and what is left in the cache. Each source gets its own mark,
 * so the pair that Reload returns proves where the row came from. A test first lays out files and
 * then calls Reload, or keeps the task of Set.Load to act while the run is under way. The last
 * tests leave the loader out and check how the text of a file becomes rows.
 */
#include <thread>

#include <gmock/gmock.h>
#include <sys/socket.h>

#include "backend/account/tables/table_parser.h"
#include "backend/account/tables/tables_config.h"
#include "backend/account/tables/tables_loader.h"
#include "backend/api/tables/dravo_table_chests_item.h"
#include "backend/api/tables/dravo_table_fame_item.h"
#include "backend/api/tables/dravo_table_skills_params_item.h"
#include "backend/api/tables/dravo_tables.h"
#include "backend/client/serialization/type_converter.h"
#include "platform/storage/packaged_files.h"
#include "support/backend/recording_tracker.h"
#include "support/backend/test_tables.h"
#include "support/sandbox.h"

namespace Velmor::Dravo {
namespace {

using namespace Api;
using namespace Testing;
using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::UnorderedElementsAre;
using Location = DravoTableBase::LoadingLocation;
using Faults = WebReply::Faults;
using FameTable = DravoTable<DravoTableFameItem>;

/// A table whose one row tells where it came from.
std::string Marked(int mark) {
    return Format(R"({{"list": [{{"id": 1, "famePoints": {0}}}]}})", mark);
}

class TableLoadingTest : public testing::Test {
protected:
    TableLoadingTest() {
        PackagedFiles::SetFolder(Sandbox::Folder() / "packaged");
        UseServers({Files.Url()});
        Set.RegisterTable(Fame, "Fame");
    }

    ~TableLoadingTest() override {
        // The addresses and the version mode are static and would otherwise carry over into the
        // next test.
        UseServers({});
        TablesConfig::Versioning = TablesConfig::VersionsResolution::Default;
    }

    static void UseServers(const std::vector<std::string>& urls) { TablesConfig::Init({{"tables_path", urls}}); }
    // Cached files keep the table's name as registered, as in 5_Fame.json.gz, while packaged ones
    // are in lower case and end in .jsongz.
    static FilePath Cached(const std::string& name) {
        return TablesLoader::GetCacheDirectoryPath() / (name + ".json.gz");
    }
    static void Cache(const std::string& name, int mark) { PutFile(Cached(name), PackTable(Marked(mark))); }

    static void Package(const std::string& name, int mark) {
        PutFile(PackagedFiles::Folder() / (name + ".jsongz"), PackTable(Marked(mark)));
    }

    static std::vector<std::string> CacheContents() {
        std::vector<std::string> names;
        std::error_code error;
        // With the error code a missing directory gives an empty range instead of an exception, so
        // a cache that was never made counts as empty.
        for (const auto& file : std::filesystem::directory_iterator(TablesLoader::GetCacheDirectoryPath(), error)) {
            names.push_back(file.path().filename());
        }
        return names;
    }

    static void Finish(const Task& run) {
        // Parsing a hostile download three times over takes from seconds to minutes under the thread sanitizer, as the
        // machine is busy, so any bound in time would be a guess: a load that hangs is ended by CTest's limit instead.
        ASSERT_TRUE(RunUntil([&] { return !run.Running(); }, Duration::max()));
    }

    /// Loads afresh, and tells the source and the mark.
    std::pair<Location, int> Reload() {
        // A table marked as loaded would not be loaded again. The row from an earlier load stays
        // in the table, so the mark alone does not prove that this load succeeded; the source is
        // compared with it.
        Fame.Loaded = false;
        Finish(Set.Load(true));
        return {Fame.LoadedFrom, Fame[1] ? Fame[1]->famePoints : -1};
    }

    TestServer Server;
    TestTables Files{Server};
    RecordingTracker Tracker;
    FameTable Fame;
    DravoApiTables Set;
    // Also remembers the usual limits for the versions file, which one test puts back.
    PatientTableLimits Limits;
};

TEST_F(TableLoadingTest, TakesTheListedVersionFromCacheThenPackageThenServer) {
    Files.Publish("Fame", 5, Marked(3));
    Package("5_fame", 2);
    Cache("5_Fame", 1);
    // Version 5 is in all three places, and the marks tell them apart: 1 is the cache, 2 the
    // package, 3 the server.
    EXPECT_EQ(Reload(), std::pair(Location::Cache, 1));

    std::filesystem::remove(Cached("5_Fame"));
    EXPECT_EQ(Reload(), std::pair(Location::BuiltIn, 2));
    EXPECT_THAT(Files.Requested(), ElementsAre("version.json", "version.json"));

    Files.Publish("Fame", 6, Marked(3));
    EXPECT_EQ(Reload(), std::pair(Location::Network, 3));
    // The load ends before the download is written to the cache, so the file has to be waited for.
    ASSERT_TRUE(PumpUntil([] { return std::filesystem::exists(Cached("6_Fame")); }));
    EXPECT_EQ(Reload(), std::pair(Location::Cache, 3));
    EXPECT_THAT(Tracker.EventsOf("TablesLoader - Loaded"), SizeIs(4));
}

TEST_F(TableLoadingTest, WithoutVersionsTakesTheNewestOfExactlyThatTableAndCachesNothing) {
    // Without a versions file the server is asked for version 0.
    Server.ServeWeb("/tables/0_Fame.json.gz", {.Body = PackTable(Marked(3))});
    // This name ends like Fame and has a higher version, so a match on the ending alone would take
    // it.
    Cache("9_TopFame", 8);
    Package("9_topfame", 8);
    EXPECT_EQ(Reload(), std::pair(Location::Network, 3));
    EXPECT_EQ(Sandbox::Logged("Save to cache"), 0);

    Cache("7_Fame", 7);
    Cache("10_Fame", 10);
    // Versions compare as numbers; as text, 7 would come after 10.
    EXPECT_EQ(Reload(), std::pair(Location::Cache, 10));
}

TEST_F(TableLoadingTest, CleansTheCacheOfOutdatedAndUnlistedFiles) {
    Package("10_fame", 2);
    for (const char* name : {"9_Fame", "10_Fame", "11_Fame", "12_Fame", "3_Gone", "stray"}) Cache(name, 1);
    Reload();
    EXPECT_THAT(CacheContents(), SizeIs(5)) << "an empty versions file condemns nothing";
    // Version 9 is older than the packaged 10, which is reason enough to delete it even without a
    // list.
    EXPECT_FALSE(std::filesystem::exists(Cached("9_Fame")));

    Files.Publish("Fame", 11, Marked(3));
    Reload();
    // Once version 11 is listed the rest goes: 10, but also the newer 12, the unlisted Gone and
    // the file without a version.
    EXPECT_THAT(CacheContents(), ElementsAre("11_Fame.json.gz"));
}

TEST_F(TableLoadingTest, DamagedCacheFileIsPassedOverAndReplaced) {
    const std::string sound = PackTable(Marked(3));
    Files.Publish("Fame", 5, Marked(3));
    // A gzip file ends in 8 bytes of checksum and length. Without the last 6 the compressed data
    // is whole but cannot be verified, and the file must be refused.
    PutFile(Cached("5_Fame"), sound.substr(0, sound.size() - 6));
    EXPECT_EQ(Reload(), std::pair(Location::Network, 3));
    EXPECT_TRUE(PumpUntil([&] { return ReadFile(Cached("5_Fame")) == sound; }));

    std::filesystem::remove(Cached("5_Fame"));
    // A directory under the file's name cannot be read as a file, and the load must move on to the
    // package.
    std::filesystem::create_directory(Cached("5_Fame"));
    Package("5_fame", 2);
    EXPECT_EQ(Reload(), std::pair(Location::BuiltIn, 2));
}

TEST_F(TableLoadingTest, FailedCacheWriteLeavesNoFileAndTheTableLoaded) {
    Files.Publish("Fame", 5, Marked(3));
    // Lets each step of a write succeed except the sync, so the failure comes when the data has
    // already been written.
    InterceptWrites([](WriteStep step) { return step != WriteStep::Sync; });
    EXPECT_EQ(Reload(), std::pair(Location::Network, 3));
    EXPECT_TRUE(PumpUntil([] { return Sandbox::Logged("Failed to save to cache - Fame") == 1; }));
    EXPECT_THAT(CacheContents(), IsEmpty());
}

TEST_F(TableLoadingTest, BadDownloadFallsBackOnThePackagedCopy) {
    const std::string sound = PackTable(Marked(3));
    // Spaces after the end of valid JSON: only the unpacked size can be the reason to refuse it.
    const std::string padding(Tables::DravoTableGZipReader::MAX_UNPACKED_BYTES, ' ');
    // Grows to just over half the permitted size, so the limit on bytes lets it through and it has
    // to be refused for its number of objects.
    std::string swarm = R"({"list": [)";
    while (swarm.size() < Tables::DravoTableGZipReader::MAX_UNPACKED_BYTES / 2) swarm += "{},";
    swarm += "{}]}";
    const struct {
        const char* Name;
        WebReply Reply;
        // How often the file is asked for. A reply that is bad is tried three times, one that runs
        // out of time only once.
        int Tries;
    } cases[] = {
        {"error status", {.Status = 500, .Body = sound}, 3},
        {"silence", {.Fault = Faults::Stall}, 1},
        {"stalled body", {.Body = sound, .Fault = Faults::StallInBody}, 1},
        {"cut body", {.Body = sound, .Fault = Faults::CutBody}, 3},
        {"cut archive", {.Body = sound.substr(0, sound.size() - 4)}, 3},
        {"no archive", {.Body = Marked(3)}, 3},
        {"wrong value", {.Body = PackTable(R"({"list": [{"id": 1, "famePoints": "many"}]})")}, 3},
        {"huge body", {.Body = std::string(TablesConfig::TableLimits.MaxBodyBytes + 1, 'x')}, 3},
        {"huge when unpacked", {.Body = PackTable(Marked(3) + padding)}, 3},
        {"deep", {.Body = PackTable(R"({"x":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}")}, 3},
        {"swarm of empty objects", {.Body = PackTable(swarm)}, 3},
    };

    Package("1_fame", 2);
    int version = 1;
    for (const auto& [name, reply, tries] : cases) {
        SCOPED_TRACE(name);
        // Silence must be ended by the response timeout and a stalled body by the deadline, so
        // just the limit in question is short. The other cases get a minute, which keeps a slow
        // machine from ending them early.
        TablesConfig::TableLimits.ResponseTimeout = reply.Fault == Faults::Stall ? 500ms : 1min;
        TablesConfig::TableLimits.Deadline = reply.Fault == Faults::StallInBody ? 500ms : 1min;
        // A new version for each case gives the file a new name, so the requests can be counted
        // case by case. The packaged copy stays at version 1 and is taken although the list names
        // a later one.
        Files.Publish("Fame", ++version, reply);
        EXPECT_EQ(Reload(), std::pair(Location::BuiltIn, 2));
        EXPECT_EQ(std::ranges::count(Files.Requested(), Format("{0}_Fame.json.gz", version)), tries);
    }
    EXPECT_THAT(CacheContents(), IsEmpty());
}

TEST_F(TableLoadingTest, BadVersionsFileIsTriedOnTheNextServerOrGivenUp) {
    const struct {
        const char* Name;
        WebReply Reply;
        // When false, the reply counts as an answer that there are no versions, and the load goes
        // on with the packaged copy.
        bool TriesNextServer;
    } cases[] = {
        {"empty 404", {.Status = 404}, false},
        {"no list", {.Body = R"({"tables": 5})"}, false},
        {"empty 500", {.Status = 500}, true},
        {"no tables", {.Body = "{}"}, true},
        {"no JSON", {.Body = "<html>"}, true},
        {"version as text", {.Body = R"({"tables": [{"name": "Fame", "version": "1"}]})"}, true},
        {"huge", {.Body = R"({"tables": []})" + std::string(TablesConfig::VersionsLimits.MaxBodyBytes, ' ')}, true},
        {"silence", {.Fault = Faults::Stall}, true},
        {"stalled body", {.Body = R"({"tables": []})", .Fault = Faults::StallInBody}, true},
    };

    TestTables spare(Server, "/spare/");
    Package("1_fame", 2);
    int version = 1;
    for (const auto& [name, reply, triesNextServer] : cases) {
        SCOPED_TRACE(name);
        // The stalls come last, and the usual limits must end them.
        if (reply.Fault == Faults::Stall) TablesConfig::VersionsLimits = Limits.UsualForVersions;
        // Setting the addresses again makes the rotation start from the first, so each case meets
        // the bad file before the spare one.
        UseServers({Files.Url(), spare.Url()});
        Files.ServeVersions(reply);
        // The version rises with each case, so a download cached by an earlier case no longer fits
        // and the source is the network again.
        spare.Publish("Fame", ++version, Marked(3));
        EXPECT_EQ(Reload(), triesNextServer ? std::pair(Location::Network, 3) : std::pair(Location::BuiltIn, 2));
    }
    EXPECT_THAT(Tracker.EventsOf("Tables - LoadVersion Failed"), SizeIs(2));
    EXPECT_THAT(Tracker.EventsOf("Tables - LoadVersion Failed to load url"), SizeIs(2));
    EXPECT_THAT(Tracker.EventsOf("Tables - LoadVersion Failed to prase versions json"), SizeIs(1));
}

TEST_F(TableLoadingTest, ServerThatIsDownOrKeepsFailingLeavesThePackagedCopy) {
    Package("1_fame", 2);
    Files.ServeVersions({.Status = 503});
    EXPECT_EQ(Reload(), std::pair(Location::BuiltIn, 2));
    // With a single address the three tries go to the same server.
    EXPECT_THAT(Files.Requested(), SizeIs(3));

    const LoopbackPort closed(SOCK_STREAM);
    UseServers({"http://" + closed.Address()});
    EXPECT_EQ(Reload(), std::pair(Location::BuiltIn, 2));
    EXPECT_EQ(Sandbox::Logged("network is unreachable"), 1);
}

TEST_F(TableLoadingTest, EveryFailedVersionsTryIsFollowedByAWaitTheLastToo) {
    Package("1_fame", 2);
    Files.ServeVersions({.Status = 500});
    const Task run = Set.Load();
    for (std::size_t tries = 1; tries <= 3; ++tries) {
        ASSERT_TRUE(
            PumpUntil([&] { return Tracker.EventsOf("Tables - LoadVersion Failed to load url").size() == tries; }));
        // A frame at a time, as the next try may be answered at once and wait in its turn.
        const auto waited = [&] {
            // The end of the first two waits shows in the log as the number of the try; after the
            // third there is no next try, and the final failure event marks it instead.
            if (tries < 3) return Sandbox::Logged(Format("LoadVersion ({0})", tries)) == 1;
            return !Tracker.EventsOf("Tables - LoadVersion Failed").empty();
        };
        const Duration failed = Clock::RealTime();
        // The limit of 100 frames ends the loop if the wait never does, and the check on the time
        // then fails.
        for (int frames = 0; !waited() && frames < 100; ++frames) StepFrames();
        EXPECT_GE(Clock::RealTime() - failed, 500ms) << tries;
        // Stepping frame by frame can overshoot by one frame at most, so the wait is pinned to
        // half a second.
        EXPECT_LE(Clock::RealTime() - failed, 500ms + FRAME) << tries;
    }
    Finish(run);
    EXPECT_EQ(Fame.LoadedFrom, Location::BuiltIn);
}

TEST_F(TableLoadingTest, ACancellationEndsTheVersionsFetchOrTheWaitAfterIt) {
    Package("1_fame", 2);
    for (const WebReply& reply : {WebReply{.Fault = Faults::Stall}, WebReply{.Status = 500}}) {
        SCOPED_TRACE(reply.Status);
        Sandbox::ForgetLog();
        Tracker.Events.clear();
        Files.ServeVersions(reply);
        Fame.Loaded = false;
        const std::size_t asked = Files.Requested().size();
        const Task run = Set.Load();
        // Stalled, or waiting after the failure.
        ASSERT_TRUE(PumpUntil([&] {
            // A stalled fetch is under way as soon as it was asked for. With status 500 the
            // failure must have been reported too, so that the run is in the wait that follows it.
            return Files.Requested().size() > asked &&
                   (reply.Status != 500 || !Tracker.EventsOf("Tables - LoadVersion Failed to load url").empty());
        }));

        // Put in place before the restart, so that the second run gets a good reply and can
        // finish.
        Files.ServeVersions({.Body = R"({"tables": []})"});
        const Task again = Set.Load(true);
        EXPECT_TRUE(PumpUntil([] { return Sandbox::Logged("LoadVersion task canceled") == 1; }));
        Finish(run);
        Finish(again);
        EXPECT_EQ(Sandbox::Logged("TaskCanceled"), 0);
        // This line would follow a completed wait, so its absence shows that the wait was cut
        // short.
        EXPECT_EQ(Sandbox::Logged("LoadVersion (1)"), 0);
        EXPECT_TRUE(Fame.Loaded);
    }
}

TEST_F(TableLoadingTest, FourLoadAtOnceAndTheFirstFailureStopsTheRest) {
    std::array<FameTable, 7> others;
    Package("1_fame", 2);
    // Of the eight tables Fame alone fails, after three tries, while the others stall until they
    // are cancelled.
    Files.Publish("Fame", 2, WebReply{.Status = 500});
    for (int i = 0; i < 7; ++i) {
        Set.RegisterTable(others[i], Format("T{0}", i));
        Package(Format("1_t{0}", i), 2);
        Files.Publish(Format("T{0}", i), 2, WebReply{.Fault = Faults::Stall});
    }

    const Task first = Set.Load();
    // Without forcing, a second call does not restart the run; both tasks are over once the table
    // set is loaded.
    const Task second = Set.Load();
    // The failure stops nobody until the main thread hears of it, so all four have the time to ask.
    ASSERT_TRUE(PumpUntil([] { return Sandbox::Logged("LoadVersion done") == 1; }));
    // Sleeps without pumping, so that the main thread cannot hear of the failure yet. The seven
    // requests are the versions file, three tries for Fame and one each for the three tables
    // loading beside it.
    for (int i = 0; i < 2000 && Files.Requested().size() < 7; ++i) std::this_thread::sleep_for(10ms);
    Finish(second);
    EXPECT_FALSE(first.Running());
    EXPECT_TRUE(Set.Loaded());
    EXPECT_FALSE(Set.Load().Running());
    // T3 to T6 were never asked for, and yet the whole set is loaded: after the first failure the
    // rest comes from the package.
    EXPECT_THAT(Files.Requested(),
                UnorderedElementsAre("version.json", "2_Fame.json.gz", "2_Fame.json.gz", "2_Fame.json.gz",
                                     "2_T0.json.gz", "2_T1.json.gz", "2_T2.json.gz"));
    EXPECT_EQ(Sandbox::Logged("(task canceled)"), 3);
    // The three cancelled downloads are a consequence of the failure and are not reported as
    // errors of their own.
    ASSERT_THAT(Tracker.Errors, SizeIs(1));
    EXPECT_EQ(Tracker.Errors[0].first, "Tables - Failed to load table 'Fame'");
}

TEST_F(TableLoadingTest, RestartLeavesTheEarlierRunNoSay) {
    Package("1_fame", 2);
    Files.Publish("Fame", 2, WebReply{.Fault = Faults::Stall});
    const Task earlier = Set.Load();
    // The versions file and the stalled table: the earlier run now hangs in its download.
    ASSERT_TRUE(PumpUntil([&] { return Files.Requested().size() == 2; }));

    Files.Publish("Fame", 3, Marked(3));
    EXPECT_EQ(Reload(), std::pair(Location::Network, 3));
    Finish(earlier);
    // The earlier run ends after the new one was started, and must neither replace the row nor
    // report its cancellation as an error.
    EXPECT_EQ(Fame[1]->famePoints, 3);
    EXPECT_THAT(Tracker.Errors, IsEmpty());
}

TEST_F(TableLoadingTest, ForcedModesKeepToTheirSources) {
    Package("1_fame", 2);
    Files.Publish("Fame", 2, WebReply{.Status = 404});

    TablesConfig::Versioning = TablesConfig::VersionsResolution::ForceBuiltIn;
    EXPECT_EQ(Reload(), std::pair(Location::BuiltIn, 2));
    // Not even the versions file is asked for.
    EXPECT_THAT(Files.Requested(), IsEmpty());

    TablesConfig::Versioning = TablesConfig::VersionsResolution::ForceExternal;
    Reload();
    // The packaged copy is there but may not be used in this mode, so the 404 leaves the table
    // unloaded.
    EXPECT_FALSE(Set.Loaded());
    EXPECT_THAT(Tracker.EventsOf("TablesLoader - Failed"), SizeIs(1));
}

TEST_F(TableLoadingTest, BaseAddressesAreTidiedAndRotate) {
    UseServers({" one/x ", "two/y/"});
    // Spaces are trimmed and a closing slash is added where it is missing. Passing true moves on
    // to the next address, beginning with the first and wrapping round at the end; false repeats
    // the current one.
    EXPECT_EQ(TablesConfig::GetTablesPath(true), "one/x/");
    EXPECT_EQ(TablesConfig::GetTablesPath(true), "two/y/");
    EXPECT_EQ(TablesConfig::GetTablesPath(false), "two/y/");
    EXPECT_EQ(TablesConfig::GetTablesPath(true), "one/x/");
    EXPECT_THROW(TablesConfig::Init({{"tables_path", DravoList{5}}}), ConversionError);
}

template <class TItem>
void Fill(DravoTable<TItem>& table, std::string_view text) {
    // The file is read in full before anything is merged, so one that throws leaves the table as
    // it was.
    table.Merge(Tables::DravoTableGZipReader::Read(table.Factory(), AsBytes(PackTable(text))));
}

TEST(TableFileTest, RowsAreConvertedAndMergedById) {
    DravoTable<DravoTableSkillsParamsItem> table;
    Fill(table, R"({"other": 1, "list": [{"id": 7, "level": 1},
        {"id": 2, "stringID": 15, "level": "12", "param": 2.5, "levelupPrice": true, "unknown": null},
        {"Level": 4}, {"id": 7, "level": 3}]})");
    // Merging alone does not make rows visible to the index operator; it answers null until the
    // table is marked as loaded.
    EXPECT_EQ(table[2], nullptr) << "not loaded yet";
    table.Loaded = true;

    const DravoTableSkillsParamsItem& row = *table[2];
    // Values are converted to the type of the field: the number 15 to text, the text 12 to a
    // number, 2.5 to 2 and true to 1.
    EXPECT_EQ(std::tuple(row.stringID, row.level, row.param, row.levelupPrice), std::tuple("15", 12, 2, 1));
    // The row without an id is filed under 0. Its key Level is not taken for level, since case
    // matters, so the level stays 0.
    EXPECT_EQ(table[0]->level, 0);
    // The later of two rows with the same id wins, but keeps the place of the first, as the order
    // below shows.
    EXPECT_EQ(table[7]->level, 3);
    EXPECT_THROW(table.Items().At(9), std::out_of_range);

    // A file without a list is valid and changes nothing.
    Fill(table, "{}");
    Fill(table, R"({"list": [{"id": 9}, {"id": 2, "level": 5}]})");
    std::vector<int> ids;
    for (const auto& item : table) ids.push_back(item.id);
    EXPECT_THAT(ids, ElementsAre(7, 2, 0, 9));
    EXPECT_EQ(row.level, 5) << "a reference outlasts a reload";
}

TEST(TableFileTest, OneBadValueFailsTheWholeFile) {
    DravoTable<DravoTableChestsItem> table;
    for (const char* bad : {R"({"rewardBlock": null})", R"({"groupID": null})", R"({"rewardBlock": "x"})",
                            R"({"rewardBlock": 3000000000})", R"({"groupID": [1]})", "5", "null", "{"}) {
        // A good row comes first each time, and the count of 0 at the end shows that it was not
        // kept either. The number 3000000000 is valid JSON but does not fit a 32-bit int.
        EXPECT_ANY_THROW(Fill(table, Format(R"({{"list": [{{"id": 1}}, {0}]}})", bad))) << bad;
    }
    // The file must be an object, and its list, if there is one, an array.
    for (const char* bad : {"", "[]", "null", R"({"list": null})", R"({"list": 5})"})
        EXPECT_ANY_THROW(Fill(table, bad)) << bad;
    EXPECT_EQ(table.Count(), 0);
}

TEST(TableFileTest, ByteOrderMarkNamesTheEncoding) {
    const auto encode = [](auto text, bool bigEndian) {
        Bytes bytes;
        // The width of a unit follows from the text, 2 bytes for UTF-16 and 4 for UTF-32, and the
        // byte order mark is written like any other unit. It therefore shows both the width and
        // the order to the reader.
        for (const auto unit : text) bigEndian ? AppendBig(bytes, unit) : AppendLittle(bytes, unit);
        return std::string(AsText(bytes));
    };
    // The second character lies beyond U+FFFF and takes two units in UTF-16, so a reader that
    // converts unit by unit would spoil it.
    const auto utf16 = u"\uFEFF{\"list\": [{\"groupID\": \"é\U0001F3D7\"}]}"s;
    const auto utf32 = U"\uFEFF{\"list\": [{\"groupID\": \"é\U0001F3D7\"}]}"s;

    for (const std::string& text : {"\uFEFF{\"list\": [{\"groupID\": \"é\U0001F3D7\"}]}"s, encode(utf16, false),
                                    encode(utf16, true), encode(utf32, false), encode(utf32, true)}) {
        DravoTable<DravoTableChestsItem> table;
        Fill(table, text);
        // The row has no id and is found under 0.
        EXPECT_EQ(table.Items().At(0).groupID, "é\U0001F3D7");
    }
}

}  // namespace
}  // namespace Velmor::Dravo
