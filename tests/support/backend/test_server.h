#pragma once

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/backend/web_protocols.h"

namespace Velmor::Testing {

using Json = nlohmann::ordered_json;

enum class Wire { WebSocket, Udp };

/// A request as the server read it.
struct ServerRequest {
    std::string Type;
    int Id = 0;
    /// Null when the request had none.
    Json Data;
    Json Envelope;
    bool Compressed = false;
    /// Of the batch that it came in; 0 when it came alone.
    std::size_t BatchSize = 0;
    Wire Via = Wire::WebSocket;
};

/// One client's connection, as the server's handlers see it. Use it only inside a handler or `TestServer::Locked`.
class ServerPeer {
public:
    virtual ~ServerPeer() = default;

    /// Null data is left out.
    void Reply(const ServerRequest& request, const std::string& errorCode = "ok", const Json& data = {});
    void Push(const std::string& type, const Json& data = {}, const std::string& errorCode = "ok");
    /// Compresses a large message, and over UDP cuts it into chunks.
    void Send(const Json& envelope);

    /// A WebSocket message, or the content of a KCP data message, as it stands.
    virtual void SendRaw(ByteSpan bytes) = 0;
    /// Cuts the TCP connection, or sends KCP's leave-taking.
    virtual void Drop() = 0;

    /// For the handlers to remember things by, such as who has logged in.
    Json State;

protected:
    virtual void SendPacked(ByteSpan payload, bool compressed) = 0;
};

/// A scripted back end on free loopback ports: WebSocket and HTTP on one, KCP on another. It reads and writes
/// MessagePack with another library than the client does.
///
/// It reads each upgrade, frame, datagram and request in the one form that the server knows, and answers only what it
/// could read: anything else the client sends fails the test.
///
/// A request without a handler is refused with "unknownMessage", as a server refuses what it does not know, unless the
/// test makes it an echo; a web path without one is answered 404. Handlers run on the server's threads, but one at a
/// time under its lock: what they share, a test may touch inside `Locked`.
class TestServer {
public:
    using Handler = std::function<void(const ServerRequest&, ServerPeer&)>;
    using WebHandler = std::function<WebReply(const WebRequest&)>;

    enum class Mode {
        Serve,
        Refuse,  ///< Turns down the upgrade or the handshake.
        Stall,   ///< Says nothing at all, on open connections too: no reply, ping or pong.
    };

    static constexpr std::size_t MIN_BYTES_TO_COMPRESS = 13312;

    TestServer();
    ~TestServer();

    /// The WebSocket and HTTP share one.
    std::uint16_t Port(Wire wire) const;
    std::string WebSocketUrl() const;
    std::string UdpUrl() const;
    std::string HttpUrl(const std::string& path = "/") const;
    /// Connection settings for `DravoConfig`. Those for UDP name the WebSocket too, as the fallback.
    Json Settings(Wire wire = Wire::WebSocket) const;

    void On(const std::string& type, Handler handler);
    void Answer(const std::string& type, const std::string& errorCode, const Json& data = {});
    /// For the tests of the wire: a request without a handler is answered "ok" with its own data.
    void EchoUnhandled() { _echoUnhandled = true; }
    void Ignore(const std::string& type);
    void OnWeb(const std::string& path, WebHandler handler);
    void ServeWeb(const std::string& path, const WebReply& reply);
    void SetMode(Wire wire, Mode mode);

    /// These go to every open connection.
    void ForEachPeer(const std::function<void(ServerPeer&)>& action);
    void Push(const std::string& type, const Json& data = {}, const std::string& errorCode = "ok");
    void SendRaw(const Bytes& bytes);
    void DropConnections();

    /// In the order they came; of one type, or all.
    std::vector<ServerRequest> Requests(const std::string& type = {}) const;
    std::vector<WebRequest> WebRequests() const;
    /// Attempts so far, also those that were refused or stalled.
    int Attempts(Wire wire) const;
    /// Connections that neither side has ended, stalled attempts included.
    int OpenConnections() const;
    int WebSocketPings() const;

    template <class Action>
    auto Locked(Action action) const {
        const std::scoped_lock lock(_mutex);
        return action();
    }

private:
    class WebSocketPeer;
    class UdpPeer;

    void ServeTcp(const std::shared_ptr<TcpStream>& stream);
    void ServeWebSocket(const std::shared_ptr<TcpStream>& stream, const WebRequest& upgrade);
    void OnWebSocketFrame(const WebSocketFrame& frame, TcpStream& stream, ServerPeer& peer);
    void ServeUdp();
    /// Reads the frames of one message or batch, and runs the handlers. What it cannot read fails the test.
    void Dispatch(ServerPeer& peer, Wire wire, const std::vector<ByteSpan>& frames, bool batch);
    /// None, and a failure, for a batch that is empty or does not divide into its items.
    static std::optional<std::vector<ByteSpan>> SplitBatch(ByteSpan batch);

    mutable std::recursive_mutex _mutex;
    std::map<std::string, Handler> _handlers;
    bool _echoUnhandled = false;
    std::map<std::string, WebHandler> _webHandlers;
    std::map<Wire, Mode> _modes;
    std::map<Wire, int> _attempts{{Wire::WebSocket, 0}, {Wire::Udp, 0}};
    std::vector<ServerRequest> _requests;
    std::vector<WebRequest> _webRequests;
    std::list<ServerPeer*> _peers;
    int _webSocketPings = 0;

    /// By the client's port.
    std::map<std::uint16_t, std::shared_ptr<UdpPeer>> _udpPeers;
    LoopbackPort _udpPort;
    TcpServer _tcp;
    Worker _udp;
};

}  // namespace Velmor::Testing
