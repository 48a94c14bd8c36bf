/*
 * Checks what the client adds to requests, what it logs, when it notices a login, how it watches
 * for replies and how it falls back from UDP to WebSocket. Most tests use the fixture's default
 * WebSocket connection; the last three set up UDP servers that stay silent, cannot be reached or
 * refuse. Request ids count up from 1 on a fresh client, and the fixture's Settle uses one up as
 * well. The clock moves when a test steps it, so reports that depend on time appear at chosen
 * moments.
 */
#include "backend/client/connection_fixture.h"
#include "base/text.h"

namespace Velmor::Dravo {
namespace {

using DravoClientTest = ConnectionFixture;

TEST_F(DravoClientTest, AddsItsKeysToACopyOfTheData) {
    Start();
    // Before the connection stands a request is turned down with 0 and uses up no id, so the next
    // one gets 1.
    EXPECT_EQ(Send("too.early"), 0);
    WaitUntil([&] { return Communicator->Connected(); });
    const DravoObjectPtr data = MakeDravoObject({{"a", 1}});
    EXPECT_EQ(Send("first"), 1);
    LogIn();
    Send("second", data);
    // After the login the client key is no longer added. Without a debug id there is nothing left
    // to add, so a request without data goes out with no data field at all. Its id is 4, after
    // first, the login and second.
    Config->DebugId.clear();
    Send("third");
    Settle();

    // The caller's object still holds its single key: the additions went into a copy.
    EXPECT_EQ(data->Size(), 1u);
    // The comparison stops before the value of the debug id.
    EXPECT_THAT(Server.Requests("first").at(0).Envelope.dump(),
                testing::StartsWith(R"({"t":"first","id":1,"data":{"ckey":"test-client-key","debugID":")"));
    EXPECT_THAT(Server.Requests("second").at(0).Data.dump(), testing::StartsWith(R"({"a":1,"debugID":")"));
    EXPECT_EQ(Server.Requests("third").at(0).Envelope.dump(), R"({"t":"third","id":4})");
}

TEST_F(DravoClientTest, KeepsSecretsOutOfTheLog) {
    Connect();
    Server.Answer("auth.restore", "ok", {{"uid", "visible"}, {"password", "s3cret"}});
    const DravoObjectPtr data =
        MakeDravoObject({{"token", "s3cret"}, {"auth", "s3cret"}, {"authInt", "s3cret"}, {"login", "visible"}});
    Send("auth.restore", data);
    // Sends the same data through the batch path too, which must hide the same fields.
    Communicator->SetBatchMode(true);
    Send("auth.restore", data);
    Send("auth.restore", data);
    Communicator->SetBatchMode(false);
    Settle();

    // Three requests show their login and three replies their uid. This also proves that messages
    // were logged, without which the zero below would mean nothing.
    EXPECT_EQ(Sandbox::Logged("visible"), 6);
    EXPECT_EQ(Sandbox::Logged("s3cret") + Sandbox::Logged("test-client-key"), 0);
}

TEST_F(DravoClientTest, NoticesTheLoginOncePerConnection) {
    Connect();
    std::vector<std::string> events;
    Communicator->Client()->LoginSucceeded.Add([&] { events.push_back(Format("in after {0}", Messages.size())); });
    Communicator->Client()->LoginFailed.Add([&](const std::string& code) { events.push_back(code); });
    // A server answers each login in its own way.
    Server.On("user.login", [answers = std::make_shared<int>()](const ServerRequest& request, ServerPeer& peer) {
        // The counter is shared through a pointer, since the lambda's own captures are const. A
        // fifth login would run past the array and throw.
        const std::string code = std::array{"userOnline", "alreadyLoggedIn", "ok", "userOnline"}.at((*answers)++);
        peer.Reply(request, code, {{"connectionID", code}});
    });
    for (int i = 0; i < 4; ++i) Send("user.login", Credentials());
    WaitUntil([&] { return Messages.size() == 4; });

    // The first reply fails the login. The second counts as a login and is noticed before it is
    // recorded itself, hence one message so far. The third and fourth change nothing, as the
    // connection is already logged in.
    EXPECT_THAT(events, ElementsAre("userOnline", "in after 1"));
    EXPECT_EQ(Communicator->ConnectionId(), "alreadyLoggedIn");
    // The login belongs to the connection, so a new one starts without it and without a connection
    // id.
    Reconnect();
    EXPECT_FALSE(Communicator->LoggedIn());
    EXPECT_EQ(Communicator->ConnectionId(), "");
}

TEST_F(DravoClientTest, AnAcceptedRegistrationLogsInAsALoginDoes) {
    Connect();
    std::vector<std::string> events;
    Communicator->Client()->LoginSucceeded.Add([&] { events.push_back(Format("in after {0}", Messages.size())); });
    Communicator->Client()->LoginFailed.Add([&](const std::string& code) { events.push_back(code); });
    Server.Answer("auth.registerAndLogin", "paramsWrong");
    Send("auth.registerAndLogin");
    Settle();
    EXPECT_FALSE(Communicator->LoggedIn());
    EXPECT_THAT(events, IsEmpty()) << "a refused registration is no failed login";

    // Unlike a login's, the reply names no connection.
    Server.Answer("auth.registerAndLogin", "ok",
                  {{"id", 7},
                   {"uid", "login-7"},
                   {"password", "password-7"},
                   {"registrationDone", true},
                   {"authsBinded", Json::array()}});
    Send("auth.registerAndLogin");
    WaitUntil([&] { return Communicator->LoggedIn(); });
    Send("after");
    Settle();
    // The refused reply was recorded and Settle removed its own, so one message stands when the
    // second registration succeeds.
    EXPECT_THAT(events, ElementsAre("in after 1"));
    EXPECT_EQ(Communicator->ConnectionId(), "");
    // Registration has the same effect on requests as a login: the client key is left out from
    // then on.
    EXPECT_FALSE(Server.Requests("after").at(0).Data.contains("ckey"));
    EXPECT_TRUE(PumpUntil([&] { return Server.WebSocketPings() == 1; })) << "the heartbeat starts with the login";
}

TEST_F(DravoClientTest, ReportsLateAndMismatchedRepliesOnce) {
    Connect();
    Server.Ignore("lost");
    Server.Ignore("user.login");
    // Answers with the right id but another type. That is reported as a wrong type and not also as
    // a missing reply.
    Server.On("odd", [](const ServerRequest& request, ServerPeer& peer) { peer.Reply({"other", request.Id}); });
    Communicator->SetBatchMode(true);
    const int lostId = Send("lost");  // A batch of one goes out, and is watched, as a single request.
    Communicator->SetBatchMode(false);
    Send("user.login");
    Send("odd");
    Settle();

    // At 2.9 seconds it is too early for a report. By 7.9 seconds there is exactly one, for the
    // lost request; the unanswered login is not reported.
    StepFor(2900ms);
    EXPECT_THAT(Tracker.EventsOf("Response not found"), IsEmpty());
    StepFor(5s);
    ASSERT_THAT(Tracker.EventsOf("Response not found"), SizeIs(1));
    EXPECT_EQ(Tracker.EventsOf("Response not found")[0]["request_id"], lostId);
    ASSERT_THAT(Tracker.EventsOf("Wrong response type"), SizeIs(1));
    EXPECT_EQ(Tracker.EventsOf("Wrong response type")[0]["response_type"], "other");
}

TEST_F(DravoClientTest, ResponseMonitoringSaysSoWhenItIsStoppedByItsOwnReport) {
    Connect();
    Server.Ignore("lost");
    Send("lost");
    Settle();
    // Disconnects from inside the report, while the monitoring that made it is still running. It
    // must still end in order and log its finish once.
    Tracker.Heard = [&](const DravoObject& event) {
        if (event.SafeGetString("event_type") == "Response not found") Communicator->Disconnect();
    };
    StepFor(5s);
    EXPECT_THAT(Tracker.EventsOf("Response not found"), SizeIs(1));
    EXPECT_EQ(Sandbox::Logged("[DravoClient] ResponseMonitoring - finish"), 1);
}

TEST_F(DravoClientTest, ReportsAListenerThatThrows) {
    Connect();
    Communicator->Client()->MessageReceived.Add([](auto&, auto&, auto&, int) { throw std::runtime_error("broken"); });
    // That this returns at all shows that the fixture still received the reply although another
    // listener threw.
    Settle();
    ASSERT_THAT(Tracker.Errors, SizeIs(1));
    EXPECT_EQ(Tracker.Errors[0].first, "MessageReceived invocation error");
    EXPECT_EQ(Tracker.Errors[0].second["messageType"], "test.settle");
}

TEST_F(DravoClientTest, FallsBackToWebSocketWhenUdpIsSilentAndTriesTheNextUdpServerAfterwards) {
    TestServer second;
    Server.SetMode(Wire::Udp, TestServer::Mode::Stall);
    Start(Wire::Udp);
    // The port is whatever follows the last colon of the second server's address. The entry is
    // added after the start, so the first attempt goes to the silent server.
    Config->ServerUdpUrls.push_back(
        {"127.0.0.1", static_cast<std::uint16_t>(std::stoi(Split(second.UdpUrl(), ':').back()))});
    WaitUntil([&] { return Communicator->Connected(); });

    EXPECT_TRUE(Communicator->Client()->WebSocketConnected());
    // Falling back is no failure to the listener, although the lost UDP attempt is tracked.
    EXPECT_THAT(Failures, IsEmpty());
    EXPECT_THAT(Tracker.EventsOf("Communicator Disconnected UDP"), SizeIs(1));
    // The next connection tries UDP again, with the second server in the list, instead of staying
    // with WebSocket.
    Reconnect();
    EXPECT_TRUE(Communicator->Client()->UdpClientConnected());
    EXPECT_EQ(second.Attempts(Wire::Udp), 1);
}

TEST_F(DravoClientTest, FallsBackToWebSocketWhenNoUdpSocketCanBeMade) {
    // Done by hand instead of through Start, because the UDP address has to be replaced before the
    // communicator starts.
    Config->InitializeFromJSON(Server.Settings().dump());
    Config->ServerUdpUrls = {{"127.255.255.255", 1}};  // The system refuses to connect to a broadcast address.
    Communicator->Start();
    WaitUntil([&] { return Communicator->Connected(); });

    EXPECT_THAT(Failures, IsEmpty());
    EXPECT_THAT(Tracker.EventsOf("Communicator Disconnected UDP"), SizeIs(1));
    EXPECT_EQ(Sandbox::Logged("KcpState.Connected"), 0);
}

TEST_F(DravoClientTest, StartingAgainDuringTheFallbackMakesNoSecondConnection) {
    Server.SetMode(Wire::Udp, TestServer::Mode::Refuse);
    // Holds the client in the middle of the fallback, so that the second start falls into it.
    Server.SetMode(Wire::WebSocket, TestServer::Mode::Stall);
    Start(Wire::Udp);
    WaitUntil([&] { return Server.Attempts(Wire::WebSocket) == 1; });
    Communicator->Start();

    WaitUntil([&] { return !Failures.empty(); });
    // One timeout and one UDP attempt show that the second start joined the attempt under way and
    // opened nothing of its own.
    EXPECT_EQ(Sandbox::Logged("WaitForConnection - Connection timed out"), 1);
    EXPECT_EQ(Server.Attempts(Wire::Udp), 1);
}

}  // namespace
}  // namespace Velmor::Dravo
