/*
 * Feeds arbitrary bytes to the decoders for MessagePack, JSON, frames and datagrams. Where a
 * decoder may refuse its input, Attempt turns that refusal into an empty result. Other exceptions,
 * among them those of Require, leave the target and count as a finding. Values that were accepted
 * are converted, written out and read again. For datagrams the input is a script that plays both
 * the network and the server to one connection.
 */
#include "fuzz/fuzz_targets.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "backend/client/serialization/json_decoder.h"
#include "backend/client/serialization/message_pack.h"
#include "backend/client/transport/framing.h"
#include "backend/client/transport/kcp_connection.h"
#include "backend/client/web_image.h"
#include "support/backend/fake_datagram_socket.h"

namespace Velmor::Testing {
namespace {

using namespace Dravo;
using namespace MessagePack;

void Require(bool holds, const char* claim) {
    if (!holds) throw std::logic_error(claim);
}

/// None when `read` refuses its input, which is its right.
template <class Read>
std::optional<DravoValue> Attempt(Read read) {
    try {
        return read();
    } catch (const MalformedData&) {
        // Only this type counts as a refusal; anything else passes through to the caller.
        return std::nullopt;
    }
}

Bytes Pack(const DravoObject& object) {
    Bytes buffer;
    return ToBytes(MessagePackSerializerNonAlloc().Serialize(buffer, object));
}

/// What the library goes on to do with a value from outside.
void Use(const DravoValue& value) {
    // The results are of no interest, only that none of these calls throws.
    value.ConvertTo<bool>();
    value.ConvertTo<std::int32_t>();
    value.ConvertTo<std::uint64_t>();
    value.ConvertTo<float>();
}

/// A connection whose server is played by the input.
class DatagramScript {
public:
    DatagramScript() : DatagramScript(std::make_unique<FakeDatagramSocket>()) {}

    /// Each step is a byte that says what to do, a two-byte length, and that many bytes.
    void Play(ByteReader script) {
        // Three bytes are the head of a step, so one or two left at the end are ignored.
        while (script.Remaining() >= 3) {
            const std::uint8_t step = script.Byte();
            const std::size_t size = script.Little<std::uint16_t>();
            // A length that promises more than is left takes just the rest.
            Step(step, script.Take(std::min(size, script.Remaining())));
            _connection.Tick();
        }
        // The script may have ended the connection already. Either way exactly one ending must
        // have been told, neither none nor two.
        _connection.Disconnect();
        Require(_endings == 1, "A connection ends once");
    }

private:
    explicit DatagramScript(std::unique_ptr<FakeDatagramSocket> socket)
        : _socket(*socket), _connection(std::move(socket), [this] { return _now; }) {
        _connection.OnDisconnected = [this] { ++_endings; };
        _connection.OnData = [this](ByteSpan data, KcpChannel, bool compressed) {
            // Parsing is only for data that has been recognised as a response.
            if (KcpFraming::IsResponse(data)) KcpFraming::ParseResponse(data, compressed, _compressor);
        };
        _connection.Connect("server", 1, 3000, 5000);
    }

    void Step(std::uint8_t step, ByteSpan bytes) {
        // The upper six bits move the clock and the lower two choose the action. A step of 11 adds
        // 11 / 4 * 10 = 20 and, as 11 % 4 is 3, sends from the server.
        _now += step / 4 * 10;
        Bytes content = ToBytes(bytes);
        switch (step % 4) {
            case 0: return _socket.Inbox.push_back(content);
            case 1: return _connection.SendData(content, KcpChannel::Reliable);
            // Chance would seldom make a sound KCP header, or a chunk of the full size.
            case 2: content.resize(KcpConnection::MAX_KCP_MESSAGE_SIZE - 1); [[fallthrough]];
            // Goes through a real KCP sender, whose segments come back through FromServer with
            // valid headers.
            default: _server.Send(content); _server.Flush();
        }
    }

    void FromServer(ByteSpan segments) {
        // Starts a datagram of one byte, the channel, and puts the segments after it.
        Append(_socket.Inbox.emplace_back(1, static_cast<std::uint8_t>(KcpChannel::Reliable)), segments);
    }

    // The connection reads this as its clock, so time passes only by the script.
    std::uint32_t _now = 0;
    int _endings = 0;
    DravoMessageCompressor _compressor;
    // Owned by the connection. It has to be declared before it, as the reference is taken from the
    // pointer that the connection then takes over.
    FakeDatagramSocket& _socket;
    KcpConnection _connection;
    Kcp _server{{.Mtu = KcpConnection::ENGINE_SETTINGS.Mtu}, [this](ByteSpan segments) { FromServer(segments); }};
};

}  // namespace

void FuzzMessagePack(ByteSpan input) {
    const std::optional<DravoValue> value = Attempt([&] { return MessagePackDeserializer::Parse(input); });
    if (!value) return;
    Use(*value);
    Require(nlohmann::json::accept(DravoObject::ConvertToJSONString(*value)), "What is written is JSON");

    const DravoObjectPtr object = value->AsObject();
    // Only an object can be packed again below.
    if (!object) return;
    const Bytes packed = Pack(*object);
    // Bytes go out as an array, which is one level deeper and so may pass the limit.
    const std::optional<DravoValue> again = Attempt([&] { return MessagePackDeserializer::Parse(packed); });
    // Compares bytes with bytes. A refusal is excused only for long inputs: each level of nesting
    // costs at least one byte, so an input shorter than the limit cannot come near it.
    Require(again ? Pack(*again->AsObject()) == packed : input.size() >= MessagePackDeserializer::MAX_DEPTH,
            "What was written reads back the same");
}

void FuzzJson(ByteSpan input) {
    const auto decode = [&](bool strict) {
        return Attempt([&] { return JSONDecoder(AsText(input), strict).GetValue(); });
    };
    const std::optional<DravoValue> lenient = decode(false);
    if (lenient) {
        Use(*lenient);
        // Stands outside Attempt, so a refusal of the library's own output is a finding.
        JSONDecoder(DravoObject::ConvertToJSONString(*lenient), true);
    }
    if (const std::optional<DravoValue> strict = decode(true)) {
        // Whatever the strict mode accepts, the lenient one must read alike. The reverse is not
        // asked for.
        Require(lenient && lenient->ToString() == strict->ToString(), "The lenient mode only adds to the strict one");
    }
}

void FuzzFrame(ByteSpan input) {
    DravoMessageCompressor compressor;
    // Not wrapped in Attempt: a malformed frame must be dealt with without an exception.
    WebSocketFraming::Parse(input, compressor);
    if (KcpFraming::IsResponse(input)) {
        // The flag does not come from the input, so both values are tried on the same bytes.
        for (const bool compressed : {false, true}) KcpFraming::ParseResponse(input, compressed, compressor);
    }
    Utils::WebImage::FromFile(ToBytes(input));
}

void FuzzDatagram(ByteSpan input) {
    DatagramScript().Play(ByteReader(input));
}

}  // namespace Velmor::Testing
