#include "support/backend/test_server.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <netinet/in.h>

#include "base/format.h"
#include "base/text.h"
#include "platform/codec/compression.h"
#include "platform/net/kcp.h"
#include "support/sandbox.h"

// The scripted server stands in for the real one, so it must turn down what the real one turns down: a client that
// relies on a kindness of the script would fail against a real server. These speak to it by hand in the wrong forms.
namespace Velmor::Testing {
namespace {

using namespace std::chrono_literals;
using testing::IsEmpty;

/// Text in the request of each case, put in place of that in the request that our client sends.
struct Change {
    std::string From;
    std::string To;
};

struct WebSocketCase {
    const char* Name;
    std::vector<Change> Changes;
    /// Sent once the upgrade is answered.
    Bytes Frames;
    /// A piece of what the failure of the test says; none for a form that is right.
    const char* Failure = "";
    const char* Status = "101";
    /// Of the requests "probe.framed" that the frames carry, those that the server reads.
    std::size_t Read = 0;
};

void PrintTo(const WebSocketCase& wrong, std::ostream* out) {
    *out << wrong.Name;
}

/// As our client asks for the upgrade, and a header more.
const std::string UPGRADE =
    "GET /socket HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\nUpgrade: websocket\r\nConnection: upgrade\r\n"
    "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\nUser-Agent: probe\r\n\r\n";
/// Of a request that the server does not know, which it answers with "unknownMessage" and this type.
constexpr std::string_view SETTLE = "probe.settle";

Bytes Envelope(std::string_view type, int id = 1) {
    return Json::to_msgpack({{"t", type}, {"id", id}});
}

/// A client's frame: masked unless said, its length written in as few bytes as it takes unless given as the second
/// byte and the bytes after it.
Bytes ClientFrame(std::uint8_t first, const Bytes& payload, Bytes length = {}, bool masked = true) {
    if (length.empty()) {
        length = {static_cast<std::uint8_t>(payload.size() < 126 ? payload.size() : 126)};
        if (payload.size() >= 126) AppendBig(length, static_cast<std::uint16_t>(payload.size()));
    }
    const Bytes mask{1, 2, 3, 4};
    Bytes frame{first, static_cast<std::uint8_t>(length[0] | (masked ? 0x80 : 0))};
    Append(frame, ByteSpan(length).subspan(1));
    if (masked) Append(frame, mask);
    for (std::size_t i = 0; i < payload.size(); ++i) frame.push_back(payload[i] ^ (masked ? mask[i % 4] : 0));
    return frame;
}

Bytes Binary(const Bytes& payload) {
    return ClientFrame(0x82, payload);
}

Bytes DeflatedWithATail() {
    Bytes frame{0xAA, 0xBB};
    Append(frame, Deflate(Envelope("probe.compressed")));
    frame.push_back(0);
    return frame;
}

std::vector<WebSocketCase> WebSocketCases() {
    const Bytes message = Envelope("probe.framed");
    const auto length = [&](Bytes start) {
        start.back() = static_cast<std::uint8_t>(message.size());
        return start;
    };
    const std::string key = "dGhlIHNhbXBsZSBub25jZQ==";
    // The message's first half in a frame that is not its last, then a ping, then its second half, in a continuation
    // or in a frame that starts another message.
    const auto fragmented = [&](bool continued) {
        const std::size_t half = message.size() / 2;
        Bytes frames = ClientFrame(0x02, Bytes(message.begin(), message.begin() + half));
        Append(frames, ClientFrame(0x89, Bytes(4, 'p')));
        Append(frames, ClientFrame(continued ? 0x80 : 0x82, Bytes(message.begin() + half, message.end())));
        return frames;
    };
    return {
        // The upgrade.
        {"AsOurClientAsks"},
        {"WithTheConnectionAmongOthersAndNamesInAnyCase",
         {{"Connection: upgrade", "Connection: keep-alive, Upgrade"}, {"Upgrade: websocket", "UPGRADE: WebSocket"}}},
        {"ElsewhereThanTheSocket", {{"GET /socket ", "GET /elsewhere "}}, {}, "the path /elsewhere", "400"},
        {"ByPost", {{"GET ", "POST "}}, {}, "the method POST", "400"},
        {"OverAnotherVersionOfHttp", {{" HTTP/1.1\r\n", " HTTP/1.0\r\n"}}, {}, "the version HTTP/1.0", "400"},
        {"WithoutAHost", {{"Host: 127.0.0.1:{port}\r\n", ""}}, {}, "the host", "400"},
        {"ForAHostWithoutThePort", {{"127.0.0.1:{port}", "127.0.0.1"}}, {}, "the host \"127.0.0.1\"", "400"},
        {"ForTwoHosts",
         {{"Host: 127.0.0.1:{port}\r\n", "Host: a:{port}\r\nHost: b:{port}\r\n"}},
         {},
         "the host",
         "400"},
        {"WithoutUpgrade", {{"Upgrade: websocket\r\n", ""}}, {}, "Upgrade: \"\"", "400"},
        {"ToAnotherProtocol", {{"Upgrade: websocket", "Upgrade: h2c"}}, {}, "Upgrade: \"h2c\"", "400"},
        {"WithoutTheConnectionUpgrade", {{"Connection: upgrade", "Connection: keep-alive"}}, {}, "Connection:", "400"},
        {"InAnotherVersion", {{"Version: 13", "Version: 8"}}, {}, "Sec-WebSocket-Version: \"8\"", "426"},
        {"WithoutAKey", {{"Sec-WebSocket-Key: " + key + "\r\n", ""}}, {}, "Sec-WebSocket-Key", "400"},
        {"WithAKeyOf15Bytes", {{key, "AAAAAAAAAAAAAAAAAAAA"}}, {}, "Sec-WebSocket-Key", "400"},
        {"WithAKeyNotWrittenTheOneWay", {{key, "dGhlIHNhbXBsZSBub25jZR=="}}, {}, "Sec-WebSocket-Key", "400"},
        {"WithAKeyThatIsNoBase64", {{key, "not a key, though long.."}}, {}, "Sec-WebSocket-Key", "400"},
        {"WithAHeaderLineWithoutAColon", {{"User-Agent: probe", "User-Agent probe"}}, {}, "header line", "400"},
        {"WithAStartLineOfTwoWords", {{"GET /socket HTTP/1.1", "GET /socket"}}, {}, "request line", "400"},

        // The frames after it.
        {"ThenALengthInTwoBytesThatFitsInOne", {}, ClientFrame(0x82, message, length({126, 0, 0})), "two bytes more"},
        {"ThenALengthInEightBytesThatFitsInTwo",
         {},
         ClientFrame(0x82, message, length({127, 0, 0, 0, 0, 0, 0, 0, 0})),
         "written in eight bytes"},
        {"ThenALengthWithItsTopBitSet",
         {},
         ClientFrame(0x82, message, length({127, 0x80, 0, 0, 0, 0, 0, 0, 0})),
         "top bit"},
        {"ThenAnUnmaskedFrame", {}, ClientFrame(0x82, message, {}, false), "not masked"},
        {"ThenAPingOf126Bytes", {}, ClientFrame(0x89, Bytes(126, 'p')), "control frame"},
        {"ThenAPingInParts", {}, ClientFrame(0x09, Bytes(4, 'p')), "not the last of its message"},
        {"ThenACompressedRequestWithBytesAfterItsStream", {}, Binary(DeflatedWithATail()), "1 bytes after its stream"},
        {"ThenARequestWhoseDataIsNoMap",
         {},
         Binary(Json::to_msgpack({{"t", "probe.framed"}, {"id", 1}, {"data", Json::array({1})}})),
         "no envelope"},

        // A message may come in fragments, between which a control frame may come.
        {"ThenAMessageInFragmentsWithAPingAmongThem", {}, fragmented(true), "", "101", 1},
        {"ThenAPongThatNothingAskedFor", {}, ClientFrame(0x8A, {}), ""},
        {"ThenAContinuationOfNoMessage", {}, ClientFrame(0x80, message), "continues no message"},
        {"ThenAMessageBeforeTheLastOneEnds", {}, fragmented(false), "before the message"},
    };
}

std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

std::string ReadToEnd(TcpStream& stream, std::string_view until = {}) {
    std::string seen;
    try {
        while (until.empty() || seen.find(until) == std::string::npos) seen += AsText(stream.Read(1));
    } catch (const TcpStream::Closed&) {
    }
    return seen;
}

class WebSocketProbe : public testing::TestWithParam<WebSocketCase> {
protected:
    struct Answer {
        std::string StatusLine;
        /// All that came after the upgrade's answer.
        std::string Rest;
    };

    /// Asks for the upgrade and, once it is answered, sends the frames and a request of its own; reads until the
    /// server has answered that or ended the connection, and then goes.
    Answer Probe() {
        std::string request = UPGRADE;
        for (const Change& change : GetParam().Changes) request = Replaced(request, change.From, change.To);
        request = ReplaceAll(request, "{port}", std::to_string(Server.Port(Wire::WebSocket)));

        const std::unique_ptr<TcpStream> stream = TcpStream::Connect(Server.Port(Wire::WebSocket));
        stream->Write(request);
        const std::string head = ReadToEnd(*stream, "\r\n\r\n");
        Answer answer{head.substr(0, head.find("\r\n"))};
        if (answer.StatusLine.starts_with("HTTP/1.1 101 ")) {
            Bytes frames = GetParam().Frames;
            Append(frames, Binary(Envelope(SETTLE, 2)));
            stream->Write(frames);
            answer.Rest = ReadToEnd(*stream, SETTLE);
        } else {
            answer.Rest = ReadToEnd(*stream);
        }
        stream->Drop();
        EXPECT_TRUE(PumpUntil([&] { return Server.OpenConnections() == 0; }));
        return answer;
    }

    TestServer Server;
};

INSTANTIATE_TEST_SUITE_P(, WebSocketProbe, testing::ValuesIn(WebSocketCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_P(WebSocketProbe, IsUpgradedAndReadOnlyInTheFormsThatAServerReads) {
    const WebSocketCase& wrong = GetParam();
    Answer answer;
    if (*wrong.Failure == '\0') {
        answer = Probe();
        EXPECT_NE(answer.Rest.find(SETTLE), std::string::npos);
    } else {
        EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(answer = Probe(), wrong.Failure);
    }
    EXPECT_TRUE(answer.StatusLine.starts_with(Format("HTTP/1.1 {0} ", wrong.Status))) << answer.StatusLine;
    EXPECT_EQ(Server.Requests("probe.framed").size(), wrong.Read);
    EXPECT_THAT(Server.Requests("probe.compressed"), IsEmpty());
}

TEST(ScriptedServer, AnswersNotEvenACloseOverAWebSocketThatStalls) {
    TestServer server;
    const std::unique_ptr<TcpStream> stream = TcpStream::Connect(server.Port(Wire::WebSocket));
    stream->Write(ReplaceAll(UPGRADE, "{port}", std::to_string(server.Port(Wire::WebSocket))));
    EXPECT_TRUE(ReadToEnd(*stream, "\r\n\r\n").starts_with("HTTP/1.1 101 "));

    server.SetMode(Wire::WebSocket, TestServer::Mode::Stall);
    stream->Write(ClientFrame(0x88, {0x03, 0xE8}));
    stream->EndWrites();
    EXPECT_EQ(ReadToEnd(*stream), "");
}

enum Header : std::uint8_t { HANDSHAKE = 1, PING, DATA, DISCONNECT, CHUNK, COMPRESSED_CHUNK, BATCH };
constexpr std::size_t CHUNK_DATA = 1171;

std::uint32_t Milliseconds() {
    return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch() / 1ms);
}

/// A client of the server's UDP side that speaks KCP by hand.
class KcpProbe {
public:
    explicit KcpProbe(std::uint16_t port)
        : _server{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}} {}

    void Send(const Bytes& message) { EXPECT_EQ(_kcp.Send(message), Kcp::Result::Ok); }

    /// Until the server has acknowledged what was sent, which it does once it has read it.
    void WaitUntilRead() {
        Wait([this] { return _kcp.GetBacklog().SendQueue + _kcp.GetBacklog().SendBuffer == 0; });
    }

    void WaitFor(Header header) {
        Wait([&] { return std::ranges::any_of(Received, [&](const Bytes& message) { return message[0] == header; }); });
    }

    std::vector<Bytes> Received;

private:
    void Wait(const std::function<bool()>& done) {
        for (const auto start = std::chrono::steady_clock::now(); !done();) {
            if (std::chrono::steady_clock::now() - start > 20s) throw std::runtime_error("The server did not answer");
            _kcp.Update(Milliseconds());
            _socket.Readable();
            std::array<std::uint8_t, 2048> datagram;
            for (ssize_t size; (size = recv(_socket.Socket(), datagram.data(), datagram.size(), MSG_DONTWAIT)) > 0;) {
                EXPECT_EQ(_kcp.Input(ByteSpan(datagram).first(static_cast<std::size_t>(size)).subspan(1)),
                          Kcp::Result::Ok);
            }
            for (Bytes message; _kcp.Receive(message);) Received.push_back(message);
        }
    }

    void Output(ByteSpan segments) {
        Bytes datagram{1};
        Append(datagram, segments);
        sendto(_socket.Socket(), datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&_server),
               sizeof _server);
    }

    LoopbackPort _socket{SOCK_DGRAM};
    sockaddr_in _server;
    Kcp _kcp{{.SendWindow = 4096, .ReceiveWindow = 4096, .Mtu = 1199}, [this](ByteSpan segments) { Output(segments); }};
};

/// A lone request of `size` bytes, op code and length included.
Bytes Request(std::size_t size, int id = 1) {
    for (std::size_t text = size; text-- > 0;) {
        const Bytes packed =
            Json::to_msgpack({{"t", "probe"}, {"id", id}, {"data", {{"text", std::string(text, 'x')}}}});
        if (packed.size() + 5 != size) continue;
        Bytes request{4};
        AppendLittle(request, static_cast<std::uint32_t>(packed.size() + 4));
        Append(request, packed);
        return request;
    }
    throw std::logic_error("No request of that size");
}

Bytes Message(Header header, ByteSpan content = {}) {
    Bytes message{header};
    Append(message, content);
    return message;
}

/// The chunks of a message, in the form that our client sends them.
std::vector<Bytes> Chunks(const Bytes& data, std::uint8_t id, std::size_t count) {
    std::vector<Bytes> chunks;
    for (std::size_t index = 0; index < count; ++index) {
        Bytes chunk{CHUNK, id, static_cast<std::uint8_t>(index), static_cast<std::uint8_t>(count)};
        const std::size_t from = std::min(index * CHUNK_DATA, data.size());
        Append(chunk, ByteSpan(data).subspan(from, std::min(CHUNK_DATA, data.size() - from)));
        chunks.push_back(chunk);
    }
    return chunks;
}

Bytes CompressedWithATail() {
    Bytes payload = Deflate(Envelope("probe.compressed"));
    payload.push_back(0);
    Bytes request{6};
    AppendLittle(request, static_cast<std::uint32_t>(payload.size() + 4));
    Append(request, payload);
    return Message(DATA, request);
}

struct UdpCase {
    const char* Name;
    /// After the handshake, unless they are to come without one.
    std::vector<Bytes> Messages;
    /// A piece of what the failure of the test says; empty for a form that is right.
    const char* Failure;
    bool ShakeHandsFirst = true;
    /// Requests that the server still reads.
    std::size_t Read = 0;
};

void PrintTo(const UdpCase& wrong, std::ostream* out) {
    *out << wrong.Name;
}

std::vector<UdpCase> UdpCases() {
    const auto join = [](std::vector<Bytes> first, const std::vector<Bytes>& second) {
        first.insert(first.end(), second.begin(), second.end());
        return first;
    };
    // The shortest message that is chunked, 256 times: after the id 255 comes 0.
    const auto wrapping = [&] {
        std::vector<Bytes> chunks;
        for (int id = 1; id <= 256; ++id) chunks = join(chunks, Chunks(Request(1176, id), id % 256, 2));
        return chunks;
    };
    return {
        {"APingBeforeTheHandshake", {{PING}, {HANDSHAKE}}, "The message 2 before the handshake", false},
        {"AHandshakeWithContent", {{HANDSHAKE, 0}}, "with 1 bytes of content", false},
        {"ASecondHandshake", {{HANDSHAKE}}, "A second handshake"},
        {"AMessageThatFitsOneInOneChunk", Chunks(Request(100), 1, 1), "fits one data message"},
        {"AMessageThatFitsOneInTwoChunks", Chunks(Request(1175), 1, 2), "fits one data message"},
        {"ChunkedMessagesThatSkipAnId", join(Chunks(Request(2000), 1, 2), Chunks(Request(2000, 2), 3, 2)),
         "The chunked message 3 after the message 1", true, 2},
        {"AChunkedMessageThatDoesNotStartAtOne", Chunks(Request(2000), 2, 2),
         "The chunked message 2 after the message 0", true, 1},
        {"ACompressedRequestWithBytesAfterItsStream", {CompressedWithATail()}, "1 bytes after its stream"},
        {"AMessageLongerThanOneMayBe", {Message(DATA, Request(1176))}, "longer than one message may be"},
        {"ChunkedMessagesWhoseIdsComeRoundAgain", wrapping(), "", true, 256},
    };
}

class UdpProbe : public testing::TestWithParam<UdpCase> {
protected:
    void Probe() {
        if (GetParam().ShakeHandsFirst) {
            Client.Send({HANDSHAKE});
            Client.WaitFor(HANDSHAKE);
        }
        for (const Bytes& message : GetParam().Messages) Client.Send(message);
        Client.WaitUntilRead();
        // Through the server's lock, after what it read.
        Requests = Server.Requests();
    }

    TestServer Server;
    KcpProbe Client{Server.Port(Wire::Udp)};
    std::vector<ServerRequest> Requests;
};

INSTANTIATE_TEST_SUITE_P(, UdpProbe, testing::ValuesIn(UdpCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_P(UdpProbe, IsReadOnlyInTheFormsThatAServerReads) {
    if (*GetParam().Failure == '\0') {
        Probe();
    } else {
        EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(Probe(), GetParam().Failure);
    }
    EXPECT_EQ(Requests.size(), GetParam().Read);
}

TEST(ScriptedServer, ReadsAnswersAndPushesNothingOverUdpOnceItHasDroppedTheConnection) {
    TestServer server;
    KcpProbe client(server.Port(Wire::Udp));
    client.Send({HANDSHAKE});
    client.WaitFor(HANDSHAKE);
    server.DropConnections();
    EXPECT_EQ(server.OpenConnections(), 0);
    server.Push("probe.pushed");

    client.Send(Message(DATA, Request(100)));
    client.WaitFor(DISCONNECT);
    client.WaitUntilRead();
    EXPECT_THAT(server.Requests(), IsEmpty());
    for (const Bytes& message : client.Received) EXPECT_NE(message[0], DATA);
}

}  // namespace
}  // namespace Velmor::Testing
