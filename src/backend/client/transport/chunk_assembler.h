#pragma once

#include <bitset>
#include <map>
#include <optional>

#include "base/bytes.h"

namespace Velmor::Dravo {

/// Puts together the messages that were too long for one KCP message. A chunk is the message's id, the chunk's index
/// and the number of chunks, a byte each, and then its data.
class ChunkAssembler {
public:
    static constexpr std::size_t CHUNK_HEADER_SIZE = 3;
    /// The data of every chunk but the last.
    static constexpr std::size_t CHUNK_DATA_SIZE = 1171;
    static constexpr std::size_t MAX_CHUNKS = 255;

    /// Gives the message, framed as a response, once every index has come. A chunk that cannot be right is logged and
    /// dropped, and a repeated one changes nothing.
    std::optional<Bytes> Add(ByteSpan chunk);

private:
    struct ChunkedMessageItem {
        /// Room for the response's header, then the data.
        Bytes Buffer;
        std::size_t Count = 0;
        std::size_t Length = 0;
        std::bitset<MAX_CHUNKS> Received;
    };

    std::map<std::uint8_t, ChunkedMessageItem> _messages;
};

}  // namespace Velmor::Dravo
