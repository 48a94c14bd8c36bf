#include "support/backend/web_protocols.h"

#include <gtest/gtest.h>
#include <openssl/sha.h>

#include "base/format.h"
#include "base/text.h"
#include "platform/codec/digest.h"

namespace Velmor::Testing {

WebRequest WebRequest::Read(TcpStream& stream) {
    const std::vector<std::string> start = Split(stream.ReadLine(), ' ');
    WebRequest request{start.at(0), start.at(1)};
    for (std::string line = stream.ReadLine(); !line.empty(); line = stream.ReadLine()) {
        const std::size_t colon = line.find(':');
        request.Headers[ToLower(line.substr(0, colon))] = Trim(line.substr(colon + 1));
    }
    if (request.Headers.contains("content-length")) {
        request.Body = AsText(stream.Read(std::stoul(request.Headers["content-length"])));
    }
    return request;
}

void WebReply::Write(TcpStream& stream) const {
    if (Fault == Faults::Stall) stream.Stall();
    stream.Write(Format("HTTP/1.1 {0} Status\r\nContent-Length: {1}\r\nConnection: close\r\n{2}\r\n", Status,
                        Body.size(), Headers));
    stream.Write(Fault == Faults::None ? Body : Body.substr(0, Body.size() / 2));
    if (Fault == Faults::StallInBody) stream.Stall();
}

WebSocketFrame WebSocketFrame::Read(TcpStream& stream) {
    const Bytes start = stream.Read(2);
    // A client masks every frame, and asks for no extension.
    const bool masked = (start[1] & 0x80) != 0;
    EXPECT_TRUE(masked) << "An unmasked frame from the client";
    EXPECT_EQ(start[0] & 0x70, 0) << "A frame with reserved bits set";
    std::size_t size = start[1] & 0x7F;
    if (size == 126) {
        size = ByteReader(stream.Read(2)).Big<std::uint16_t>();
    } else if (size == 127) {
        size = ByteReader(stream.Read(8)).Big<std::uint64_t>();
    }
    const Bytes mask = masked ? stream.Read(4) : Bytes(4, 0);
    WebSocketFrame frame{static_cast<Kinds>(start[0] & 0x0F), stream.Read(size), (start[0] & 0x80) != 0};
    for (std::size_t i = 0; i < size; ++i) frame.Payload[i] ^= mask[i % 4];
    return frame;
}

void WebSocketFrame::Write(TcpStream& stream) const {
    Bytes bytes{static_cast<std::uint8_t>((Final ? 0x80 : 0) | Kind)};
    if (Payload.size() < 126) {
        bytes.push_back(static_cast<std::uint8_t>(Payload.size()));
    } else if (Payload.size() <= UINT16_MAX) {
        bytes.push_back(126);
        AppendBig(bytes, static_cast<std::uint16_t>(Payload.size()));
    } else {
        bytes.push_back(127);
        AppendBig(bytes, std::uint64_t{Payload.size()});
    }
    Append(bytes, Payload);
    stream.Write(bytes);
}

void AcceptWebSocket(TcpStream& stream, const WebRequest& request) {
    EXPECT_EQ(request.Method, "GET");
    EXPECT_EQ(ToLower(request.Headers.contains("upgrade") ? request.Headers.at("upgrade") : ""), "websocket");
    EXPECT_EQ(request.Headers.contains("sec-websocket-version") ? request.Headers.at("sec-websocket-version") : "",
              "13");
    const std::string key = request.Headers.at("sec-websocket-key") + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
    std::array<std::uint8_t, SHA_DIGEST_LENGTH> digest{};
    SHA1(AsBytes(key).data(), key.size(), digest.data());
    stream.Write(
        Format("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
               "Sec-WebSocket-Accept: {0}\r\n\r\n",
               ToBase64(digest)));
}

}  // namespace Velmor::Testing
