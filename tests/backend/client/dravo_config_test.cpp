#include "backend/client/dravo_config.h"

#include <gmock/gmock.h>

#include "backend/client/shared_prefs.h"
#include "platform/codec/digest.h"
#include "platform/device/app_info.h"
#include "platform/device/device.h"
#include "support/backend/recording_tracker.h"

namespace Velmor::Dravo {
namespace {

using testing::ElementsAre;
using Address = DravoConfig::UdpAddress;

TEST(DravoConfig, ReadsServerListsAndFallsBackToSingleServers) {
    DravoConfig config;
    config.InitializeFromJSON(R"({"server_urls": ["ws://a", "", 5, "ws://b"], "service_websocket": "ws://single",
        "server_udp_urls": ["udp://h1:7000?x=1:2", "h2", "h3:0", "h4:abc", "h5:70000", "[::1]:9000"]})");
    EXPECT_THAT(config.ServerWebSocketUrls, ElementsAre("ws://a", "ws://b"));
    EXPECT_THAT(config.ServerUdpUrls, ElementsAre(Address{"h1", 7000}, Address{"[::1]", 9000}));

    config.InitializeFromJSON(R"({"server_urls": [], "service_websocket": "ws://single", "server_udp_urls": ["h2"],
        "server_udp_address": "host", "server_udp_port": "81"})");
    EXPECT_EQ(config.GetWebSocketUrl(), "ws://single");
    EXPECT_EQ(config.GetUdpAddress(), (Address{"host", 81}));

    config.InitializeFromJSON(R"({"server_udp_address": "host", "server_udp_port": 0})");
    EXPECT_EQ(config.GetWebSocketUrl(), std::nullopt);
    EXPECT_FALSE(config.CheckUdpAvailable());
}

TEST(DravoConfig, ASectionThatIsAbsentKeepsItsValuesAndAnEmptyOneDoesNot) {
    DravoConfig config;
    config.InitializeFromJSON(R"({"log_reporter": {"url": "http://log"}})");
    EXPECT_TRUE(config.CompressionEnabled);
    config.InitializeFromJSON(R"({"compression": {}})");
    EXPECT_FALSE(config.CompressionEnabled);
    EXPECT_EQ(config.MinMessageBytesToCompress, 0);
    EXPECT_EQ(config.LogReporterUrl, "http://log");
}

TEST(DravoConfig, SaysWhereItsTextIsMalformedWithoutQuotingTheClientKey) {
    using namespace testing;
    EXPECT_THAT([] { DravoConfig().InitializeFromJSON(R"({"client_key" "s3cret"})"); },
                ThrowsMessage<MalformedData>(AllOf(HasSubstr("at position: 23"), Not(HasSubstr("s3cret")))));
}

TEST(DravoConfig, RemembersTheServerTriedLast) {
    const char* settings = R"({"server_urls": ["ws://a", "ws://b"], "server_udp_urls": ["a:1", "b:2"]})";
    SharedPrefs::SetInt("com.velmor.dravo.euWebSocketUrlIndex", 7);
    DravoConfig config("eu");
    config.InitializeFromJSON(settings);
    EXPECT_EQ(config.GetWebSocketUrl(), "ws://a");
    config.NextWebSocketUrl();
    EXPECT_TRUE(config.NextUdpUrl());

    DravoConfig nextRun("eu");
    nextRun.InitializeFromJSON(settings);
    EXPECT_EQ(nextRun.GetWebSocketUrl(), "ws://b");
    EXPECT_EQ(nextRun.GetUdpAddress()->Host, "b");
    EXPECT_FALSE(nextRun.NextUdpUrl());
    EXPECT_EQ(SharedPrefs::GetInt("com.velmor.dravo.euUdpUrlIndex", -1), 0);
}

TEST(DravoConfig, DescribesTheApplicationAndPassesTheSettingsOn) {
    Testing::RecordingTracker tracker;
    DravoConfig config;
    std::string tablesPath;
    config.ConfigureTables = [&](const DravoObject& settings) { tablesPath = settings.SafeGetString("tables_path"); };
    config.Initialize({{"tables_path", "http://tables/"}});

    EXPECT_EQ(tablesPath, "http://tables/");
    EXPECT_THAT(config.AppInfo, testing::MatchesRegex(
                                    R"(.+"identifier":".+","version":".+","platform":".+","packageVersion":"5.1.2".)"));
    const std::string identity = Device::UniqueIdentifier() + std::string(AppInfo::IDENTIFIER);
    EXPECT_EQ(config.DebugId, ToBase64(Md5(AsBytes(identity))).substr(0, 16));
    EXPECT_EQ(tracker.UserProperties["debugID"], config.DebugId);
}

}  // namespace
}  // namespace Velmor::Dravo
