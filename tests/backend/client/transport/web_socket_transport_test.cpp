/*
 * Runs a WebSocketTransport against a local TestServer and checks its send pacing, its heartbeat
 * and how it decides that a connection is dead. The fixture's handlers count closings and
 * messages, and the server counts pings. Two kinds of time matter: PumpUntil waits for network
 * work to finish, while StepFor and StepUntil also move the clock that the transport's timers run
 * on.
 */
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
    void Connect() {
        Config.ServerWebSocketUrls = {Server.WebSocketUrl()};
        // Replaces an earlier transport but keeps the counters, so after a second Connect the
        // closings go on from the old count.
        Transport.emplace(Config);
        Transport->ConnectionClosedHandler = [this] { ++Closings; };
        Transport->MessageReceivedHandler = [this](const DravoObject&, Stopwatch::TimePoint) { ++Messages; };
        Transport->Connect();
        // A failed ASSERT leaves only this method, not the test that called it.
        ASSERT_TRUE(PumpUntil([&] { return Transport->Connected(); }));
    }

    void Send(const char* type) { Transport->SendMessage({{"t", type}, {"id", 1}}); }

    /// The transport's timers run on the clock, which this moves a frame at a time meanwhile.
    [[nodiscard]] static bool StepUntil(const std::function<bool()>& done) {
        return PumpUntil([&] {
            StepFrames();
            return done();
        });
    }

    TestServer Server;
    DravoConfig Config;
    int Closings = 0;
    int Messages = 0;
    std::optional<WebSocketTransport> Transport;
};

TEST_F(WebSocketTransportTest, SendsOneMessageAPass) {
    Connect();
    const auto start = Stopwatch::Now();
    for (int i = 0; i < 5; ++i) Send("echo");
    ASSERT_TRUE(PumpUntil([&] { return Messages == 5; }));
    // Five messages have four gaps between them, at 100 ms each.
    EXPECT_GE(Stopwatch::Now() - start, 400ms);
}

TEST_F(WebSocketTransportTest, PingsAtTheLoginAndThenOnlyAQuietServer) {
    Connect();
    StepFor(2 * WebSocketTransport::HEARTBEAT_INTERVAL);
    EXPECT_EQ(Server.WebSocketPings(), 0);

    Transport->SetLoggedIn(true);
    // Setting the same state again must not bring a second login ping; the count of 1 below
    // confirms it.
    Transport->SetLoggedIn(true);
    ASSERT_TRUE(PumpUntil([] { return Analytics::GetInstance().PingTime.load() > 0ms; }));
    for (int i = 1; i <= 6; ++i) {
        Server.Push("news");
        ASSERT_TRUE(PumpUntil([&] { return Messages == i; }));
        // Each step stops one task delay short of the interval. Six of them bring no ping only
        // because each message starts the wait afresh.
        StepFor(WebSocketTransport::HEARTBEAT_INTERVAL - WebSocketTransport::HEARTBEAT_TASK_DELAY);
    }
    EXPECT_EQ(Server.WebSocketPings(), 1);
    EXPECT_TRUE(StepUntil([&] { return Server.WebSocketPings() == 2; }));
}

TEST_F(WebSocketTransportTest, EveryFrameThatCanBeReadPutsTheHeartbeatOffThoughItHoldsNoMap) {
    Connect();
    Transport->SetLoggedIn(true);
    ASSERT_TRUE(PumpUntil([&] { return Server.WebSocketPings() == 1; }));

    // With half the interval already gone, a heartbeat that the list did not restart would fall
    // due during the longer step below.
    StepFor(WebSocketTransport::HEARTBEAT_INTERVAL / 2);
    Server.SendRaw({0x91, 0x01});
    // A damaged frame, which proves nothing, tells when the list before it has been read.
    Server.SendRaw({0xAA, 0xBB, 0xFF, 0xFF});
    ASSERT_TRUE(PumpUntil([] { return Sandbox::Logged("Dropped a damaged message") == 1; }));
    const Duration heard = Clock::RealTime();

    StepFor(WebSocketTransport::HEARTBEAT_INTERVAL - WebSocketTransport::HEARTBEAT_TASK_DELAY);
    EXPECT_EQ(Server.WebSocketPings(), 1);
    EXPECT_TRUE(StepUntil([&] { return Server.WebSocketPings() == 2; }));
    EXPECT_GE(Clock::RealTime() - heard, WebSocketTransport::HEARTBEAT_INTERVAL);
    EXPECT_EQ(Messages, 0);
}

TEST_F(WebSocketTransportTest, ProbesAServerThatLeavesARequestUnansweredAndGivesUpWithoutAPong) {
    Connect();
    // With the heartbeat off, pings can come only from the check on unanswered requests.
    Transport->SetHeartbeatEnabled(false);
    Transport->SetLoggedIn(true);
    Send("echo");
    ASSERT_TRUE(PumpUntil([&] { return Messages == 1; }));
    StepFor(2 * WebSocketTransport::CHECK_CONNECTION_TIMEOUT);
    EXPECT_EQ(Server.WebSocketPings(), 0);

    Server.Ignore("slow");
    Send("slow");
    ASSERT_TRUE(StepUntil([] { return Sandbox::Logged("CheckConnectionTask - pong received") == 1; }));
    EXPECT_FALSE(Transport->BadConnection());
    EXPECT_EQ(Closings, 0);

    // A stalled server sends no pong, so the same probe that kept the connection above now closes
    // it.
    Server.SetMode(Wire::WebSocket, TestServer::Mode::Stall);
    Send("echo");
    ASSERT_TRUE(StepUntil([&] { return Closings == 1; }));
    EXPECT_TRUE(Transport->BadConnection());
}

TEST_F(WebSocketTransportTest, TheWrapperThatCannotPingWorksButTakesSilenceForTheEnd) {
    Config.WebSocketImplementation = DravoConfig::WebSocketImplementations::ClientWebSocket;
    Connect();
    for (int i = 0; i < 3; ++i) Send("echo");
    ASSERT_TRUE(PumpUntil([&] { return Messages == 3; }));

    Transport->SetLoggedIn(true);
    // Logging in leaves the heartbeat off for this wrapper, so an unanswered request closes the
    // connection without a probe.
    EXPECT_FALSE(Transport->HeartbeatEnabled());
    Server.Ignore("slow");
    Send("slow");
    ASSERT_TRUE(StepUntil([&] { return Closings == 1; }));
    EXPECT_EQ(Server.WebSocketPings(), 0);

    Connect();
    Server.DropConnections();
    EXPECT_TRUE(PumpUntil([&] { return Closings == 2; }));
}

}  // namespace
}  // namespace Velmor::Dravo
