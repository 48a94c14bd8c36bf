#include "backend/client/transport/web_socket_transport.h"

#include <gtest/gtest.h>

#include "backend/account/analytics.h"
#include "backend/client/dravo_config.h"
#include "support/backend/test_server.h"
#include "support/sandbox.h"

namespace Velmor::Dravo {
namespace {

using namespace Testing;

class WebSocketTransportTest : public testing::Test {
protected:
    void Connect(const WebSocketTimings& timings) {
        Config.ServerWebSocketUrls = {Server.WebSocketUrl()};
        Transport.emplace(Config, timings);
        Transport->ConnectionClosedHandler = [this] { ++Closings; };
        Transport->MessageReceivedHandler = [this](const DravoObject&, Stopwatch::TimePoint) { ++Messages; };
        Transport->Connect();
        ASSERT_TRUE(PumpUntil([&] { return Transport->Connected(); }));
    }

    void Send(const char* type) { Transport->SendMessage({{"t", type}, {"id", 1}}); }

    static void Pass(Duration time) {
        EXPECT_FALSE(PumpUntil([] { return false; }, time));
    }

    TestServer Server;
    DravoConfig Config;
    int Closings = 0;
    int Messages = 0;
    std::optional<WebSocketTransport> Transport;
};

TEST_F(WebSocketTransportTest, SendsOneMessageAPass) {
    Connect({});
    const auto start = Stopwatch::Now();
    for (int i = 0; i < 5; ++i) Send("echo");
    ASSERT_TRUE(PumpUntil([&] { return Messages == 5; }));
    EXPECT_GE(Stopwatch::Now() - start, 400ms);
}

TEST_F(WebSocketTransportTest, PingsAtTheLoginAndThenOnlyAQuietServer) {
    Connect({.HeartbeatInterval = 1s, .HeartbeatTaskDelay = 20ms});
    Pass(50ms);
    EXPECT_EQ(Server.WebSocketPings(), 0);

    Transport->SetLoggedIn(true);
    Transport->SetLoggedIn(true);
    ASSERT_TRUE(PumpUntil([] { return Analytics::GetInstance().PingTime.load() > 0ms; }));
    for (int i = 0; i < 30; ++i) {
        Server.Push("news");
        Pass(50ms);
    }
    EXPECT_EQ(Server.WebSocketPings(), 1);
    EXPECT_TRUE(PumpUntil([&] { return Server.WebSocketPings() == 2; }));
}

TEST_F(WebSocketTransportTest, ProbesAServerThatLeavesARequestUnansweredAndGivesUpWithoutAPong) {
    Connect({.CheckConnectionTimeout = 500ms});
    Transport->SetHeartbeatEnabled(false);
    Transport->SetLoggedIn(true);
    Send("echo");
    Pass(700ms);
    EXPECT_EQ(Server.WebSocketPings(), 0);

    Server.Ignore("slow");
    Send("slow");
    ASSERT_TRUE(PumpUntil([] { return Sandbox::Logged("CheckConnectionTask - pong received") == 1; }));
    EXPECT_FALSE(Transport->BadConnection());
    EXPECT_EQ(Closings, 0);

    Server.SetMode(Wire::WebSocket, TestServer::Mode::Stall);
    Send("echo");
    ASSERT_TRUE(PumpUntil([&] { return Closings == 1; }));
    EXPECT_TRUE(Transport->BadConnection());
}

TEST_F(WebSocketTransportTest, TheWrapperThatCannotPingWorksButTakesSilenceForTheEnd) {
    Config.WebSocketImplementation = DravoConfig::WebSocketImplementations::ClientWebSocket;
    Connect({.CheckConnectionTimeout = 50ms});
    for (int i = 0; i < 3; ++i) Send("echo");
    ASSERT_TRUE(PumpUntil([&] { return Messages == 3; }));

    Transport->SetLoggedIn(true);
    EXPECT_FALSE(Transport->HeartbeatEnabled());
    Server.Ignore("slow");
    Send("slow");
    ASSERT_TRUE(PumpUntil([&] { return Closings == 1; }));
    EXPECT_EQ(Server.WebSocketPings(), 0);

    Connect({});
    Server.DropConnections();
    EXPECT_TRUE(PumpUntil([&] { return Closings == 2; }));
}

}  // namespace
}  // namespace Velmor::Dravo
