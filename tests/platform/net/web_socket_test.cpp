/*
 * Runs WebSocket clients against scripted servers in the same process, and checks the URL parser
 * by itself. A server accepts the upgrade and then follows a script of raw frames, so a test
 * decides exactly what the client gets to read. The client's events are posted to the main thread,
 * and tests pump that thread until the expected state is there. Ping is the exception, as it
 * blocks its caller until the answer comes.
 */
#include "platform/net/web_socket.h"

#include <future>

#include <gmock/gmock.h>
#include <sys/socket.h>

#include "base/callback.h"
#include "base/format.h"
#include "base/main_thread.h"
#include "platform/net/web_socket_url.h"
#include "support/backend/web_protocols.h"
#include "support/sandbox.h"

namespace Velmor {
namespace {

using namespace Testing;
using Ending = WebSocket::Ending;
using Frame = WebSocketFrame;

/// A server that accepts the upgrade and then follows `script`.
TcpServer Serve(std::function<void(TcpStream&)> script, std::optional<TestCertificate> certificate = std::nullopt) {
    const auto handler = [script](const std::shared_ptr<TcpStream>& stream) {
        AcceptWebSocket(*stream, WebRequest::Read(*stream));
        script(*stream);
        // The stream is held open after the script, so the client cannot take a closed connection
        // for the ending under test.
        stream->Stall();
    };
    return TcpServer(handler, std::move(certificate));
}

void Echo(TcpStream& stream) {
    // The loop has no exit of its own and ends only when Read or Write throws.
    while (true) {
        Frame frame = Frame::Read(stream);
        if (frame.Kind == Frame::PING) frame.Kind = Frame::PONG;
        frame.Write(stream);
    }
}

/// A client that has opened or failed, with its events gathered on the main thread.
struct Client : Object {
    explicit Client(const std::string& url, const WebSocket::Options& options = {})
        : Socket(url, options,
                 {[this] { Note([this] { Opened = true; }); },
                  [this](Bytes message) { Note([=, this] { Messages.emplace_back(AsText(message)); }); },
                  [this](Ending ending, std::string reason) { Note([=, this] { End = ending, Reason = reason; }); }}) {
        EXPECT_TRUE(PumpUntil([this] { return Opened || End; }));
    }

    Client(const TcpServer& server, const WebSocket::Options& options = {})
        : Client("ws://" + server.Port().Address(), options) {}

    // The events are copied and applied later on the main thread, so tests read the fields there
    // without a lock. They change only while the test pumps.
    void Note(std::function<void()> change) { MainThread::Post(Callback<>(this, std::move(change))); }

    bool Ping() {
        // The caller is blocked until the callback has run, so the answer must not depend on the
        // main thread being pumped. It must also come exactly once: a second set_value would
        // throw, and none at all would hang the test.
        std::promise<bool> answer;
        Socket.Ping([&](bool pong) { answer.set_value(pong); });
        return answer.get_future().get();
    }

    bool Opened = false;
    std::vector<std::string> Messages;
    std::optional<Ending> End;
    std::string Reason;
    // Declared last so that the fields its callbacks fill exist before it starts and outlive it.
    WebSocket Socket;
};

TEST(WebSocket, ExchangesMessagesInOrderAndPings) {
    const TcpServer server = Serve(Echo);
    Client client(server, {.PingTimeout = 2min});  // The ping waits behind the megabytes.
    const std::vector<std::string> messages{"first", std::string(3'000'000, 'x'), "", "last"};
    for (const std::string& message : messages) client.Socket.Send(ToBytes(AsBytes(message)));

    EXPECT_TRUE(client.Ping());
    ASSERT_TRUE(PumpUntil([&] { return client.Messages.size() == messages.size(); }));
    EXPECT_TRUE(client.Messages == messages);
}

TEST(WebSocket, JoinsFragmentsUpToItsLimit) {
    const TcpServer server = Serve([](TcpStream& stream) {
        // 4096 + 4096 + 1808 is exactly the 10,000 bytes allowed, and 1809 is one too many. The
        // limit thus applies to the joined message, as each frame is well below it. Reads of 1000
        // bytes also split every frame.
        for (const std::size_t rest : {1808, 1809}) {
            Frame{Frame::BINARY, Bytes(4096, 'a'), false}.Write(stream);
            Frame{Frame::CONTINUATION, Bytes(4096, 'a'), false}.Write(stream);
            Frame{Frame::CONTINUATION, Bytes(rest, 'a')}.Write(stream);
        }
        stream.Drop();
    });
    Client client(server, {.ReadBytes = 1000, .MaxMessageBytes = 10'000});

    ASSERT_TRUE(PumpUntil([&] { return client.End.has_value(); }));
    EXPECT_THAT(client.Messages, testing::ElementsAre(std::string(10'000, 'a')));
    EXPECT_EQ(client.End, Ending::ReceiveFailed);
}

TEST(WebSocket, ReportsAPingThatIsNotAnswered) {
    const TcpServer server = Serve([](TcpStream&) {});
    Client client(server, {.PingTimeout = 50ms});
    EXPECT_FALSE(client.Ping());
    EXPECT_TRUE(client.Socket.IsOpen());
}

TEST(WebSocket, SaysHowItEnded) {
    const LoopbackPort closed(SOCK_STREAM);
    const TcpServer silent([](const auto& stream) { stream->Stall(); });
    const TcpServer refusing([](const auto& stream) { WebRequest::Read(*stream), WebReply{403}.Write(*stream); });
    // The Client constructor returns only after it has opened or ended, so End can be read from a
    // temporary straight away.
    EXPECT_EQ(Client("ws://" + closed.Address()).End, Ending::ConnectFailed);
    EXPECT_EQ(Client("nonsense").End, Ending::ConnectFailed);
    EXPECT_EQ(Client(refusing).End, Ending::ConnectFailed);
    EXPECT_EQ(Client(silent, {.ConnectTimeout = 50ms}).End, Ending::TimedOut);

    // This one says that it closes, but leaves the connection standing.
    const TcpServer closing = Serve([](TcpStream& stream) {
        // The first two bytes are the status code 1000 in network order (0x03E8), and the rest is
        // the reason. The client has to act on the frame itself, since the connection does not
        // close.
        Frame{Frame::CLOSE, {0x03, 0xE8, 'b', 'y', 'e'}}.Write(stream);
    });
    Client client(closing);
    ASSERT_TRUE(PumpUntil([&] { return client.End.has_value(); }));
    EXPECT_EQ(client.End, Ending::ClosedByServer);
    EXPECT_EQ(client.Reason, "bye");
    EXPECT_FALSE(client.Ping());
}

TEST(WebSocket, SendsItsLastMessageAndAClosingFrameWhenDestroyed) {
    std::promise<std::vector<Frame::Kinds>> seen;
    const TcpServer server = Serve([&](TcpStream& stream) {
        // Elements of a braced list are evaluated from left to right, so the kinds are recorded in
        // the order in which the frames arrive.
        seen.set_value({Frame::Read(stream).Kind, Frame::Read(stream).Kind});
    });
    // The temporary client is destroyed at the end of this statement, right after Send, so the
    // message may still be unsent when the destructor begins.
    Client(server).Socket.Send({1});

    auto kinds = seen.get_future();
    ASSERT_EQ(kinds.wait_for(20s), std::future_status::ready);
    EXPECT_THAT(kinds.get(), testing::ElementsAre(Frame::BINARY, Frame::CLOSE));
}

TEST(WebSocket, AcceptsOnlyATrustedCertificateForItsHost) {
    const std::tuple<const char*, const char*, bool, bool> cases[] = {
        // Host, the certificate's names, trusted, accepted.
        {"localhost", "DNS:localhost", true, true},   {"127.0.0.1", "IP:127.0.0.1", true, true},
        {"localhost", "DNS:localhost", false, false}, {"localhost", "DNS:other.example", true, false},
        {"127.0.0.1", "DNS:localhost", true, false},
    };
    for (const auto& [host, names, trusted, accepted] : cases) {
        SCOPED_TRACE(Format("{0} {1} {2}", host, names, trusted));
        const TestCertificate certificate(names);
        (trusted ? certificate : TestCertificate(names)).Trust();
        const TcpServer server = Serve(Echo, certificate);

        Client client(Format("wss://{0}:{1}", host, server.Port().Number()));
        EXPECT_EQ(client.Opened, accepted);
        EXPECT_EQ(client.Ping(), accepted);
        EXPECT_EQ(client.Reason.find("certificate verify failed") == std::string::npos, accepted) << client.Reason;
    }
}

TEST(WebSocketUrl, SplitsAnAddress) {
    const auto parts = [](const char* text) {
        const auto url = WebSocketUrl::Parse(text);
        return url ? Format("{0} {1} {2} {3}", url->Authority, url->Host, url->Port, url->Target) : "none";
    };
    // The port defaults to 443 for wss and 80 for ws, and a fragment is dropped. Authority keeps
    // the brackets of an IPv6 address, while Host loses them.
    EXPECT_EQ(parts("wss://game.example"), "game.example game.example 443 /");
    EXPECT_EQ(parts("ws://h:81/a/b?x=1:2#top"), "h:81 h 81 /a/b?x=1:2");
    EXPECT_EQ(parts("ws://[::1]?x"), "[::1] ::1 80 /?x");
    // A port has to be present after a colon and fit in 16 bits. A line break would let the target
    // start a header line of its own in the upgrade request.
    for (const char* bad : {"", "http://h", "ws://", "ws://h:", "ws://h:70000", "ws://h/a\r\nForged: 1"}) {
        EXPECT_EQ(parts(bad), "none") << bad;
    }
}

}  // namespace
}  // namespace Velmor
