#pragma once

#include "backend/client/serialization/dravo_object.h"
#include "base/bytes.h"

namespace Velmor::MessagePack {

/// Writes messages into a buffer that the caller keeps, and so allocates only while that buffer still grows.
class MessagePackSerializerNonAlloc {
public:
    /// The largest size that a buffer has been grown to.
    std::size_t MaxUsedBufferSize = 0;

    /// Writes from `position` on, and gives the buffer from its start to the end of what was written.
    ByteSpan Serialize(Bytes& buffer, std::size_t position, const DravoObject& data);
    ByteSpan Serialize(Bytes& buffer, const DravoObject& data) { return Serialize(buffer, 0, data); }
};

/// Reads one value and leaves what follows it. A number keeps the kind of its type code, and an extension reads as
/// null. Throws MalformedData when the data ends early, is nested too deeply or builds more than a `ValueBudget`.
class MessagePackDeserializer {
public:
    static constexpr int MAX_DEPTH = 128;

    static DravoValue Parse(ByteSpan bytes);
    static DravoValue Parse(ByteReader& reader);
};

}  // namespace Velmor::MessagePack
