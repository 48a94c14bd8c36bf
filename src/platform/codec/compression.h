#pragma once

#include <cstddef>

#include "base/bytes.h"

namespace Velmor {

/// A compressed stream is damaged, ends early or unpacks to more than the caller allows.
class CompressionError : public MalformedData {
public:
    using MalformedData::MalformedData;
};

/// Packs into a raw DEFLATE stream (no header, no trailer) at the fastest setting.
Bytes Deflate(ByteSpan data);

/// Unpacks a raw DEFLATE stream into `buffer`, which only ever grows, and gives the part that was filled.
/// Throws CompressionError.
ByteSpan Inflate(ByteSpan stream, Bytes& buffer, std::size_t maxBytes);

Bytes Gzip(ByteSpan data);

/// Unpacks a gzip file and checks its checksum. Throws CompressionError.
Bytes Gunzip(ByteSpan file, std::size_t maxBytes);

}  // namespace Velmor
