#pragma once

#include <optional>
#include <span>

#include "backend/client/serialization/dravo_object.h"
#include "backend/client/transport/dravo_message_compressor.h"

namespace Velmor::Dravo {

/// A message in its MessagePack form, on its way out.
struct PackedMessage {
    Bytes Payload;
    /// The size from which it is compressed; none when compression is off.
    std::optional<int> MinBytesToCompress;
};

/// In a batch of either transport, a little-endian length of this many bytes comes before each item.
inline constexpr std::size_t BATCH_LENGTH_BYTES = 3;

void AppendBatchItem(Bytes& batch, ByteSpan item);

/// What a WebSocket message holds: a plain map, AA BB and a compressed map, or AA BC and a batch of those two.
namespace WebSocketFraming {

Bytes Frame(PackedMessage message);
/// A message too long for its length field is logged and left out.
Bytes FrameBatch(std::span<const PackedMessage> messages);

/// What the frame holds, a map or not; none when it is damaged, which is logged. The server sends no batches.
std::optional<DravoValue> Read(ByteSpan frame, DravoMessageCompressor& compressor);
/// None also when the frame holds no map.
DravoObjectPtr Parse(ByteSpan frame, DravoMessageCompressor& compressor);

}  // namespace WebSocketFraming

enum class KcpOpCodes : std::uint8_t {
    None = 0,
    AuthenticationRequest = 1,
    AuthenticationResponse = 2,
    Authenticated = 3,
    DravoRequest = 4,
    DravoResponse = 5,
    DravoRequestCompressed = 6,
    DravoResponseCompressed = 7,
};

/// What a message of the KCP connection holds: an op code, a 32-bit little-endian length, and a map.
namespace KcpFraming {

inline constexpr std::size_t HEADER_BYTES = 5;

/// A request's length counts its own four bytes, unlike a response's. The server relies on it.
Bytes FrameRequest(const PackedMessage& message);
/// An item of a batch has no length of its own.
Bytes FrameBatchItem(const PackedMessage& message);

bool IsResponse(ByteSpan message);
/// `compressed` says so for a response whose op code does not. None when it holds no map or is damaged, which is
/// logged.
DravoObjectPtr ParseResponse(ByteSpan response, bool compressed, DravoMessageCompressor& compressor);

}  // namespace KcpFraming

}  // namespace Velmor::Dravo
