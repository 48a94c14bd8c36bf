/*
 * Packs and unpacks raw DEFLATE and gzip data with zlib, in one piece. The public functions choose
 * the format, level and buffer, and leave the work to Pack and Unpack. Failures come out as
 * CompressionError, and a guard frees zlib's state on each way out once it has been set up.
 */
#include "platform/codec/compression.h"

#define ZLIB_CONST
#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include <zlib.h>

namespace Velmor {
namespace {

// zlib takes the container format through the window size.
constexpr int RAW_FORMAT = -MAX_WBITS;
// Adding 16 asks zlib for a gzip header and trailer, while a negative size asks for neither.
constexpr int GZIP_FORMAT = MAX_WBITS + 16;
constexpr int MEMORY_LEVEL = 8;
constexpr std::size_t MIN_OUTPUT_ROOM = 1024;
constexpr std::size_t MAX_STREAM_BYTES = std::numeric_limits<int>::max();

using StreamGuard = std::unique_ptr<z_stream, int (*)(z_streamp)>;

z_stream StreamOver(ByteSpan input) {
    // zlib counts input in a uInt, so a larger size would be cut short by the cast below.
    if (input.size() > MAX_STREAM_BYTES) throw CompressionError("The input is too large");
    z_stream stream{};
    stream.next_in = input.data();
    stream.avail_in = static_cast<uInt>(input.size());
    return stream;
}

Bytes Pack(ByteSpan data, int format, int level) {
    z_stream stream = StreamOver(data);
    if (deflateInit2(&stream, level, Z_DEFLATED, format, MEMORY_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw CompressionError("The compressor could not start");
    }
    const StreamGuard guard(&stream, deflateEnd);

    // deflateBound gives room for the worst case, so one call with Z_FINISH must reach the end of
    // the stream.
    Bytes packed(deflateBound(&stream, data.size()));
    stream.next_out = packed.data();
    stream.avail_out = static_cast<uInt>(packed.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) throw CompressionError("The compressor failed");
    packed.resize(stream.total_out);
    return packed;
}

std::size_t Unpack(ByteSpan input, int format, Bytes& buffer, std::size_t maxBytes) {
    z_stream stream = StreamOver(input);
    if (inflateInit2(&stream, format) != Z_OK) throw CompressionError("The decompressor could not start");
    const StreamGuard guard(&stream, inflateEnd);

    // One byte of room past the limit tells a stream that just fits from one that does not.
    const std::size_t maxRoom = std::min(maxBytes, MAX_STREAM_BYTES) + 1;
    std::size_t size = 0;
    while (true) {
        // The buffer doubles up to the limit plus one. With maxBytes 1500 it goes from empty to
        // 1024 and then 1501 bytes.
        if (size == buffer.size()) buffer.resize(std::min(std::max(size * 2, MIN_OUTPUT_ROOM), maxRoom));
        // A reused buffer may be larger than this call allows, so the room is capped apart from
        // its size.
        const std::size_t room = std::min(buffer.size(), maxRoom);
        stream.next_out = buffer.data() + size;
        stream.avail_out = static_cast<uInt>(room - size);
        const int result = inflate(&stream, Z_NO_FLUSH);
        size = room - stream.avail_out;

        // Checked before the end of the stream, or data ending exactly one byte over the limit
        // would pass.
        if (size == maxRoom) throw CompressionError("The data unpacks to over " + std::to_string(maxBytes) + " bytes");
        if (result == Z_STREAM_END) return size;
        // There is room for output on each turn, so no progress means that the input has run out.
        if (result == Z_BUF_ERROR) throw CompressionError("The compressed data ends early");
        if (result != Z_OK) throw CompressionError(stream.msg ? stream.msg : "The compressed data is damaged");
    }
}

}  // namespace

Bytes Deflate(ByteSpan data) {
    return Pack(data, RAW_FORMAT, Z_BEST_SPEED);
}

ByteSpan Inflate(ByteSpan stream, Bytes& buffer, std::size_t maxBytes) {
    const std::size_t size = Unpack(stream, RAW_FORMAT, buffer, maxBytes);
    // The result points into `buffer` and holds only until the buffer is next changed or freed.
    return {buffer.data(), size};
}

Bytes Gzip(ByteSpan data) {
    return Pack(data, GZIP_FORMAT, Z_DEFAULT_COMPRESSION);
}

Bytes Gunzip(ByteSpan file, std::size_t maxBytes) {
    Bytes data;
    // Unpack leaves the buffer larger than its content; this cuts it to size.
    data.resize(Unpack(file, GZIP_FORMAT, data, maxBytes));
    return data;
}

}  // namespace Velmor
