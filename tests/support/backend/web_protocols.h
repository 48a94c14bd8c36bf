#pragma once

#include <map>
#include <string>

#include "support/backend/loopback.h"

// The server's side of HTTP and WebSocket, written by hand so that it owes nothing to the client's libraries and can
// misbehave at will. It reads a client's bytes as strictly as a server does: what a server turns down fails the test.
namespace Velmor::Testing {

struct WebRequest {
    std::string Method;
    std::string Path;
    std::string Version;
    /// By lower-case name. A header that comes twice has its values joined by ", ", as HTTP reads a list.
    std::map<std::string, std::string> Headers;
    std::string Body;
    /// Why it is no HTTP request, such as a header line without a colon; empty for one that is.
    std::string Fault;

    static WebRequest Read(TcpStream& stream);

    /// Empty when it is not there.
    std::string Header(const std::string& name) const;
    /// Whether it asks for a WebSocket, rightly or wrongly.
    bool WantsWebSocket() const { return Headers.contains("upgrade") || Headers.contains("sec-websocket-key"); }
};

struct WebReply {
    enum class Faults { None, Stall, StallInBody, CutBody };

    int Status = 200;
    std::string Body;
    /// Whole lines, each with its "\r\n".
    std::string Headers;
    Faults Fault = Faults::None;

    void Write(TcpStream& stream) const;
};

struct WebSocketFrame {
    enum Kinds : std::uint8_t { CONTINUATION = 0, BINARY = 2, CLOSE = 8, PING = 9, PONG = 10 };

    /// The most that the server takes in one frame.
    static constexpr std::size_t MAX_PAYLOAD = std::size_t{64} << 20;

    Kinds Kind = BINARY;
    Bytes Payload;
    bool Final = true;

    /// Reads a client's frame. One that a server may not read, being unmasked, its length not written in as few
    /// bytes as it takes, or a control frame that is long or cut in parts, fails the test and ends the connection.
    static WebSocketFrame Read(TcpStream& stream);
    void Write(TcpStream& stream) const;
};

/// Turns down, and fails the test on, a request that is no upgrade to the WebSocket at `path` of this server, as a
/// server answers it: 426 for another version of the protocol, 400 for anything else. True when it did.
bool RefuseWrongUpgrade(TcpStream& stream, const WebRequest& request, std::string_view path = "/");

/// Answers the upgrade, or refuses it and ends the connection.
void AcceptWebSocket(TcpStream& stream, const WebRequest& request, std::string_view path = "/");

}  // namespace Velmor::Testing
