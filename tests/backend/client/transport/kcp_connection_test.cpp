/*
 * Drives a KcpConnection through handshake, sending, receiving, pings and endings, with a bare Kcp
 * engine as its server. Link joins the two through a fake socket: Tick advances the clock, lets
 * the connection work and feeds its outgoing datagrams to the engine, whose output lands in the
 * socket's Inbox for a later tick. KcpConnectionTest authenticates before each test body, while
 * the plain tests choose their own starting state. The last test repeats the timeout over real
 * loopback sockets.
 */
#include "backend/client/transport/kcp_connection.h"

#include <gmock/gmock.h>
#include <netinet/in.h>

#include "support/backend/fake_datagram_socket.h"
#include "support/backend/loopback.h"
#include "support/sandbox.h"

namespace Velmor::Dravo {
namespace {

using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;

Bytes Padded(Bytes start, std::size_t size, std::uint8_t fill = 0) {
    start.resize(start.size() + size, fill);
    return start;
}

/// A connection on a stepped clock, with a bare engine for its server.
struct Link {
    // Socket is bound before the pointer moves into Connection, which relies on Socket being
    // declared first. The clock starts 2000 ms below the 32-bit maximum and wraps to 0 at Elapsed
    // = 2001, so longer runs also cross the wrap.
    explicit Link(std::unique_ptr<FakeDatagramSocket> socket = std::make_unique<FakeDatagramSocket>())
        : Socket(*socket), Connection(std::move(socket), [this] { return UINT32_MAX - 2000 + Elapsed; }) {
        Connection.OnDisconnected = [this] { ++Endings; };
        Connection.OnData = [this](ByteSpan data, KcpChannel, bool compressed) {
            Received.emplace_back(ToBytes(data), compressed);
        };
        Connection.Connect("server", 1, 3000, 5000);
    }

    /// The server hears what has been sent, but says nothing unless flushed.
    void Tick(std::uint32_t step = 100) {
        Elapsed += step;
        Connection.Tick();
        // The first byte names the channel and is no part of the engine's segments, so it is cut
        // off here; Server's output callback puts a 1 in front for the way back.
        for (const Bytes& datagram : std::exchange(Socket.Outbox, {})) Server.Input(ByteSpan(datagram).subspan(1));
    }

    void FromServer(const Bytes& message) {
        Server.Send(message);
        // Without the flush the reply and the engine's acknowledgements would stay inside it, and
        // the tick would find nothing in Inbox.
        Server.Flush();
        Tick();
    }

    void Authenticate() {
        EXPECT_THAT(Sent(), ElementsAre("01:1"));
        FromServer({1});
        EXPECT_TRUE(Connection.Connected());
    }

    /// The messages since the last call, each as its first bytes and its size.
    std::vector<std::string> Sent() {
        Tick();
        std::vector<std::string> sent;
        for (Bytes message; Server.Receive(message);) {
            const ByteSpan start = ByteSpan(message).first(std::min<std::size_t>(message.size(), 4));
            sent.push_back(Format("{0}:{1}", ToHex(start), message.size()));
        }
        return sent;
    }

    std::uint32_t TimeUntilTheEnd() {
        // Counts from the current Elapsed, so a link that has already ended gives 0.
        const std::uint32_t start = Elapsed;
        while (Endings == 0 && Elapsed < 1'000'000) Tick();
        return Elapsed - start;
    }

    std::uint32_t Elapsed = 0;
    int Endings = 0;
    std::vector<std::pair<Bytes, bool>> Received;
    FakeDatagramSocket& Socket;
    KcpConnection Connection;
    Kcp Server{KcpConnection::ENGINE_SETTINGS,
               [this](ByteSpan bytes) { Append(Socket.Inbox.emplace_back(1, 1), bytes); }};
};

class KcpConnectionTest : public testing::Test, public Link {
protected:
    KcpConnectionTest() { Authenticate(); }

    std::vector<std::string> SentFor(std::size_t size) {
        Connection.SendData(Bytes(size, 0xEE), KcpChannel::Reliable);
        return Sent();
    }
};

TEST_F(KcpConnectionTest, CutsLongMessagesIntoChunksThatAreNeverEmpty) {
    // Up to 1176 bytes, kind byte included, go whole. Beyond that a chunk has 4 header bytes
    // (kind, id, index, count) and at most 1171 of data: 1176 = 1171 + 5 gives sizes 1175 and 9.
    EXPECT_THAT(SentFor(1175), ElementsAre("03eeeeee:1176"));
    EXPECT_THAT(SentFor(1176), ElementsAre("05010002:1175", "05010102:9"));
    EXPECT_THAT(SentFor(2 * 1171), ElementsAre("05020002:1175", "05020102:1175"));
    // One byte more than 255 full chunks is refused as a whole and uses up no id: the next message
    // that goes out has id 3.
    EXPECT_THAT(SentFor(255 * 1171 + 1), IsEmpty());
    EXPECT_THAT(SentFor(0), IsEmpty());
    EXPECT_EQ(SentFor(255 * 1171).back(), "0503feff:1175");
    EXPECT_EQ(Sandbox::Logged("needs more than 255 chunks"), 1);
}

TEST_F(KcpConnectionTest, FillsBatchesInOrderAndSendsWhatFitsNoneAlone) {
    const auto sentFor = [&](const std::vector<Bytes>& messages) {
        return Connection.SendBatchReliable(messages), Sent();
    };
    // A kind byte, then a 3-byte length before each message: 1 + 3 + 21 + 3 + 31 = 59.
    EXPECT_THAT(sentFor({Bytes(21), Bytes(31)}), ElementsAre("07150000:59"));
    // The first two fill a batch exactly, 1 + 3 + 500 + 3 + 669 = 1176, so the third opens
    // another.
    EXPECT_THAT(sentFor({Bytes(500), Bytes(669), Bytes(1)}), ElementsAre("07f40100:1176", "07010000:5"));
    // The long message fits no batch, so the open batch goes out before its chunks, which keeps
    // the order.
    EXPECT_THAT(sentFor({Bytes(1), Bytes(2000), Bytes(2)}),
                ElementsAre("07010000:5", "05010002:1175", "05010102:833", "07020000:6"));
}

TEST_F(KcpConnectionTest, CompletesAChunkedMessageOnlyWhenEveryIndexHasCome) {
    // The last chunk comes first, and twice: the repeat must not be counted as the missing index
    // 0.
    FromServer({6, 9, 1, 2, 'z'});
    FromServer({6, 9, 1, 2, 'z'});
    // In turn: an index not below the count, a count of 0, a first chunk shorter than 1171 bytes
    // and one longer. They are dropped without ending the link or spoiling the chunk already held.
    for (const Bytes& wrong :
         {Bytes{6, 9, 2, 2, 0}, Bytes{6, 9, 0, 0, 0}, Bytes{6, 9, 0, 2, 0}, Padded({6, 9, 0, 2}, 1172)}) {
        FromServer(wrong);
    }
    EXPECT_THAT(Received, IsEmpty());

    FromServer(Padded({6, 9, 0, 2}, 1171, 'a'));
    // The joined message gets a new header: kind 5 and the length 0x0494 = 1172, which is 1171 + 1
    // without the header.
    Bytes whole = Padded({5, 0x94, 0x04, 0, 0}, 1171, 'a');
    whole.push_back('z');
    EXPECT_THAT(Received, ElementsAre(std::pair(whole, true)));
    EXPECT_EQ(Endings, 0);
}

TEST_F(KcpConnectionTest, UsesTheUnreliableChannelForShortMessagesOnly) {
    Connection.SendData(Bytes(1176), KcpChannel::Unreliable);
    Connection.SendUnreliable(Bytes(1200));
    Connection.SendData(Bytes{7}, KcpChannel::Unreliable);
    // No tick has run since the sends, so Outbox shows only what left at once: channel byte 2 and
    // the short payload.
    EXPECT_THAT(Socket.Outbox, ElementsAre(Bytes{2, 7}));

    // An empty datagram and one for an unknown channel are skipped without holding up the one
    // behind them.
    Socket.Inbox = {{}, {9, 9}, {2, 5, 6}};
    Connection.Tick();
    EXPECT_THAT(Received, ElementsAre(std::pair(Bytes{5, 6}, false)));
}

TEST_F(KcpConnectionTest, PingsEachSecondAndNeverAnswersOne) {
    FromServer({2});
    FromServer({7, 1, 0, 0, 5});
    EXPECT_THAT(Sent(), IsEmpty());
    while (Elapsed < 2200) Tick();
    FromServer({2});
    EXPECT_THAT(Sent(), ElementsAre("02:1", "02:1"));
    // The server's ping is read at Elapsed 2300, 300 ms after the second ping went out at 2000.
    EXPECT_EQ(Connection.PingTime(), 300u);
    EXPECT_THAT(Received, IsEmpty());
}

TEST(KcpConnection, EndsAfterSilence) {
    // Until the handshake is answered, Connect's last argument sets the limit, 5000; afterwards
    // the 3000 before it does.
    EXPECT_EQ(Link().TimeUntilTheEnd(), 5000u);

    Link open;
    open.Authenticate();
    EXPECT_EQ(open.TimeUntilTheEnd(), 3000u);

    // After a pause of its own it gives the server three pings, unless the pause was too long.
    for (const auto& [pause, grace] : {std::pair(60'000u, 2100u), std::pair(300'000u, 0u)}) {
        Link paused;
        paused.Authenticate();
        // One tick moves the clock by the whole pause. After 300 s the link ends within that tick,
        // which leaves 0 to wait.
        paused.Tick(pause);
        EXPECT_EQ(paused.TimeUntilTheEnd(), grace);
    }
}

TEST(KcpConnection, EndsOnceForEachThingThatMustEndIt) {
    // Each case says whether to authenticate first, what to do to the link, and which log text to
    // look for afterwards.
    const std::tuple<bool, std::function<void(Link&)>, const char*> cases[] = {
        {false,
         [](Link& link) {
             link.FromServer({3, 5});
         },
         "invalid header Data while Connected"},
        {false,
         [](Link& link) {
             link.Socket.Inbox = {{2, 5}};
         },
         "unreliable message in state Connected"},
        {true, [](Link& link) { link.FromServer({1}); }, "invalid header Handshake while Authenticated"},
        {true, [](Link& link) { link.FromServer({3}); }, "empty Data message"},
        {true,
         [](Link& link) {
             link.FromServer({5, 1, 0, 1});
         },
         "empty Chunk message"},
        {true, [](Link& link) { link.FromServer(Padded({3}, 1176)); }, "possible allocation attack for msgSize 1177"},
        {true, [](Link& link) { link.FromServer({4}); }, "received disconnect message"},
        {true,
         [](Link& link) {
             for (int i = 0; i < 10'000; ++i) link.Connection.SendData(Bytes{1}, KcpChannel::Reliable);
         },
         "can't process data fast enough"},
        {true,
         [](Link& link) {
             // Signs of life, but no acknowledgement.
             for (int i = 0; i < 3000; ++i) link.Socket.Inbox = {{2}}, link.Tick();
         },
         "retransmitted 40 times"},
        {true, [](Link& link) { link.Socket.Broken = true, link.Connection.Disconnect(); }, ""},
    };
    for (const auto& [authenticated, cause, logged] : cases) {
        SCOPED_TRACE(logged);
        Link link;
        if (authenticated) link.Authenticate();
        cause(link);
        link.Tick();
        EXPECT_FALSE(link.Socket.Connected());
        // Disconnecting a link that has ended must not raise OnDisconnected again.
        link.Connection.Disconnect();
        EXPECT_EQ(link.Endings, 1);
        EXPECT_GT(Sandbox::Logged(logged), 0);
    }
}

/// Over real sockets: the time from the handshake's answer to the end, while the server sends nothing but `resent`.
std::uint32_t TimeUntilTheEndOverLoopback(std::optional<Bytes> resent) {
    const LoopbackPort server(SOCK_DGRAM);
    std::uint32_t now = 0;
    // The clock stands at 0 during the handshake, so real waiting adds nothing to the result.
    KcpConnection connection(std::make_unique<UdpSocketWrapper>(), [&] { return now; });
    int endings = 0;
    connection.OnDisconnected = [&] { ++endings; };
    connection.Connect("127.0.0.1", server.Number(), 3000, 5000);

    sockaddr_in client{};
    const auto toClient = [&](ByteSpan datagram) {
        sendto(server.Socket(), datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&client),
               sizeof client);
    };
    Kcp engine(KcpConnection::ENGINE_SETTINGS, [&](ByteSpan segments) {
        Bytes datagram{1};
        Append(datagram, segments);
        toClient(datagram);
    });
    std::array<std::uint8_t, 2048> buffer{};
    socklen_t size = sizeof client;
    EXPECT_TRUE(server.Readable());
    const ssize_t handshake =
        recvfrom(server.Socket(), buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&client), &size);
    // recvfrom gives -1 on failure; the lower bound of 1 keeps both span operations within range.
    engine.Input(ByteSpan(buffer).first(std::max<ssize_t>(handshake, 1)).subspan(1));
    engine.Send(Bytes{1});
    engine.Flush();
    if (!PumpUntil([&] { return connection.Tick(), connection.Connected(); })) return 0;

    // The bound stops the loop if the resent datagram keeps the link alive, and the check on
    // endings then fails.
    while (endings == 0 && now < 20'000) {
        if (resent) toClient(*resent);
        now += 100;
        connection.Tick();
    }
    EXPECT_EQ(endings, 1);
    return now;
}

// Only the system knows that it cut a datagram to fit.
TEST(KcpConnection, TakesADatagramTooLongForItsBufferForNoSignOfLife) {
    const std::uint32_t silence = TimeUntilTheEndOverLoopback(std::nullopt);
    EXPECT_EQ(Sandbox::Logged("Connection timed out"), 1);

    // Resent for ever, a datagram one byte too long would otherwise hold the link open.
    const std::size_t longest = KcpConnection::CHANNEL_HEADER_SIZE + KcpConnection::UNRELIABLE_MAX_MESSAGE_SIZE;
    // The leading 1 puts it on the engine's channel, and with 1200 bytes behind it the datagram
    // has 1201.
    EXPECT_EQ(TimeUntilTheEndOverLoopback(Padded({1}, longest, 7)), silence) << "one byte longer than the longest";
    EXPECT_EQ(Sandbox::Logged("Connection timed out"), 2);
    EXPECT_GT(Sandbox::Logged("KCP: dropped a datagram of 1201 bytes"), 0);
    EXPECT_EQ(Sandbox::Logged("KCP Input failed"), 0) << "the cut datagram went no further";
}

}  // namespace
}  // namespace Velmor::Dravo
