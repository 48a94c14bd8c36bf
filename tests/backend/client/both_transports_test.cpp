/*
 * Runs the same scenarios over WebSocket and over UDP, so that callers can rely on one behaviour
 * whichever wire is in use. Each test drives a communicator against the test server, then compares
 * what the server received with what the fixture recorded. Where the wires differ on purpose, the
 * expected value is chosen by OverUdp. The tests cover message contents, chunks, compression and
 * batches first, then lost connections, disconnecting and teardown.
 */
#include <filesystem>
#include <random>

#include "backend/client/connection_fixture.h"

namespace Velmor::Dravo {
namespace {

/// Text that compresses badly.
std::string Noise(std::size_t size) {
    // The fixed seed gives the same text for the same size, so a test may call this again to get
    // the expected value. The characters run from '!' to 'z'.
    std::mt19937 random(7);
    std::string text(size, ' ');
    for (char& character : text) character = static_cast<char>('!' + random() % 90);
    return text;
}

// A default-constructed iterator marks the end. Listing /proc/self/fd counts the descriptor opened
// for the listing too, which cancels out when two counts are compared.
auto CountEntries(const char* folder) {
    return std::distance(std::filesystem::directory_iterator(folder), {});
}

class BothTransports : public ConnectionFixture, public testing::WithParamInterface<Wire> {
protected:
    bool OverUdp() const { return GetParam() == Wire::Udp; }
};

INSTANTIATE_TEST_SUITE_P(, BothTransports, testing::Values(Wire::WebSocket, Wire::Udp),
                         [](const auto& info) { return info.param == Wire::Udp ? "Udp" : "WebSocket"; });

TEST_P(BothTransports, CarryRequestsRepliesAndPushesInOrder) {
    Connect(GetParam());
    Server.On("shop.buy", [](const ServerRequest& request, ServerPeer& peer) {
        // Pushed before the reply, so the messages must arrive in that order as well.
        peer.Push("shop.offer", {{"money", 300}});
        peer.Reply(request, "noMoney", {{"missing", 1.5}});
    });

    const int id = Send("shop.buy", MakeDravoObject({{"item", "ключ"}, {"counts", DravoList{1, -200, 70000}}}));
    WaitUntil([&] { return Messages.size() == 2; });

    const ServerRequest request = Server.Requests().at(0);
    // No login has taken place, so the client adds its key and the debug id to the caller's data.
    const Json data{
        {"item", "ключ"}, {"counts", {1, -200, 70000}}, {"ckey", "test-client-key"}, {"debugID", Config->DebugId}};
    EXPECT_EQ(request.Via, GetParam());
    EXPECT_EQ(request.Envelope, Json({{"t", "shop.buy"}, {"data", data}, {"id", id}}));
    // A push answers no request and so carries the id 0.
    EXPECT_EQ(Messages[0].Id, 0);
    EXPECT_EQ(Messages[0].Data->SafeGetValue("money", 0), 300);
    EXPECT_EQ(Messages[1].Id, id);
    EXPECT_EQ(Messages[1].ErrorCode, "noMoney");
    EXPECT_EQ(Messages[1].Data->SafeGetValue("missing", 0.0f), 1.5f);
    EXPECT_EQ(Tracker.EventsOf("Communicator Connected").at(0)["connection_type"], OverUdp() ? "udp" : "websocket");
}

TEST_P(BothTransports, CarryChunkedAndCompressedMessagesBothWays) {
    Connect(GetParam());
    // The sizes 13000 and 14000 lie on either side of the compression limit of 13312, with room
    // left for the envelope around the text. Noise stays long even when compressed, so the largest
    // size still needs chunks.
    for (const std::size_t size : {1000, 3000, 13000, 14000, 250000}) {
        const std::string text = Noise(size);
        const int id = Send("echo", MakeDravoObject({{"text", text}}));
        WaitUntil([&] { return !Messages.empty() && Messages.back().Id == id; });

        EXPECT_EQ(Server.Requests().back().Compressed, size > 13312) << size;
        // Compared inside EXPECT_TRUE so that a failure does not print up to 250000 characters.
        EXPECT_TRUE(Messages.back().Data->SafeGetString("text") == text) << size;
    }
}

TEST_P(BothTransports, CarryBatchesOfFive) {
    Connect(GetParam());
    Communicator->SetBatchMode(true);
    // The fifth request fills a batch and sends it; 6 and 7 stay behind. The second is long and
    // repetitive, to be compressed among short neighbours.
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(Send("echo", MakeDravoObject({{"text", std::string(i == 2 ? 20000 : 5, 'x')}})), i);
    WaitUntil([&] { return Messages.size() == 5; });
    EXPECT_THAT(Server.Requests(), SizeIs(5));

    // Leaving batch mode sends the two that are waiting, as a batch of 2.
    Communicator->SetBatchMode(false);
    WaitUntil([&] { return Messages.size() == 7; });
    for (int i = 1; const ServerRequest& request : Server.Requests()) {
        EXPECT_EQ(request.BatchSize, i <= 5 ? 5 : 2);
        EXPECT_EQ(request.Compressed, i == 2);
        // The increment comes last in the body, since the checks above use the same number.
        EXPECT_EQ(request.Id, i++);
    }
}

TEST_P(BothTransports, CarryABatchWhoseItemsAreTooLongForOne) {
    Connect(GetParam());
    // With compression on, the text of 14000 would go out compressed, and this test is about raw
    // length.
    Config->CompressionEnabled = false;
    Communicator->SetBatchMode(true);
    const std::vector<std::size_t> sizes{5, 2000, 5, 14000, 5};
    for (const std::size_t size : sizes) Send("echo", MakeDravoObject({{"text", Noise(size)}}));
    WaitUntil([&] { return Messages.size() == sizes.size(); });

    // Over UDP one that alone does not fit a batch goes as a request of its own, with its length.
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const ServerRequest request = Server.Requests().at(i);
        // Over WebSocket all five share a batch. Over UDP the long ones go alone, marked by a
        // batch size of 0, and split the rest: the sizes read 1, 0, 1, 0, 1.
        EXPECT_EQ(request.BatchSize, !OverUdp() ? 5 : sizes[i] > 1000 ? 0 : 1) << i;
        EXPECT_FALSE(request.Compressed);
        EXPECT_TRUE(Messages[i].Data->SafeGetString("text") == Noise(sizes[i])) << i;
    }
    // Each of the two is said twice: once as it ends the batch before it, and once as it leaves alone.
    EXPECT_EQ(Sandbox::Logged("KcpConnection - SendBatchReliable: batch size is larger than MTU"), OverUdp() ? 4 : 0);
}

TEST_P(BothTransports, DropGarbageAndCarryOn) {
    Connect(GetParam());
    const std::vector<Bytes> overWebSocket{
        {}, {0x80}, {0x82, 0xA1, 't'}, {0xAA, 0xBB, 0xFF, 0xFF}, {0xAA, 0xBC, 1, 0, 0, 0x80}, {0x91, 1}};
    const std::vector<Bytes> overUdp{{5},
                                     {5, 1, 0},
                                     {5, 0xFF, 0xFF, 0xFF, 0xFF, 0x80},
                                     {5, 2, 0, 0, 0, 0x80},
                                     {7, 1, 0, 0, 0, 0xFF},
                                     {4, 1, 0, 0, 0, 0x80}};
    for (const Bytes& garbage : OverUdp() ? overUdp : overWebSocket) Server.SendRaw(garbage);

    // The round trip shows that the garbage has been handled and that the connection outlived it.
    // Settle removes its own reply, so Messages must be empty afterwards.
    Settle();
    EXPECT_THAT(Messages, IsEmpty());
    EXPECT_THAT(Failures, IsEmpty());
    EXPECT_GT(Sandbox::Logged("Dropped a damaged message"), 0);
}

TEST_P(BothTransports, RestoreALostConnectionAndSendTheOpenRequestAgain) {
    Connect(GetParam());
    Server.Ignore("slow");
    int replies = 0;
    UnauthorizedRequest::Create(Communicator.get(), "slow")->Request([&](auto&, auto&) { ++replies; });
    WaitUntil([&] { return Server.Requests("slow").size() == 1; });

    // Set before the connection drops, so that the repeated request finds an answer.
    Server.Answer("slow", "ok");
    Reconnect();
    WaitUntil([&] { return replies == 1; });
    // One failure was raised, with the promise to restore. The request itself never saw the loss.
    EXPECT_THAT(Failures, ElementsAre(true));
    EXPECT_EQ(Server.Attempts(GetParam()), 2);
    EXPECT_EQ(Server.Requests("slow").at(1).Via, GetParam());
}

TEST_P(BothTransports, DisconnectTakesLeaveAndRestoresNothing) {
    Connect(GetParam());
    Communicator->Disconnect();

    // Over UDP the failure is raised twice, over WebSocket once, and in neither case with a
    // promise to restore.
    EXPECT_EQ(Failures, std::vector<bool>(OverUdp() ? 2 : 1, false));
    EXPECT_THAT(Tracker.EventsOf("Communicator Disconnected UDP"), SizeIs(OverUdp() ? 1 : 0));
    // Steps the clock far enough for a restore to show itself, had one been scheduled.
    StepFor(15s);
    EXPECT_FALSE(Communicator->Client()->Connecting());
    WaitUntil([&] { return Server.OpenConnections() == 0; });
}

TEST_P(BothTransports, DisconnectDuringAnAttemptEndsItWithoutAFallback) {
    Server.SetMode(GetParam(), TestServer::Mode::Stall);
    // Start rather than Connect, which would wait for a connection that the stalled server never
    // completes.
    Start(GetParam());
    WaitUntil([&] { return Server.OpenConnections() == 1; });

    Communicator->Disconnect();
    EXPECT_THAT(Failures, ElementsAre(false));
    EXPECT_FALSE(Communicator->Client()->Connecting());
    WaitUntil([&] { return Server.OpenConnections() == 0; });
    // Over UDP no WebSocket may be tried. Over WebSocket the single attempt is the one that was
    // interrupted.
    EXPECT_EQ(Server.Attempts(Wire::WebSocket), OverUdp() ? 0 : 1);
}

TEST_P(BothTransports, AListenerMayDisposeAndDropTheCommunicator) {
    Connect(GetParam());
    // Added after the fixture's own listener, which has therefore recorded the message already.
    // The exchange empties the member first, so the communicator may lose its last owner while it
    // is still raising the event.
    Communicator->MessageReceived.Add(
        [&](auto&, auto&, auto&, int) { std::exchange(Communicator, nullptr)->Dispose(); });
    Server.Push("first", {}, "notOk");
    Server.Push("second");

    WaitUntil([&] { return Server.OpenConnections() == 0; });
    // Gives the second push time to arrive; it must not be delivered after the disposal.
    StepFrames(3);
    EXPECT_THAT(Messages, SizeIs(1));
    EXPECT_THAT(Failures, IsEmpty());
}

TEST_P(BothTransports, QuittingAtAnyMomentLeavesNoThreadOrSocket) {
    Connect(GetParam());
    Communicator.reset();
    WaitUntil([&] { return Server.OpenConnections() == 0; });
    // Counted after one full connection has come and gone, so that whatever the process keeps
    // after first use belongs to the baseline.
    const auto threads = CountEntries("/proc/self/task");
    const auto descriptors = CountEntries("/proc/self/fd");

    // The moment grows with the square of the round, from 0 to about 228ms in round 39, which
    // places more of the quits early in the connection. All rounds together take about three
    // seconds.
    for (int round = 0; round < 40; ++round) {
        Communicator = std::make_shared<DravoCommunicator>(Config);
        Communicator->Start();
        UnauthorizedRequest::Create(Communicator.get(), "echo")->Request([](auto&, auto&) {});
        // Every other round nothing is pumped, so that a worker is caught waiting for the main thread.
        const Duration moment = 150us * round * round;
        round % 2 ? std::this_thread::sleep_for(moment) : void(PumpUntil([] { return false; }, moment));
        // Every third round skips Dispose, so the destructor alone has to clean up.
        if (round % 3) Communicator->Dispose();
        Communicator.reset();
    }
    // Polled, because threads and sockets may take a moment to go. Fewer than before is fine, more
    // is a leak.
    WaitUntil(
        [&] { return CountEntries("/proc/self/task") <= threads && CountEntries("/proc/self/fd") <= descriptors; });
}

}  // namespace
}  // namespace Velmor::Dravo
