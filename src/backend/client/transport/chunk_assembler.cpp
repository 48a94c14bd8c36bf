/*
 * Rebuilds a long message from chunks that may come in any order. Add checks a chunk, copies its
 * data to the place its index gives, and once every index is in turns the buffer into a response
 * frame that KcpFraming::ParseResponse can read. Messages in progress are kept by id.
 */
#include "backend/client/transport/chunk_assembler.h"

#include <algorithm>

#include "backend/client/transport/framing.h"
#include "base/log.h"

namespace Velmor::Dravo {
namespace {

// The buffer starts with room for the header, so the data need not move. Three chunks, the last of
// 100 bytes, give a length of 2442 and a frame cut from 3518 bytes to 2447.
Bytes AsResponse(Bytes buffer, std::size_t length) {
    Bytes header{static_cast<std::uint8_t>(KcpOpCodes::DravoResponse)};
    AppendLittle(header, static_cast<std::uint32_t>(length));
    std::ranges::copy(header, buffer.begin());
    buffer.resize(header.size() + length);
    return buffer;
}

}  // namespace

std::optional<Bytes> ChunkAssembler::Add(ByteSpan chunk) {
    ByteReader reader(chunk);
    const std::uint8_t id = reader.Byte();
    const std::size_t index = reader.Byte();
    const std::size_t count = reader.Byte();
    const ByteSpan data = reader.TakeRest();

    const bool last = index + 1 == count;
    // Chunks before the last must be full because CHUNK_DATA_SIZE alone turns an index into an
    // offset. A count of zero fails too, as no index is below it.
    if (index >= count || data.size() > CHUNK_DATA_SIZE || (!last && data.size() < CHUNK_DATA_SIZE)) {
        Log::Warning("KCP: dropped chunk {0} of {1} with {2} bytes", index, count, data.size());
        return std::nullopt;
    }

    ChunkedMessageItem& item = _messages[id];
    if (item.Count != count) {
        // Ids come round again, so what has another count is left over from an older message.
        item.Buffer.resize(KcpFraming::HEADER_BYTES + count * CHUNK_DATA_SIZE);
        item.Count = count;
        item.Length = 0;
        item.Received.reset();
    }
    if (item.Received[index]) return std::nullopt;
    item.Received[index] = true;
    item.Length += data.size();
    std::copy(data.begin(), data.end(), item.Buffer.data() + KcpFraming::HEADER_BYTES + index * CHUNK_DATA_SIZE);
    if (item.Received.count() < count) return std::nullopt;

    Bytes response = AsResponse(std::move(item.Buffer), item.Length);
    _messages.erase(id);
    return response;
}

}  // namespace Velmor::Dravo
