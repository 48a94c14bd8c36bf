/*
 * Holds the hex conversion and the out-of-line throw for short reads.
 */
#include "base/bytes.h"

#include "base/format.h"

namespace Velmor {

std::string ToHex(ByteSpan bytes) {
    std::string text;
    // The padding keeps two digits: 10 becomes "0a".
    for (const std::uint8_t byte : bytes) text += Format("{:02x}", byte);
    return text;
}

void ByteReader::ThrowTooShort(std::size_t wanted) const {
    throw MalformedData(Format("the data ends early: {0} bytes wanted, {1} left", wanted, Remaining()));
}

}  // namespace Velmor
