#pragma once

#include "base/bytes.h"
#include "platform/codec/compression.h"

namespace Velmor::Dravo {

/// The most that a message from the server may be, on the wire or unpacked. Real ones are hundreds of times smaller.
inline constexpr std::size_t MAX_MESSAGE_BYTES = std::size_t{16} << 20;

/// Packs and unpacks messages as raw DEFLATE streams.
class DravoMessageCompressor {
public:
    static Bytes Compress(ByteSpan message) { return Deflate(message); }

    /// The result is valid until the next call. Throws CompressionError.
    ByteSpan Decompress(ByteSpan compressed) { return Inflate(compressed, _decompressionBuffer, MAX_MESSAGE_BYTES); }

private:
    Bytes _decompressionBuffer;
};

}  // namespace Velmor::Dravo
