#include "backend/client/connection_fixture.h"

namespace Velmor::Dravo {
namespace {

using DravoCommunicatorTest = ConnectionFixture;

TEST_F(DravoCommunicatorTest, RestoresWithGrowingDelaysThenGivesUpAndEndsItsRequests) {
    Server.SetMode(Wire::WebSocket, TestServer::Mode::Refuse);
    Start();
    UnauthorizedRequest::Create(Communicator.get(), "waiting")->Request([](auto&, auto&) { ADD_FAILURE(); });

    for (std::size_t attempt = 1; attempt <= 3; ++attempt) {
        WaitUntil([&] { return Failures.size() == attempt; });
        Clock::Advance(attempt * 500ms - 1ms);
        EXPECT_FALSE(Communicator->Client()->Connecting());
        Clock::Advance(500ms);
        EXPECT_TRUE(Communicator->Client()->Connecting());
    }
    WaitUntil([&] { return Failures.size() == 4; });
    StepFor(15s);

    EXPECT_THAT(Failures, ElementsAre(true, true, true, false));
    EXPECT_THAT(Communicator->Requests(), IsEmpty());
    EXPECT_FALSE(Communicator->Client()->Connecting());
    EXPECT_THAT(Tracker.EventsOf("Communicator Start Connection"), SizeIs(1));
    EXPECT_THAT(Tracker.EventsOf("Communicator Disconnected"), SizeIs(1));
}

TEST_F(DravoCommunicatorTest, MovesOnFromAServerThatNeverOpenedButNotFromOneThatDid) {
    TestServer down;
    down.SetMode(Wire::WebSocket, TestServer::Mode::Refuse);
    Config->ServerWebSocketUrls = {down.WebSocketUrl(), Server.WebSocketUrl()};
    Communicator->RestoreConnectionAttempts = 1;
    Communicator->Start();
    WaitUntil([&] { return !Failures.empty(); });
    StepFor(1s);
    WaitUntil([&] { return Communicator->Connected(); });
    Reconnect();

    EXPECT_THAT(Failures, ElementsAre(true, true));
    EXPECT_EQ(down.Attempts(Wire::WebSocket), 1);
    EXPECT_EQ(Tracker.EventsOf("Communicator Connected").at(1)["connection_url"], Server.WebSocketUrl());
}

TEST_F(DravoCommunicatorTest, WithoutAServerItFailsLaterAndNotInsideStart) {
    Communicator->Start();
    EXPECT_THAT(Failures, IsEmpty());
    WaitUntil([&] { return !Failures.empty(); });
}

TEST_F(DravoCommunicatorTest, AListenerCanCallOffTheRestore) {
    Connect();
    Communicator->ConnectionFailed.Add([&](bool) { Communicator->Disconnect(); });
    Server.DropConnections();
    WaitUntil([&] { return !Failures.empty(); });
    StepFor(15s);
    EXPECT_EQ(Sandbox::Logged("WebSocket Connect to"), 1);
}

TEST_F(DravoCommunicatorTest, AListenerThatThrowsDoesNotSilenceTheNext) {
    bool heard = false;
    Communicator->ConnectionSucceeded.Add([] { throw std::runtime_error("broken"); });
    Communicator->ConnectionSucceeded.Add([] { throw 7; });
    Communicator->ConnectionSucceeded.Add([&] { heard = true; });
    Connect();
    EXPECT_TRUE(heard);
    EXPECT_EQ(Sandbox::Logged("RaiseEvent - Error in the handler ConnectionSucceeded: broken"), 1);
    EXPECT_EQ(Sandbox::Logged("RaiseEvent - Error in the handler ConnectionSucceeded: a thrown int"), 1);
    EXPECT_THAT(Tracker.Errors, IsEmpty());
}

TEST_F(DravoCommunicatorTest, ReportsEveryCodeButOk) {
    Connect();
    Server.Push("fine");
    Server.Push("refused", {{"why", 1}}, "paramsWrong");
    Server.ForEachPeer([](ServerPeer& peer) { peer.Send({{"t", "bare"}}); });
    Settle();

    const auto events = Tracker.EventsOf("ErrorCode not ok");
    ASSERT_THAT(events, SizeIs(2));
    EXPECT_EQ(events[0]["data"], R"({"why":1})");
    EXPECT_EQ(events[1]["error_code"], "");
    EXPECT_TRUE(events[1]["data"].IsNull());
}

TEST_F(DravoCommunicatorTest, DisposeEndsEverythingWithOnlyPreDestroy) {
    Connect();
    int notices = 0;
    Communicator->PreDestroy.Add([&] { ++notices; });
    const std::weak_ptr request = DravoCommunicatorRequest::Create(Communicator.get(), &Auth, "waiting");
    request.lock()->Request([](auto&, auto&) { ADD_FAILURE(); });

    Communicator->Dispose();
    EXPECT_EQ(notices, 1);
    EXPECT_THAT(Failures, IsEmpty());
    EXPECT_TRUE(request.expired());
    EXPECT_EQ(Communicator->Client(), nullptr);
}

}  // namespace
}  // namespace Velmor::Dravo
