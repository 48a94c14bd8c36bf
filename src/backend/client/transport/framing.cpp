/*
 * Turns packed messages into the bytes of the two transports and received bytes back into values.
 * On the way out, a message is compressed if it reaches its own threshold, then marked by a prefix
 * (WebSocket) or an op code (KCP). On the way in, the mark decides whether the compressor runs
 * before the MessagePack parser. Malformed data is logged and ends as an empty result, not an
 * exception. The caller owns the compressor, whose buffer each unpacking reuses.
 */
#include "backend/client/transport/framing.h"

#include <algorithm>
#include <array>
#include <utility>

#include "backend/client/debug_logger.h"
#include "backend/client/serialization/message_pack.h"

namespace Velmor::Dravo {
namespace {

constexpr std::array<std::uint8_t, 2> COMPRESSED_HEADER{0xAA, 0xBB};
constexpr std::array<std::uint8_t, 2> BATCH_HEADER{0xAA, 0xBC};
constexpr std::size_t MAX_BATCH_ITEM_BYTES = (std::size_t{1} << (8 * BATCH_LENGTH_BYTES)) - 1;

/// None when the message, with `headerBytes` before it, is too small to be worth it.
std::optional<Bytes> CompressIfLarge(const PackedMessage& message, std::size_t headerBytes) {
    // The threshold is inclusive and counts the header: with a minimum of 100, a KCP request of 95
    // payload bytes and 5 of header is compressed. cmp_less compares by value, so a negative
    // minimum is not turned into a huge unsigned one.
    const std::size_t size = headerBytes + message.Payload.size();
    if (!message.MinBytesToCompress || std::cmp_less(size, *message.MinBytesToCompress)) return std::nullopt;
    DebugLogger::Log("[DravoClient] compress message");
    return DravoMessageCompressor::Compress(message.Payload);
}

std::optional<DravoValue> ReadPayload(ByteSpan payload, bool compressed, DravoMessageCompressor& compressor) {
    try {
        if (compressed) payload = compressor.Decompress(payload);
        return MessagePack::MessagePackDeserializer::Parse(payload);
    } catch (const MalformedData& error) {
        DebugLogger::LogWarning("[DravoClient] Dropped a damaged message: {0}", error.what());
        return std::nullopt;
    }
}

DravoObjectPtr ParsePayload(ByteSpan payload, bool compressed, DravoMessageCompressor& compressor) {
    const std::optional<DravoValue> value = ReadPayload(payload, compressed, compressor);
    return value ? value->AsObject() : nullptr;
}

Bytes FrameForKcp(const PackedMessage& message, bool withLength) {
    const std::size_t headerBytes = withLength ? KcpFraming::HEADER_BYTES : 1;
    const std::optional<Bytes> compressed = CompressIfLarge(message, headerBytes);
    const Bytes& payload = compressed ? *compressed : message.Payload;

    Bytes frame;
    frame.reserve(headerBytes + payload.size());
    frame.push_back(
        static_cast<std::uint8_t>(compressed ? KcpOpCodes::DravoRequestCompressed : KcpOpCodes::DravoRequest));
    // The length is that of the payload as sent, after any compression, plus four: ten bytes of
    // payload give 14 here and a frame of 15.
    if (withLength) AppendLittle(frame, static_cast<std::uint32_t>(payload.size() + sizeof(std::uint32_t)));
    Append(frame, payload);
    return frame;
}

}  // namespace

void AppendBatchItem(Bytes& batch, ByteSpan item) {
    // The length has three bytes, so an item must not exceed MAX_BATCH_ITEM_BYTES; 300 becomes 2C
    // 01 00.
    AppendLittle(batch, item.size(), BATCH_LENGTH_BYTES);
    Append(batch, item);
}

Bytes WebSocketFraming::Frame(PackedMessage message) {
    std::optional<Bytes> compressed = CompressIfLarge(message, 0);
    if (!compressed) return std::move(message.Payload);
    compressed->insert(compressed->begin(), COMPRESSED_HEADER.begin(), COMPRESSED_HEADER.end());
    return std::move(*compressed);
}

Bytes WebSocketFraming::FrameBatch(std::span<const PackedMessage> messages) {
    Bytes batch = ToBytes(BATCH_HEADER);
    for (const PackedMessage& message : messages) {
        // Each item is framed by itself, so compressed and plain ones can stand side by side.
        const Bytes frame = Frame(message);
        if (frame.size() <= MAX_BATCH_ITEM_BYTES) {
            AppendBatchItem(batch, frame);
        } else {
            DebugLogger::LogError("[DravoClient] Dropped a message of {0} bytes: too long for a batch", frame.size());
        }
    }
    return batch;
}

std::optional<DravoValue> WebSocketFraming::Read(ByteSpan frame, DravoMessageCompressor& compressor) {
    // A MessagePack map never starts with AA, so the two kinds cannot be confused. A frame shorter
    // than the mark just does not match.
    const bool compressed = AsText(frame).starts_with(AsText(COMPRESSED_HEADER));
    return ReadPayload(frame.subspan(compressed ? COMPRESSED_HEADER.size() : 0), compressed, compressor);
}

DravoObjectPtr WebSocketFraming::Parse(ByteSpan frame, DravoMessageCompressor& compressor) {
    const std::optional<DravoValue> value = Read(frame, compressor);
    return value ? value->AsObject() : nullptr;
}

Bytes KcpFraming::FrameRequest(const PackedMessage& message) {
    return FrameForKcp(message, true);
}

Bytes KcpFraming::FrameBatchItem(const PackedMessage& message) {
    return FrameForKcp(message, false);
}

bool KcpFraming::IsResponse(ByteSpan message) {
    const KcpOpCodes opCode = message.empty() ? KcpOpCodes::None : KcpOpCodes{message.front()};
    return opCode == KcpOpCodes::DravoResponse || opCode == KcpOpCodes::DravoResponseCompressed;
}

DravoObjectPtr KcpFraming::ParseResponse(ByteSpan response, bool compressed, DravoMessageCompressor& compressor) {
    if (response.size() < HEADER_BYTES) {
        DebugLogger::LogError("[KcpTransport] ProcessMessage - A message of {0} bytes has no length", response.size());
        return nullptr;
    }
    ByteReader reader(response);
    const KcpOpCodes opCode{reader.Byte()};
    // Read without a sign, a negative length is simply too large.
    const auto length = reader.Little<std::uint32_t>();
    // Bytes after the stated length are ignored; only a length that runs past the end is refused.
    if (length > reader.Remaining()) {
        DebugLogger::LogError(
            "[KcpTransport] ProcessMessage - Message lenght (${0} bytes) is greater than the buffer size (${1} bytes)",
            length, response.size());
        return nullptr;
    }
    // Either sign will do. ChunkAssembler labels every message DravoResponse, so for chunks the
    // argument is the only sign of compression.
    return ParsePayload(reader.Take(length), compressed || opCode == KcpOpCodes::DravoResponseCompressed, compressor);
}

}  // namespace Velmor::Dravo
