/*
 * Plays the far end of a connection for tests, over WebSocket, plain HTTP and KCP on loopback
 * ports. Messages from either wire are cut into frames and meet in Dispatch, which strips the
 * framing, inflates, parses MessagePack, records the request and runs its handler. Answers go back
 * through ServerPeer::Send, which packs and compresses, and leaves the framing to the peer of that
 * wire. One recursive mutex guards the handlers, modes, records and peers, so a handler may call
 * back into the server on its own thread.
 */
#include "support/backend/test_server.h"

#define ZLIB_CONST
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <zlib.h>

#include "base/format.h"
#include "platform/codec/compression.h"
#include "platform/net/kcp.h"

namespace Velmor::Testing {
namespace {

// The wire's numbers are spelt out here, not taken from the client, so that a wrong one there shows.
const Bytes COMPRESSED_MARK{0xAA, 0xBB};
const Bytes BATCH_MARK{0xAA, 0xBC};
constexpr std::uint8_t RELIABLE_CHANNEL = 1;
// Each name takes the value after the one before it, so DATA is 3 and BATCH 7; a name put in the
// middle would renumber the rest. The op codes below count on from 4 in the same way.
enum Header : std::uint8_t { HANDSHAKE = 1, PING, DATA, DISCONNECT, CHUNK, COMPRESSED_CHUNK, BATCH };
enum OpCode : std::uint8_t { REQUEST = 4, RESPONSE, COMPRESSED_REQUEST, COMPRESSED_RESPONSE };
constexpr std::size_t MAX_CONTENT = 1175;
constexpr std::size_t CHUNK_DATA = 1171;
constexpr std::size_t MAX_INFLATED = std::size_t{64} << 20;
const std::string SOCKET_PATH = "/socket";

bool StartsWith(ByteSpan bytes, ByteSpan start) {
    return AsText(bytes).starts_with(AsText(start));
}

Bytes Join(Bytes first, ByteSpan second) {
    Append(first, second);
    return first;
}

std::uint32_t Milliseconds() {
    return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch() /
                                      std::chrono::milliseconds(1));
}

/// Takes the framing off a request as the server reads it, which knows one form for each: a lone request over UDP
/// carries its length, which counts its own four bytes, and an item of a batch carries none. None, and a failure of
/// the test, for anything else: the server would have read it wrong.
std::optional<ByteSpan> PayloadOf(ByteSpan frame, Wire wire, bool batch, bool& compressed) {
    if (wire == Wire::WebSocket) {
        compressed = StartsWith(frame, COMPRESSED_MARK);
        return frame.subspan(compressed ? COMPRESSED_MARK.size() : 0);
    }
    ByteReader reader(frame);
    const std::uint8_t opCode = reader.AtEnd() ? 0 : reader.Byte();
    if (opCode != REQUEST && opCode != COMPRESSED_REQUEST) {
        ADD_FAILURE() << "A request with the op code " << int{opCode};
        return std::nullopt;
    }
    compressed = opCode == COMPRESSED_REQUEST;

    // The copy of the reader only peeks, so that an item of a batch keeps its first four bytes. A
    // lone request with 10 bytes of payload has 14 left after its op code, and must say 14.
    const bool hasLength = reader.Remaining() >= 4 && ByteReader(reader).Little<std::uint32_t>() == reader.Remaining();
    if (batch == hasLength) {
        ADD_FAILURE() << (batch ? "An item of a batch carried a length" : "A lone request came without its length")
                      << ": " << frame.size() << " bytes";
        return std::nullopt;
    }
    if (hasLength) reader.Take(4);
    return reader.TakeRest();
}

/// A raw DEFLATE stream that ends where the payload does, as the server reads one: it takes no bytes after the
/// stream, as it takes none after a plain request. None, and a failure, for anything else.
std::optional<Bytes> InflateWhole(ByteSpan payload) {
    z_stream stream{.next_in = payload.data(), .avail_in = static_cast<uInt>(payload.size())};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) throw std::runtime_error("No inflater");
    Bytes inflated;
    int result = Z_OK;
    // Inflate reports Z_BUF_ERROR once it can get no further, so a stream that is cut short ends
    // the loop too. One past the limit leaves it with Z_OK, and both then fail the check for
    // Z_STREAM_END.
    while (result == Z_OK && inflated.size() <= MAX_INFLATED) {
        std::array<std::uint8_t, 16384> room;
        stream.next_out = room.data();
        stream.avail_out = room.size();
        result = inflate(&stream, Z_NO_FLUSH);
        Append(inflated, ByteSpan(room).first(room.size() - stream.avail_out));
    }
    const std::size_t rest = stream.avail_in;
    const std::string error = stream.msg ? stream.msg : "cut short, or too long";
    inflateEnd(&stream);
    if (result != Z_STREAM_END) {
        ADD_FAILURE() << "A compressed request that does not inflate: " << error;
        return std::nullopt;
    }
    if (rest != 0) {
        ADD_FAILURE() << "A compressed request with " << rest << " bytes after its stream";
        return std::nullopt;
    }
    return inflated;
}

/// One map with a type, an id and, when it has data, a map of them, and nothing after it.
std::optional<Json> ReadEnvelope(ByteSpan payload) {
    try {
        // Bytes after the map make this throw. Below, a missing type or id reads as null and fails
        // its check, while missing data reads as an empty map and passes.
        Json envelope = Json::from_msgpack(payload.begin(), payload.end());
        if (envelope.is_object() && envelope.value("t", Json()).is_string() &&
            envelope.value("id", Json()).is_number_integer() && envelope.value("data", Json::object()).is_object()) {
            return envelope;
        }
    } catch (const Json::exception&) {
    }
    ADD_FAILURE() << "A request that is no envelope: " << payload.size() << " bytes";
    return std::nullopt;
}

}  // namespace

void ServerPeer::Reply(const ServerRequest& request, const std::string& errorCode, const Json& data) {
    Json envelope{{"t", request.Type}, {"errorCode", errorCode}};
    // An id of 0 stands for none, which is how Push sends an envelope that answers no request.
    if (request.Id != 0) envelope["id"] = request.Id;
    if (!data.is_null()) envelope["data"] = data;
    Send(envelope);
}

void ServerPeer::Push(const std::string& type, const Json& data, const std::string& errorCode) {
    Reply({.Type = type}, errorCode, data);
}

void ServerPeer::Send(const Json& envelope) {
    const Bytes packed = Json::to_msgpack(envelope);
    // Judged by the packed size before compression: 13311 bytes go out plain, 13312 compressed.
    const bool compress = packed.size() >= TestServer::MIN_BYTES_TO_COMPRESS;
    SendPacked(compress ? Deflate(packed) : packed, compress);
}

// Lives on the stack of ServeWebSocket while that reads the connection. It enters the server's
// list when built and leaves it when destroyed, so the list keeps no pointer to a connection that
// is over; Drop only cuts the stream and leaves the removal to the destructor.
class TestServer::WebSocketPeer : public ServerPeer {
public:
    WebSocketPeer(TestServer& server, TcpStream& stream) : _server(server), _stream(stream) {
        _server.Locked([this] { _server._peers.push_back(this); });
    }

    ~WebSocketPeer() override {
        _server.Locked([this] { _server._peers.remove(this); });
    }

    void SendRaw(ByteSpan bytes) override { WebSocketFrame{.Payload = ToBytes(bytes)}.Write(_stream); }
    void Drop() override { _stream.Drop(); }

private:
    void SendPacked(ByteSpan payload, bool compressed) override {
        SendRaw(Join(compressed ? COMPRESSED_MARK : Bytes(), payload));
    }

    TestServer& _server;
    TcpStream& _stream;
};

// The KCP connection of one client port, driven by ServeUdp: Input for each datagram, then Tick.
// It ends by Drop on the server's side or by the client's DISCONNECT, and whichever comes first
// takes it off the server's list. Its methods take no lock themselves, so the server's mutex must
// be held around them.
class TestServer::UdpPeer : public ServerPeer {
public:
    // The Mtu of 1199 leaves room for the channel byte that Output puts in front, which makes
    // 1200, the same limit that ServeUdp sets for a client's datagram.
    UdpPeer(TestServer& server, const sockaddr_in& address)
        : _server(server),
          _address(address),
          _kcp({.SendWindow = 4096, .ReceiveWindow = 4096, .Mtu = 1199}, [this](ByteSpan bytes) { Output(bytes); }) {
        _server._peers.push_back(this);
    }

    // Feeds one datagram to KCP, then goes through the messages that this completes, which may be
    // none or several. The datagram must not be empty.
    void Input(ByteSpan datagram) {
        // The client sends nothing unreliably.
        if (datagram.front() != RELIABLE_CHANNEL) {
            ADD_FAILURE() << "A datagram on the channel " << int{datagram.front()};
            return;
        }
        EXPECT_EQ(_kcp.Input(datagram.subspan(1)), Kcp::Result::Ok);
        for (Bytes message; _kcp.Receive(message);) {
            if (message.size() > 1 + MAX_CONTENT) {
                ADD_FAILURE() << "A message of " << message.size() << " bytes, longer than one message may be";
                continue;
            }
            Handle(message.at(0), ByteSpan(message).subspan(1));
        }
    }

    /// A new connection from the port of one that has taken its leave.
    bool Left() const { return _left; }

    // Pings once a second after the handshake is accepted, and lets KCP send what is due. A
    // dropped connection still updates, since its DISCONNECT has yet to get through; one that the
    // client has left does not.
    void Tick() {
        if (_left) return;
        if (_accepted && Milliseconds() - _lastPing >= 1000) {
            SendReliable(PING);
            _lastPing = Milliseconds();
        }
        _kcp.Update(Milliseconds());
    }

    void SendRaw(ByteSpan bytes) override { SendReliable(DATA, bytes); }

    /// From here on the connection only sees its leave-taking out: it answers, pings and pushes nothing more, and
    /// reads nothing but the client's own leave-taking.
    void Drop() override {
        if (std::exchange(_dropped, true)) return;
        // Goes straight to KCP, as SendReliable sends nothing once _dropped is set.
        _kcp.Send(Bytes{DISCONNECT});
        _server._peers.remove(this);
    }

private:
    bool Stalled() const { return _server._modes[Wire::Udp] == Mode::Stall; }

    void Output(ByteSpan segments) const {
        // KCP sends its acknowledgements through here too, so a stalled server does not even
        // confirm what it received.
        if (Stalled()) return;
        const Bytes datagram = Join({RELIABLE_CHANNEL}, segments);
        sendto(_server._udpPort.Socket(), datagram.data(), datagram.size(), 0,
               reinterpret_cast<const sockaddr*>(&_address), sizeof _address);
    }

    void SendReliable(Header header, ByteSpan content = {}) {
        if (!_dropped) _kcp.Send(Join({header}, content));
    }

    void SendPacked(ByteSpan payload, bool compressed) override {
        Bytes frame{compressed ? COMPRESSED_RESPONSE : RESPONSE};
        // Unlike a request's length, this one counts the payload alone. With the op code the
        // frame's head is five bytes, so a payload of 1170 still goes as one DATA message, and one
        // of 1171 is chunked.
        AppendLittle(frame, static_cast<std::uint32_t>(payload.size()));
        if (frame.size() + payload.size() <= MAX_CONTENT) return SendRaw(Join(frame, payload));

        // Rounded up: 3000 bytes give (3000 + 1170) / 1171 = 3 chunks, of 1171, 1171 and 658
        // bytes. They carry the bare payload without op code or length, so the header alone tells
        // whether it is compressed.
        const auto count = static_cast<std::uint8_t>((payload.size() + CHUNK_DATA - 1) / CHUNK_DATA);
        ByteReader rest(payload);
        ++_chunkedId;
        for (std::uint8_t index = 0; index < count; ++index) {
            SendReliable(compressed ? COMPRESSED_CHUNK : CHUNK,
                         Join({_chunkedId, index, count}, rest.Take(std::min(CHUNK_DATA, rest.Remaining()))));
        }
    }

    // Acts on one KCP message according to how far the connection has got. The order of the checks
    // matters: the client's leave-taking is heard even after a drop, and the handshake rules hold
    // in a stall too, since the test for a stall comes after them.
    void Handle(std::uint8_t header, ByteSpan content) {
        if (_left) {
            ADD_FAILURE() << "The message " << int{header} << " after the client's leave-taking";
            return;
        }
        // These three say all that they have to say in their header.
        if ((header == HANDSHAKE || header == PING || header == DISCONNECT) && !content.empty()) {
            ADD_FAILURE() << "The message " << int{header} << " with " << content.size() << " bytes of content";
            return;
        }
        if (header == DISCONNECT) {
            _left = true;
            _server._peers.remove(this);
            return;
        }
        // What was under way when the server let the connection go is not read.
        if (_dropped) return;
        // The handshake comes first, and once.
        if (header == HANDSHAKE && std::exchange(_shookHands, true)) {
            ADD_FAILURE() << "A second handshake";
            return;
        }
        if (!_shookHands) {
            ADD_FAILURE() << "The message " << int{header} << " before the handshake";
            return;
        }
        if (header == PING || Stalled()) return;
        if (header == HANDSHAKE) {
            _accepted = _server._modes[Wire::Udp] == Mode::Serve;
            return SendReliable(_accepted ? HANDSHAKE : DISCONNECT);
        }
        // What the client may send once it is let in; it compresses inside a request, never a chunk.
        if (!_accepted || (header != DATA && header != BATCH && header != CHUNK)) {
            ADD_FAILURE() << "The message " << int{header} << (_accepted ? "" : " before the handshake was answered");
            return;
        }
        if (header == DATA) return _server.Dispatch(*this, Wire::Udp, {content}, false);
        if (header == BATCH) {
            if (const auto items = SplitBatch(content)) _server.Dispatch(*this, Wire::Udp, *items, true);
            return;
        }
        AddChunk(content);
    }

    /// Every chunk but the last is full, and all of them name the same message and count. Chunked messages are
    /// numbered from 1 on, and only one too long for a data message is chunked.
    void AddChunk(ByteSpan content) {
        if (content.size() <= 3) {
            ADD_FAILURE() << "A chunk of " << content.size() << " bytes";
            return;
        }
        const std::uint8_t id = content[0], index = content[1], count = content[2];
        // The first chunk opens a new message, whose id must follow the last one; the cast makes 0
        // follow 255. Chunks left over from an unfinished message still fail the check below, as
        // index 0 wants an empty buffer.
        if (index == 0) {
            if (id != static_cast<std::uint8_t>(_chunked.first + 1)) {
                ADD_FAILURE() << "The chunked message " << int{id} << " after the message " << int{_chunked.first};
            }
            _chunked = {id, count};
        }
        // The bytes gathered so far must be those of the full chunks before this one: index 2
        // needs 2 * 1171 = 2342.
        const bool fits = index < count && index * CHUNK_DATA == _chunks.size() && _chunked == std::pair(id, count) &&
                          (index + 1 == count || content.size() == 3 + CHUNK_DATA);
        if (!fits) {
            ADD_FAILURE() << "The chunk " << int{index} << " of " << int{count} << " of the message " << int{id}
                          << " does not follow on";
            _chunks.clear();
            return;
        }
        Append(_chunks, content.subspan(3));
        if (index + 1 < count) return;
        if (_chunks.size() <= MAX_CONTENT) {
            ADD_FAILURE() << "A message of " << _chunks.size() << " bytes in " << int{count}
                          << " chunks, which fits one data message";
            _chunks.clear();
            return;
        }
        // The joined bytes are a whole request frame with op code and length, read like a lone
        // DATA message. The exchange empties the buffer before any handler runs, and its result
        // lives until Dispatch returns, which keeps the span valid.
        _server.Dispatch(*this, Wire::Udp, {std::exchange(_chunks, {})}, false);
    }

    TestServer& _server;
    sockaddr_in _address;
    Kcp _kcp;
    bool _shookHands = false;
    bool _accepted = false;
    bool _left = false;
    bool _dropped = false;
    std::uint32_t _lastPing = Milliseconds();
    std::uint8_t _chunkedId = 0;
    /// The id and count of the message whose chunks come in, or came in last.
    std::pair<std::uint8_t, std::uint8_t> _chunked;
    Bytes _chunks;
};

// Members are built in the order of their declaration. The port, the TCP server and the UDP worker
// come last there, so the mutex, maps and lists stand before the callbacks can use them, and are
// destroyed after them.
TestServer::TestServer()
    : _udpPort(SOCK_DGRAM),
      _tcp([this](const std::shared_ptr<TcpStream>& stream) { ServeTcp(stream); }),
      _udp([this](const std::stop_token& stop) {
          while (!stop.stop_requested()) ServeUdp();
      }) {}

TestServer::~TestServer() = default;

std::uint16_t TestServer::Port(Wire wire) const {
    return wire == Wire::Udp ? _udpPort.Number() : _tcp.Port().Number();
}

std::string TestServer::WebSocketUrl() const {
    return "ws://" + _tcp.Port().Address() + SOCKET_PATH;
}

std::string TestServer::UdpUrl() const {
    return "udp://" + _udpPort.Address();
}

std::string TestServer::HttpUrl(const std::string& path) const {
    return "http://" + _tcp.Port().Address() + path;
}

Json TestServer::Settings(Wire wire) const {
    Json settings{{"client_key", "test-client-key"}, {"server_urls", Json::array({WebSocketUrl()})}};
    if (wire == Wire::Udp) settings["server_udp_urls"] = Json::array({UdpUrl()});
    return settings;
}

void TestServer::On(const std::string& type, Handler handler) {
    Locked([&] { _handlers[type] = std::move(handler); });
}

void TestServer::Answer(const std::string& type, const std::string& errorCode, const Json& data) {
    On(type, [=](const ServerRequest& request, ServerPeer& peer) { peer.Reply(request, errorCode, data); });
}

// The request is still recorded for Requests but gets no reply, where a type without a handler
// would get one.
void TestServer::Ignore(const std::string& type) {
    On(type, [](const ServerRequest&, ServerPeer&) {});
}

void TestServer::OnWeb(const std::string& path, WebHandler handler) {
    Locked([&] { _webHandlers[path] = std::move(handler); });
}

void TestServer::ServeWeb(const std::string& path, const WebReply& reply) {
    OnWeb(path, [reply](const WebRequest&) { return reply; });
}

void TestServer::SetMode(Wire wire, Mode mode) {
    Locked([&] { _modes[wire] = mode; });
}

void TestServer::ForEachPeer(const std::function<void(ServerPeer&)>& action) {
    // Held over the whole round, so that no peer is destroyed by another thread while its pointer
    // is in use. A handler already holds it, and may call this because it is recursive.
    const std::scoped_lock lock(_mutex);
    // Over a copy, as a peer that is dropped leaves the list.
    for (ServerPeer* peer : std::list(_peers)) action(*peer);
}

void TestServer::Push(const std::string& type, const Json& data, const std::string& errorCode) {
    ForEachPeer([&](ServerPeer& peer) { peer.Push(type, data, errorCode); });
}

void TestServer::SendRaw(const Bytes& bytes) {
    ForEachPeer([&](ServerPeer& peer) { peer.SendRaw(bytes); });
}

void TestServer::DropConnections() {
    ForEachPeer(&ServerPeer::Drop);
}

std::vector<ServerRequest> TestServer::Requests(const std::string& type) const {
    std::vector<ServerRequest> requests = Locked([this] { return _requests; });
    std::erase_if(requests, [&](const ServerRequest& request) { return !type.empty() && request.Type != type; });
    return requests;
}

std::vector<WebRequest> TestServer::WebRequests() const {
    return Locked([this] { return _webRequests; });
}

int TestServer::Attempts(Wire wire) const {
    return Locked([&] { return _attempts.at(wire); });
}

int TestServer::OpenConnections() const {
    return Locked([this] { return static_cast<int>(_peers.size()); });
}

int TestServer::WebSocketPings() const {
    return Locked([this] { return _webSocketPings; });
}

void TestServer::ServeTcp(const std::shared_ptr<TcpStream>& stream) {
    const WebRequest request = WebRequest::Read(*stream);
    // A plain request to the socket's path goes this way too, and before the check of Fault, so
    // that it counts as an attempt and RefuseWrongUpgrade judges it.
    if (request.WantsWebSocket() || request.Path == SOCKET_PATH) return ServeWebSocket(stream, request);
    if (!request.Fault.empty()) {
        ADD_FAILURE() << "A web request that a server cannot read, for " << request.Fault;
        return WebReply{400}.Write(*stream);
    }

    // The handler runs under the lock, but the reply is written after it, so a slow reader holds
    // up nobody else.
    const WebReply reply = Locked([&] {
        _webRequests.push_back(request);
        const auto handler = _webHandlers.find(request.Path);
        return handler == _webHandlers.end() ? WebReply{404} : WebHandler(handler->second)(request);
    });
    reply.Write(*stream);
}

void TestServer::ServeWebSocket(const std::shared_ptr<TcpStream>& stream, const WebRequest& upgrade) {
    // Locked until the upgrade is answered, so that no push gets in before it.
    std::unique_lock lock(_mutex);
    ++_attempts[Wire::WebSocket];
    if (RefuseWrongUpgrade(*stream, upgrade, SOCKET_PATH)) return;
    // A wire whose mode was never set reads as Serve, the enum's first value. A refused attempt
    // never enters the peer list; a stalled one does, and is then read without having been
    // answered.
    const Mode mode = _modes[Wire::WebSocket];
    if (mode == Mode::Refuse) return WebReply{503}.Write(*stream);
    WebSocketPeer peer(*this, *stream);
    if (mode == Mode::Serve) AcceptWebSocket(*stream, upgrade, SOCKET_PATH);
    lock.unlock();

    // The fragments of a message read so far, which control frames may come between.
    std::optional<WebSocketFrame> message;
    while (true) {
        WebSocketFrame frame = WebSocketFrame::Read(*stream);
        if (frame.Kind < WebSocketFrame::CLOSE) {
            if ((frame.Kind == WebSocketFrame::CONTINUATION) != message.has_value()) {
                // A server fails the connection on it, and reads nothing after it.
                ADD_FAILURE() << (message ? Format("A frame of the kind {0} before the message of the kind {1} ended",
                                                   int{frame.Kind}, int{message->Kind})
                                          : std::string("A frame that continues no message"));
                return;
            }
            if (message) {
                if (message->Payload.size() + frame.Payload.size() > WebSocketFrame::MAX_PAYLOAD) {
                    ADD_FAILURE() << "A message in fragments longer than " << WebSocketFrame::MAX_PAYLOAD << " bytes";
                    return;
                }
                Append(message->Payload, frame.Payload);
                message->Final = frame.Final;
                // The joined message keeps the kind of its first frame and takes Final from the
                // newest. If it is still not final, the lines below put it back to wait for more.
                frame = *std::exchange(message, std::nullopt);
            }
            if (!frame.Final) {
                message = std::move(frame);
                continue;
            }
        }
        // A close is sent back as it came, and returning then destroys the peer; the other kinds
        // are handled under the lock.
        if (frame.Kind != WebSocketFrame::CLOSE) {
            Locked([&] { OnWebSocketFrame(frame, *stream, peer); });
        } else if (Locked([this] { return _modes[Wire::WebSocket] == Mode::Stall; })) {
            // Not even the close is answered: the connection stands until the client goes.
            stream->Stall();
        } else {
            return frame.Write(*stream);
        }
    }
}

void TestServer::OnWebSocketFrame(const WebSocketFrame& frame, TcpStream& stream, ServerPeer& peer) {
    // Counted before the check for a stall, so that pings left unanswered show as well.
    if (frame.Kind == WebSocketFrame::PING) ++_webSocketPings;
    if (_modes[Wire::WebSocket] == Mode::Stall) return;
    if (frame.Kind == WebSocketFrame::PING) return WebSocketFrame{WebSocketFrame::PONG, frame.Payload}.Write(stream);
    // One that nothing asked for says only that the client is there.
    if (frame.Kind == WebSocketFrame::PONG) return;

    // Each message is binary.
    if (frame.Kind != WebSocketFrame::BINARY) {
        ADD_FAILURE() << "A message of the kind " << int{frame.Kind};
        return;
    }
    const ByteSpan message = frame.Payload;
    if (!StartsWith(message, BATCH_MARK)) return Dispatch(peer, Wire::WebSocket, {message}, false);
    if (const auto items = SplitBatch(message.subspan(2))) Dispatch(peer, Wire::WebSocket, *items, true);
}

void TestServer::ServeUdp() {
    // Outside the lock, so that waiting here keeps no other thread out. The datagrams at hand are
    // then read without blocking before the peers tick.
    _udpPort.Readable();
    const std::scoped_lock lock(_mutex);
    while (true) {
        std::array<std::uint8_t, 2048> buffer;
        sockaddr_in address{};
        socklen_t addressSize = sizeof address;
        const ssize_t size = recvfrom(_udpPort.Socket(), buffer.data(), buffer.size(), MSG_DONTWAIT,
                                      reinterpret_cast<sockaddr*>(&address), &addressSize);
        if (size <= 0) break;
        EXPECT_LE(size, 1200);

        std::shared_ptr<UdpPeer>& peer = _udpPeers[address.sin_port];
        // A peer that has left may be replaced, because Handle took it off the server's list,
        // which holds bare pointers, when it set _left.
        if (!peer || peer->Left()) {
            ++_attempts[Wire::Udp];
            peer = std::make_shared<UdpPeer>(*this, address);
        }
        peer->Input(ByteSpan(buffer).first(size));
    }
    for (const auto& [port, peer] : _udpPeers) peer->Tick();
}

std::optional<std::vector<ByteSpan>> TestServer::SplitBatch(ByteSpan batch) {
    std::vector<ByteSpan> items;
    ByteReader reader(batch);
    while (!reader.AtEnd()) {
        // A length of three bytes, low byte first, precedes each item: 05 00 00 and then five
        // bytes. With only one or two bytes left there is no length to read, and SIZE_MAX ends the
        // loop. The items point into the batch, which must outlive them.
        const auto length = reader.Remaining() >= 3 ? reader.Little<std::size_t>(3) : SIZE_MAX;
        if (length > reader.Remaining()) break;
        items.push_back(reader.Take(length));
    }
    if (reader.AtEnd() && !items.empty()) return items;
    ADD_FAILURE() << "A batch of " << batch.size() << " bytes that does not divide into items";
    return std::nullopt;
}

// Needs the lock held, as it touches the records and handlers. An item that cannot be read is
// passed over, and the rest of its batch is still handled.
void TestServer::Dispatch(ServerPeer& peer, Wire wire, const std::vector<ByteSpan>& frames, bool batch) {
    for (const ByteSpan frame : frames) {
        ServerRequest request{.BatchSize = batch ? frames.size() : 0, .Via = wire};
        std::optional<ByteSpan> payload = PayloadOf(frame, wire, batch, request.Compressed);
        // Declared out here because payload comes to point into it, and ReadEnvelope reads that
        // after the block.
        std::optional<Bytes> inflated;
        if (payload && request.Compressed) {
            inflated = InflateWhole(*payload);
            payload = inflated ? std::optional<ByteSpan>(*inflated) : std::nullopt;
        }
        std::optional<Json> envelope = payload ? ReadEnvelope(*payload) : std::nullopt;
        // The server cannot answer what it could not read.
        if (!envelope) continue;

        request.Envelope = std::move(*envelope);
        request.Type = request.Envelope.at("t");
        request.Id = request.Envelope.at("id");
        request.Data = request.Envelope.value("data", Json());
        // Recorded before the handler runs, so a handler that asks for Requests finds its own
        // among them.
        _requests.push_back(request);

        // A copy, as a handler may replace itself.
        const auto handler = _handlers.find(request.Type);
        if (handler != _handlers.end()) {
            Handler(handler->second)(request, peer);
        } else if (_echoUnhandled) {
            peer.Reply(request, "ok", request.Data);
        } else {
            peer.Reply(request, "unknownMessage");
        }
    }
}

}  // namespace Velmor::Testing
