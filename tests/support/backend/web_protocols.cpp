/*
 * Plays the server's end of HTTP and WebSocket over a TcpStream. A request is parsed to the end of
 * its headers, and its first defect is stored instead of thrown. The upgrade check looks at that
 * defect before all else, and leads either to a refusal or to the 101 answer, after which frames
 * can pass. Frames are read masked and written unmasked, and one that breaks a rule adds a test
 * failure and throws TcpStream::Closed.
 */
#include "support/backend/web_protocols.h"

#include <algorithm>
#include <optional>

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include "base/format.h"
#include "base/text.h"
#include "platform/codec/digest.h"

namespace Velmor::Testing {
namespace {

constexpr std::size_t MAX_BODY = std::size_t{64} << 20;
constexpr std::size_t MAX_CONTROL_PAYLOAD = 125;

/// Whether a list such as "keep-alive, Upgrade" holds the token, whose case does not count.
bool HasToken(const std::string& list, std::string_view token) {
    const std::vector<std::string> tokens = Split(list, ',');
    // Whole tokens are compared, not parts of them: "keep-alive, Upgrade" splits into "keep-alive"
    // and " Upgrade", and the second matches "upgrade" once trimmed.
    return std::ranges::any_of(tokens, [&](const std::string& each) { return EqualsIgnoreCase(Trim(each), token); });
}

/// A key is 16 bytes in base64, in the one way of writing them.
bool IsKey(const std::string& key) {
    constexpr std::size_t KEY_BYTES = 16, KEY_LENGTH = 24;
    if (key.size() != KEY_LENGTH) return false;
    std::array<std::uint8_t, KEY_LENGTH / 4 * 3> decoded{};
    const auto* text = reinterpret_cast<const std::uint8_t*>(key.data());
    // EVP_DecodeBlock counts padding as data, so 24 characters give 18 bytes, the last two of them
    // zero for a padded key. That is why the buffer is larger than the key.
    if (EVP_DecodeBlock(decoded.data(), text, static_cast<int>(key.size())) != static_cast<int>(decoded.size())) {
        return false;
    }
    // Encoding the 16 bytes again catches other spellings of the same key. "AA==" and "AB=="
    // decode to the same byte, for one, but only the first comes back from the encoder.
    return ToBase64(ByteSpan(decoded).first(KEY_BYTES)) == key;
}

/// Every address that a test gives names the port, so a host without it, or with another, is the client's fault.
bool NamesThisServer(const std::string& host, std::uint16_t port) {
    const std::size_t colon = host.rfind(':');
    // A comma or a space means two joined Host headers or a malformed one. Without that test
    // "a:80, b:80" would pass for port 80, since only what follows the last colon is compared. A
    // bare ":80" fails because it names no host.
    return colon != std::string::npos && colon > 0 && host.find_first_of(", ") == std::string::npos &&
           host.substr(colon + 1) == std::to_string(port);
}

struct Refusal {
    std::string Why;
    WebReply Answer{400};
};

// Gives the first reason to refuse, or nothing for a proper upgrade. The parse fault has to come
// first: after a bad request line the method, path and version are empty, and would be blamed
// instead.
std::optional<Refusal> CheckUpgrade(const WebRequest& request, std::string_view path, std::uint16_t port) {
    if (!request.Fault.empty()) return Refusal{request.Fault};
    if (request.Method != "GET") return Refusal{"the method " + request.Method};
    if (request.Version != "HTTP/1.1") return Refusal{"the version " + request.Version};
    if (request.Path != path) return Refusal{Format("the path {0}, where the socket is at {1}", request.Path, path)};
    if (!NamesThisServer(request.Header("host"), port)) return Refusal{"the host \"" + request.Header("host") + "\""};
    if (!HasToken(request.Header("upgrade"), "websocket")) {
        return Refusal{"Upgrade: \"" + request.Header("upgrade") + "\""};
    }
    if (!HasToken(request.Header("connection"), "upgrade")) {
        return Refusal{"Connection: \"" + request.Header("connection") + "\""};
    }
    if (request.Header("sec-websocket-version") != "13") {
        return Refusal{"Sec-WebSocket-Version: \"" + request.Header("sec-websocket-version") + "\"",
                       {.Status = 426, .Headers = "Sec-WebSocket-Version: 13\r\n"}};
    }
    if (!IsKey(request.Header("sec-websocket-key"))) {
        return Refusal{"Sec-WebSocket-Key: \"" + request.Header("sec-websocket-key") + "\""};
    }
    return std::nullopt;
}

/// A server fails the connection on such a frame, and reads nothing after it.
[[noreturn]] void FailConnection(const std::string& why) {
    // ADD_FAILURE records the failure and carries on, so it is the throw that stops the reading.
    ADD_FAILURE() << "A frame " << why;
    throw TcpStream::Closed{};
}

}  // namespace

WebRequest WebRequest::Read(TcpStream& stream) {
    WebRequest request;
    const std::string startLine = stream.ReadLine();
    const std::vector<std::string> start = Split(startLine, ' ');
    if (start.size() == 3) {
        request.Method = start[0];
        request.Path = start[1];
        request.Version = start[2];
    } else {
        request.Fault = "the request line \"" + startLine + "\"";
    }
    // A bad line does not end the loop. The headers are read up to the empty line, and the first
    // fault is the one kept.
    for (std::string line = stream.ReadLine(); !line.empty(); line = stream.ReadLine()) {
        const std::size_t colon = line.find(':');
        const std::string name = line.substr(0, colon);
        // Without a colon, the name is the whole line. The blank test turns down "Host : x" as
        // well as a continued line that begins with a space.
        if (colon == std::string::npos || name.empty() || name.find_first_of(" \t") != std::string::npos) {
            if (request.Fault.empty()) request.Fault = "the header line \"" + line + "\"";
            continue;
        }
        std::string& value = request.Headers[ToLower(name)];
        value += std::string(value.empty() ? "" : ", ") + std::string(Trim(line.substr(colon + 1)));
    }

    const std::string length = request.Header("content-length");
    if (length.empty() || !request.Fault.empty()) return request;
    // Nine digits at most keep std::stoul from overflowing, and are enough for MAX_BODY, which has
    // eight. A length sent twice arrives as "5, 5" and fails the digit test.
    if (length.size() > 9 || !std::ranges::all_of(length, IsDigit) || std::stoul(length) > MAX_BODY) {
        request.Fault = "Content-Length: " + length;
        return request;
    }
    request.Body = AsText(stream.Read(std::stoul(length)));
    return request;
}

std::string WebRequest::Header(const std::string& name) const {
    const auto header = Headers.find(name);
    return header == Headers.end() ? "" : header->second;
}

void WebReply::Write(TcpStream& stream) const {
    if (Fault == Faults::Stall) stream.Stall();
    stream.Write(Format("HTTP/1.1 {0} Status\r\nContent-Length: {1}\r\nConnection: close\r\n{2}\r\n", Status,
                        Body.size(), Headers));
    // The length already sent is that of the full body, so a body of 10 bytes cut to 5 leaves the
    // client short of what it was promised.
    stream.Write(Fault == Faults::None ? Body : Body.substr(0, Body.size() / 2));
    if (Fault == Faults::StallInBody) stream.Stall();
}

WebSocketFrame WebSocketFrame::Read(TcpStream& stream) {
    // The first byte holds the final bit, three reserved bits and four bits of kind; the second
    // holds the mask bit and seven bits of length.
    const Bytes start = stream.Read(2);
    // A client masks every frame, and asks for no extension.
    if ((start[1] & 0x80) == 0) FailConnection("from the client that is not masked");
    if ((start[0] & 0x70) != 0) FailConnection("with reserved bits set");
    const auto kind = static_cast<Kinds>(start[0] & 0x0F);
    const bool final = (start[0] & 0x80) != 0;

    // A length up to 125 stands for itself, 126 says that two bytes of length follow, and 127 that
    // eight do, the high byte first. So 300 comes as 126, 1, 44.
    std::uint64_t size = start[1] & 0x7F;
    if (size == 126) {
        size = ByteReader(stream.Read(2)).Big<std::uint16_t>();
        if (size < 126) FailConnection(Format("whose length {0} is written in two bytes more than it takes", size));
    } else if (size == 127) {
        size = ByteReader(stream.Read(8)).Big<std::uint64_t>();
        if (size >> 63 != 0) FailConnection("whose length has its top bit set");
        if (size <= UINT16_MAX) FailConnection(Format("whose length {0} is written in eight bytes", size));
    }
    // CLOSE is 8, the bit that the control kinds 8, 9 and 10 share and the data kinds 0 and 2
    // lack, so it serves as the mask here.
    if ((kind & CLOSE) != 0 && (size > MAX_CONTROL_PAYLOAD || !final)) {
        FailConnection(
            Format("of the kind {0} and {1} bytes{2}, where a control frame is one whole frame of at "
                   "most 125",
                   int{kind}, size, final ? "" : ", not the last of its message"));
    }
    // Tested before the payload is read, so that a huge stated length is never asked of the
    // stream.
    if (size > MAX_PAYLOAD) FailConnection(Format("of {0} bytes", size));

    const Bytes mask = stream.Read(4);
    WebSocketFrame frame{kind, stream.Read(size), final};
    // The four mask bytes repeat along the payload: byte 5 is combined with mask byte 1.
    for (std::size_t i = 0; i < size; ++i) frame.Payload[i] ^= mask[i % 4];
    return frame;
}

void WebSocketFrame::Write(TcpStream& stream) const {
    // A final binary frame starts with 0x82. The length byte that follows leaves its top bit
    // clear, which tells the client that no mask comes.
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

bool RefuseWrongUpgrade(TcpStream& stream, const WebRequest& request, std::string_view path) {
    const std::optional<Refusal> refusal = CheckUpgrade(request, path, stream.LocalPort());
    if (!refusal) return false;
    ADD_FAILURE() << "An upgrade request that a server turns down, for " << refusal->Why;
    refusal->Answer.Write(stream);
    return true;
}

void AcceptWebSocket(TcpStream& stream, const WebRequest& request, std::string_view path) {
    if (RefuseWrongUpgrade(stream, request, path)) throw TcpStream::Closed{};
    // The key goes into the hash as the text that was sent, not decoded, followed by the fixed
    // string of the WebSocket protocol. The client computes the same digest and compares.
    const std::string key = request.Header("sec-websocket-key") + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
    std::array<std::uint8_t, SHA_DIGEST_LENGTH> digest{};
    SHA1(AsBytes(key).data(), key.size(), digest.data());
    stream.Write(
        Format("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
               "Sec-WebSocket-Accept: {0}\r\n\r\n",
               ToBase64(digest)));
}

}  // namespace Velmor::Testing
