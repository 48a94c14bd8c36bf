/*
 * Runs the Kcp engine over lossy, reordering links and against segments built by hand. Some tests
 * join two engines by a pair of links on a stepped clock, some watch a single engine's output, and
 * one talks to a separate process in real time. Data moves when a test calls Update, which lets an
 * engine send through its callback, then Input with what arrived, then Receive until no finished
 * message is left. The random numbers have fixed seeds, so the stepped runs lose and delay the
 * same way each time.
 */
#include "platform/net/kcp.h"

#include <map>
#include <random>
#include <thread>

#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include "platform/storage/file_descriptor.h"

namespace Velmor {
namespace {

using namespace std::chrono_literals;

/// One direction of a bad network: it loses datagrams, repeats a tenth of them and delays each at random.
class BadLink {
public:
    BadLink(unsigned seed, unsigned lossPercent) : _random(seed), _lossPercent(lossPercent) {}

    void Put(ByteSpan datagram, std::uint32_t elapsed) {
        if (_random() % 100 < _lossPercent) return;
        for (int copies = _random() % 10 ? 1 : 2; copies > 0; --copies) {
            // The key is the arrival time, 0 to 29 ms from now. A datagram put at 100 with a delay
            // of 25 arrives at 125, behind one put at 105 with a delay of 3, and so the link
            // reorders.
            _underWay.emplace(elapsed + _random() % 30, ToBytes(datagram));
        }
    }

    void Deliver(std::uint32_t elapsed, const std::function<void(ByteSpan)>& receive) {
        while (!_underWay.empty() && _underWay.begin()->first <= elapsed) {
            // The extracted node lives until the end of the statement, which keeps the bytes valid
            // while the receiver reads them.
            receive(_underWay.extract(_underWay.begin()).mapped());
        }
    }

private:
    std::mt19937 _random;
    unsigned _lossPercent;
    std::multimap<std::uint32_t, Bytes> _underWay;
};

/// Of sizes around the segment size and up to many fragments.
std::vector<Bytes> RandomMessages(std::size_t count) {
    // An MTU of 1199 less the 24-byte header leaves 1175 bytes for a segment's data. So 1174 to
    // 1176 lie around one segment, 2350 fills exactly two and 9000 takes eight.
    constexpr std::array SIZES{1, 30, 200, 1174, 1175, 1176, 2350, 9000};
    std::mt19937 random(1);
    std::vector<Bytes> messages(count);
    for (Bytes& message : messages) {
        message.resize(SIZES[random() % SIZES.size()]);
        for (std::uint8_t& byte : message) byte = static_cast<std::uint8_t>(random());
    }
    return messages;
}

void ReceiveAll(Kcp& engine, std::vector<Bytes>& messages) {
    for (Bytes message; engine.Receive(message);) messages.push_back(message);
}

// Builds a segment byte by byte without the engine's help: conversation 0, fragment 0 and a window
// of 128, with little-endian fields. The timestamp is the last parameter but the first of the
// three fields written in the loop.
Bytes Segment(std::uint8_t command, std::uint32_t sequence, std::uint32_t unacknowledged = 0, Bytes data = {},
              std::uint32_t timestamp = 0) {
    Bytes segment{0, 0, 0, 0, command, 0, 128, 0};
    for (const std::uint32_t field : {timestamp, sequence, unacknowledged}) AppendLittle(segment, field);
    AppendLittle(segment, static_cast<std::uint32_t>(data.size()));
    Append(segment, data);
    return segment;
}

/// Two of our engines over bad links, on a stepped clock.
struct EnginePair {
    EnginePair(const KcpSettings& settings, unsigned lossPercent, std::uint32_t startTime = 0)
        : StartTime(startTime),
          There(1, lossPercent),
          Back(2, lossPercent),
          Left(settings, [this](ByteSpan datagram) { There.Put(datagram, Elapsed); }),
          Right(settings, [this](ByteSpan datagram) { Back.Put(datagram, Elapsed); }) {}

    void Step() {
        Elapsed += 5;
        // The engines see a clock that may wrap past zero, while the links count from 0 in
        // Elapsed. Arrival times in a link therefore stay in order across the wrap.
        Left.Update(StartTime + Elapsed);
        Right.Update(StartTime + Elapsed);
        There.Deliver(Elapsed, [this](ByteSpan datagram) { EXPECT_EQ(Right.Input(datagram), Kcp::Result::Ok); });
        Back.Deliver(Elapsed, [this](ByteSpan datagram) { EXPECT_EQ(Left.Input(datagram), Kcp::Result::Ok); });
    }

    std::uint32_t StartTime;
    std::uint32_t Elapsed = 0;
    BadLink There, Back;
    Kcp Left, Right;
};

/// One engine whose datagrams are kept.
class KcpAlone : public testing::Test {
protected:
    std::vector<Bytes> SentBy(std::uint32_t time) {
        Engine.Update(time);
        return std::exchange(_sent, {});
    }

    Kcp Engine{{.DeadLink = 5}, [this](ByteSpan datagram) { _sent.push_back(ToBytes(datagram)); }};

private:
    std::vector<Bytes> _sent;
};

TEST(Kcp, CarriesEverythingOverABadLinkWhileTimeAndSequenceNumbersWrap) {
    // The 102nd segment gets sequence number 0, and 400 messages need far more segments than that.
    // The clock wraps too: at an elapsed time of 505 the engines are told 4.
    EnginePair pair(
        {.SendWindow = 48, .ReceiveWindow = 48, .Mtu = 1199, .DeadLink = 40, .FirstSequence = UINT32_MAX - 100}, 30,
        UINT32_MAX - 500);
    const std::vector<Bytes> messages = RandomMessages(400);
    for (const Bytes& message : messages) {
        pair.Left.Send(message);
        pair.Right.Send(message);
    }

    std::vector<Bytes> atLeft, atRight;
    do {
        pair.Step();
        ReceiveAll(pair.Left, atLeft);
        ReceiveAll(pair.Right, atRight);
    } while (pair.Left.GetBacklog().Total() + pair.Right.GetBacklog().Total() > 0 && pair.Elapsed < 60'000);

    EXPECT_TRUE(atLeft == messages && atRight == messages);
    EXPECT_LT(pair.Elapsed, 60'000u);
    EXPECT_FALSE(pair.Left.LinkDead() || pair.Right.LinkDead());
}

TEST(Kcp, WaitsForAFullWindowAndAsksWhenWordOfItsOpeningIsLost) {
    EnginePair pair({.SendWindow = 4, .ReceiveWindow = 4}, 0);
    for (std::uint8_t i = 0; i < 4; ++i) pair.Left.Send(Bytes{i});
    while (pair.Elapsed < 200) pair.Step();
    pair.Left.Send(Bytes{4});
    while (pair.Elapsed < 400) pair.Step();
    EXPECT_EQ(pair.Left.GetBacklog().SendQueue, 1u);

    std::vector<Bytes> received;
    ReceiveAll(pair.Right, received);
    // Reading has made room, and Flush lets the right engine say so. Delivering everything up to
    // UINT32_MAX into an empty function discards that word, so message 4 can get through only if
    // the left engine asks again by itself.
    pair.Right.Flush();
    pair.Back.Deliver(UINT32_MAX, [](ByteSpan) {});
    while (pair.Elapsed < 2000) pair.Step();
    ReceiveAll(pair.Right, received);
    EXPECT_EQ(received, (std::vector<Bytes>{{0}, {1}, {2}, {3}, {4}}));
}

TEST_F(KcpAlone, WritesThePublishedHeader) {
    // The received segment has to be acknowledged (0x52), and that goes out in the same datagram
    // ahead of the engine's own data (0x51). The acknowledgement echoes the timestamp 0x0A0B. Both
    // headers name 1 as the next sequence expected, and a window of 127 because the unread message
    // holds one of 128 places.
    Engine.Input(Segment(81, 0, 0, {9}, 0x0A0B));
    Engine.Send(Bytes{0xEE});
    EXPECT_EQ(ToHex(SentBy(0x01020304).at(0)),
              "00000000"
              "52"
              "00"
              "7f00"
              "0b0a0000"
              "00000000"
              "01000000"
              "00000000"
              "00000000"
              "51"
              "00"
              "7f00"
              "04030201"
              "00000000"
              "01000000"
              "01000000"
              "ee");
}

TEST_F(KcpAlone, SendsAnOvertakenSegmentAgainBeforeItsTimeIsUp) {
    for (std::uint8_t i = 0; i < 3; ++i) Engine.Send(Bytes{i});
    SentBy(0);
    // One acknowledgement from beyond segment 0 does not make the engine repeat it, but a second
    // does. The copy carries the new time, 20.
    Engine.Input(Segment(82, 1));
    EXPECT_THAT(SentBy(10), testing::IsEmpty());
    Engine.Input(Segment(82, 2));
    EXPECT_THAT(SentBy(20), testing::ElementsAre(Segment(81, 0, 0, {0}, 20)));
}

TEST_F(KcpAlone, CallsTheLinkDeadAfterTheSetNumberOfRepeats) {
    Engine.Send(Bytes{1});
    std::size_t transmissions = 0;
    // Nothing is acknowledged here, so the count is the first transmission plus the 5 repeats set
    // as DeadLink.
    for (std::uint32_t time = 0; !Engine.LinkDead() && time < 60'000; time += 10) transmissions += SentBy(time).size();
    EXPECT_EQ(transmissions, 1u + 5);
}

TEST_F(KcpAlone, RefusesWhatCannotBeRight) {
    Bytes foreign = Segment(81, 0);
    foreign[0] = 1;
    Bytes cut = Segment(81, 0, 0, {1, 2});
    cut.pop_back();
    EXPECT_EQ(Engine.Input(foreign), Kcp::Result::WrongConversation);
    EXPECT_EQ(Engine.Input(cut), Kcp::Result::Truncated);
    EXPECT_EQ(Engine.Input({}), Kcp::Result::Truncated);
    EXPECT_EQ(Engine.Input(Segment(85, 0)), Kcp::Result::UnknownCommand);
    EXPECT_EQ(Engine.Send(Bytes(200'000)), Kcp::Result::MessageTooLong);

    // Neither data beyond the window nor the acknowledgement of what was never sent changes anything.
    Engine.Send(Bytes{1});
    SentBy(0);
    // A window of 128 that starts at 0 ends with 127, so 128 is the first sequence outside it.
    // Only segment 0 has been sent, and believing the 7 would drop it unconfirmed.
    Engine.Input(Segment(81, 128, 0, {1}));
    Engine.Input(Segment(82, 7, 7));
    EXPECT_EQ(Engine.GetBacklog().SendBuffer, 1u);
    EXPECT_EQ(Engine.GetBacklog().Total(), 1u);
}

/// The Go implementation in a process of its own, sending back every message.
class GoEchoPeer {
public:
    GoEchoPeer() {
        std::array<int, 2> ends{};
        // SOCK_SEQPACKET keeps datagram bounds and still shows a reader that the other end has
        // closed. SOCK_CLOEXEC leaves the child with only the copy on its standard input; if it
        // also inherited the parent's end, it would never see that end close.
        socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends.data());
        _link.emplace(ends[0]);
        const FileDescriptor theirs(ends[1]);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, theirs.Number(), STDIN_FILENO);
        std::string program = KCP_PEER, mode = "echo";
        const std::array<char*, 3> arguments{program.data(), mode.data(), nullptr};
        EXPECT_EQ(posix_spawn(&_process, KCP_PEER, &actions, nullptr, arguments.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
    }

    ~GoEchoPeer() {
        // The link goes first, since the child learns from its closing that nothing more will
        // come. Waiting while it is open could last forever.
        _link.reset();
        int status = 0;
        if (_process != 0) waitpid(_process, &status, 0);
        EXPECT_EQ(status, 0);
    }

    void Send(ByteSpan datagram) { send(_link->Number(), datagram.data(), datagram.size(), MSG_NOSIGNAL); }

    std::optional<Bytes> Receive() {
        std::array<std::uint8_t, 2048> buffer;
        // This does not block: an empty link gives -1 and a closed one 0, and both become nullopt.
        const ssize_t size = recv(_link->Number(), buffer.data(), buffer.size(), MSG_DONTWAIT);
        return size > 0 ? std::optional(ToBytes(ByteSpan(buffer).first(size))) : std::nullopt;
    }

private:
    std::optional<FileDescriptor> _link;
    pid_t _process = 0;
};

TEST(Kcp, ExchangesEveryByteWithAnIndependentImplementationOverABadLink) {
    // The small window keeps filling up, so that the peer has to heed it.
    for (const std::uint16_t window : {4096, 32}) {
        GoEchoPeer peer;
        BadLink there(3, 30), back(4, 30);
        std::uint32_t elapsed = 0;
        Kcp engine({.SendWindow = window, .ReceiveWindow = window, .Mtu = 1199},
                   [&](ByteSpan datagram) { there.Put(datagram, elapsed); });
        const std::vector<Bytes> messages = RandomMessages(window == 32 ? 100 : 1000);
        for (const Bytes& message : messages) engine.Send(message);

        std::vector<Bytes> echoed;
        const auto start = std::chrono::steady_clock::now();
        // It goes on for a while after the last message, in case anything comes twice.
        for (std::uint32_t end = 120'000; elapsed < end; std::this_thread::sleep_for(1ms)) {
            elapsed = static_cast<std::uint32_t>((std::chrono::steady_clock::now() - start) / 1ms);
            engine.Update(elapsed);
            there.Deliver(elapsed, [&](ByteSpan datagram) { peer.Send(datagram); });
            while (const std::optional<Bytes> datagram = peer.Receive()) back.Put(*datagram, elapsed);
            back.Deliver(elapsed, [&](ByteSpan datagram) { EXPECT_EQ(engine.Input(datagram), Kcp::Result::Ok); });
            ReceiveAll(engine, echoed);
            // The first pass that sees the full count fixes the end. At 5000 it becomes 5300, and
            // at 5001 the smaller of 5300 and 5301 leaves it there. A message echoed twice by then
            // makes the lists differ.
            if (echoed.size() >= messages.size()) end = std::min(end, elapsed + 300);
        }
        EXPECT_TRUE(echoed == messages) << echoed.size() << " messages came back with window " << window;
    }
}

}  // namespace
}  // namespace Velmor
