#pragma once

#include <map>
#include <string>

#include "support/backend/loopback.h"

// The server's side of HTTP and WebSocket, written by hand so that it owes nothing to the client's libraries and can
// misbehave at will.
namespace Velmor::Testing {

struct WebRequest {
    std::string Method;
    std::string Path;
    /// By lower-case name.
    std::map<std::string, std::string> Headers;
    std::string Body;

    static WebRequest Read(TcpStream& stream);

    bool WantsWebSocket() const { return Headers.contains("sec-websocket-key"); }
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

    Kinds Kind = BINARY;
    Bytes Payload;
    bool Final = true;

    static WebSocketFrame Read(TcpStream& stream);
    void Write(TcpStream& stream) const;
};

void AcceptWebSocket(TcpStream& stream, const WebRequest& request);

}  // namespace Velmor::Testing
