#include "backend/client/connection_fixture.h"

namespace Velmor::Dravo {
namespace {

class Requests : public ConnectionFixture {
protected:
    Requests() { Communicator->MergeableRequestTypes = {"attr.get"}; }

    void ConnectAndLogIn() {
        Connect();
        LogIn();
    }

    RequestPtr Create(const std::string& type, DravoObject data = {}) {
        return DravoCommunicatorRequest::Create(Communicator.get(), &Auth, type, MakeDravoObject(std::move(data)));
    }

    void Ask(const std::string& type, DravoObject data = {}) { Create(type, std::move(data))->Request(Record); }

    void WaitForCodes(std::size_t count) {
        WaitUntil([&] { return Codes.size() >= count; });
    }

    std::vector<std::string> Codes;
    AbstractCommunicatorRequest::ResponseHandler Record = [this](const std::string& code, auto&) {
        Codes.push_back(code);
    };
};

TEST_F(Requests, WaitForTheConnectionOrTheLogin) {
    Ask("needs.login");
    UnauthorizedRequest::Create(Communicator.get(), "needs.connection")->Request(Record);
    Connect();
    Settle();
    EXPECT_THAT(Codes, SizeIs(1));
    EXPECT_THAT(Server.Requests("needs.login"), IsEmpty());

    LogIn();
    WaitForCodes(2);
    EXPECT_THAT(Communicator->Requests(), IsEmpty());
    EXPECT_TRUE(Auth.LoginSucceeded.Empty());
}

TEST_F(Requests, FailAtOnceWhenTheyCanNeverGo) {
    UnauthorizedRequest::Create(nullptr, "no.communicator")->Request(Record);
    Ask("");
    Communicator->AllowRequestsToWaitForLogin = false;
    Ask("needs.login");
    EXPECT_THAT(Codes, ElementsAre("notReady", "invalidData", "notReady"));
    EXPECT_THAT(Communicator->Requests(), IsEmpty());
}

TEST_F(Requests, GoOnceAndOutliveACallbackThatThrows) {
    ConnectAndLogIn();
    const RequestPtr request = Create("", {{"t", "from.data"}});
    request->Request([](auto&, auto&) { throw std::runtime_error("broken"); });
    request->Request(Record);
    Settle();
    EXPECT_THAT(Server.Requests("from.data"), SizeIs(1));
    EXPECT_THAT(Codes, IsEmpty());
    EXPECT_EQ(Sandbox::Logged("from.data Callback invokation error: broken"), 1);
}

TEST_F(Requests, MergeOnlyWhenEqualAndOfAMergeableKind) {
    Communicator->MergeableRequestTypes.emplace_back("vars.get", MakeDravoObject({{"scope", "public"}}));
    ConnectAndLogIn();
    for (int twice = 0; twice < 2; ++twice) {
        Ask("attr.get", {{"key", "money"}});
        Ask("attr.get", {{"key", "fame"}});
        Create("attr.get", {{"key", "unheard"}})->Request();
        Ask("attr.inc");
        Ask("vars.get", {{"scope", "public"}});
        Ask("vars.get", {{"scope", "private"}});
    }
    Settle();
    EXPECT_THAT(Codes, SizeIs(10));
    EXPECT_THAT(Server.Requests("attr.get"), SizeIs(3));
    EXPECT_THAT(Server.Requests("attr.inc"), SizeIs(2));
    EXPECT_THAT(Server.Requests("vars.get"), SizeIs(3));
    EXPECT_THAT(Communicator->Requests(), IsEmpty());
}

TEST_F(Requests, DoNotMergeWithOneWhoseReplyIsBeingDelivered) {
    ConnectAndLogIn();
    Create("attr.get")->Request([&](auto&, auto&) { Ask("attr.get"); });
    Ask("attr.get");
    WaitForCodes(2);
    EXPECT_THAT(Server.Requests("attr.get"), SizeIs(2));
}

TEST_F(Requests, DoNotMergeWithOneThatWaitsToBeSentAgain) {
    ConnectAndLogIn();
    Server.Answer("attr.get", "serviceOffline");
    Ask("attr.get");
    Settle();
    Server.Answer("attr.get", "ok");
    Ask("attr.get");
    WaitForCodes(1);
    StepFor(1100ms);
    WaitForCodes(2);

    // The same after a lost connection, in the moment between the login and the word of it.
    Server.Ignore("attr.get");
    Ask("attr.get");
    Settle();
    Reconnect();
    Server.Answer("attr.get", "ok");
    Send("user.login", Credentials());
    Settle();
    Ask("attr.get");
    WaitForCodes(3);
    Auth.LoginSucceeded.Raise();
    WaitForCodes(4);
}

TEST_F(Requests, TryThreeMoreTimesWhileTheServiceIsOffline) {
    ConnectAndLogIn();
    Server.Answer("action.run", "serviceOffline");
    Ask("action.run");
    for (std::size_t tries = 1; tries <= 3; ++tries) {
        Settle();
        Clock::Advance(999ms);
        Settle();
        EXPECT_THAT(Server.Requests("action.run"), SizeIs(tries));
        EXPECT_THAT(Codes, IsEmpty());
        Clock::Advance(1ms);
    }
    Settle();
    EXPECT_THAT(Codes, ElementsAre("serviceOffline"));
}

TEST_F(Requests, GoOnlyOnceWhenARetryMeetsAReconnection) {
    ConnectAndLogIn();
    Server.Answer("action.run", "serviceOffline");
    Ask("action.run");
    Settle();
    Server.Ignore("action.run");
    Server.DropConnections();
    WaitUntil([&] { return !Communicator->Connected(); });
    ConnectAndLogIn();
    StepFor(2s);
    Settle();
    EXPECT_THAT(Server.Requests("action.run"), SizeIs(2));
}

TEST_F(Requests, TakeAPushOfTheirTypeButNoOtherReply) {
    ConnectAndLogIn();
    Server.On("slow", [](const ServerRequest& request, ServerPeer& peer) {
        peer.Reply({"slow", request.Id + 100}, "otherId");
        peer.Reply({"fast", request.Id}, "otherType");
        peer.Push("slow", {}, "pushed");
    });
    Ask("slow");
    Settle();
    EXPECT_THAT(Codes, ElementsAre("pushed"));
}

TEST_F(Requests, OfARoomWaitForItAndEndWithIt) {
    ConnectAndLogIn();
    Server.Answer("room.join", "alreadyInRoom");
    Ask("room.move");
    Settle();
    EXPECT_THAT(Server.Requests("room.move"), IsEmpty());
    EXPECT_EQ(Communicator->RoomJoined(), std::nullopt);

    Ask("room.join");
    WaitForCodes(2);
    EXPECT_EQ(Communicator->RoomJoined(), true);
    Ask("room.leave");
    Server.Ignore("room.move");
    Ask("room.move");
    Settle();
    EXPECT_THAT(Communicator->Requests(), SizeIs(1));

    Server.Push("room.dead");
    Settle();
    Ask("room.leave");
    EXPECT_THAT(Communicator->Requests(), IsEmpty());
    EXPECT_THAT(Codes, ElementsAre("alreadyInRoom", "ok", "notReady"));
}

TEST_F(Requests, ARefusedJoinIsHeardByItsOwnCallerAndEndsTheOtherRoomRequests) {
    ConnectAndLogIn();
    Server.Ignore("room.join");
    Ask("room.join", {{"room", 1}});
    Ask("room.join", {{"room", 2}});
    Ask("room.move");
    WaitUntil([&] { return Server.Requests("room.join").size() == 2; });

    const ServerRequest first = Server.Requests("room.join").at(0);
    Server.ForEachPeer([&](ServerPeer& peer) { peer.Reply(first, "roomFull"); });
    WaitForCodes(1);
    Settle();
    EXPECT_THAT(Codes, ElementsAre("roomFull"));
    EXPECT_THAT(Communicator->Requests(), IsEmpty());
    EXPECT_EQ(Communicator->RoomJoined(), false);
}

}  // namespace
}  // namespace Velmor::Dravo
