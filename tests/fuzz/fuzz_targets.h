#pragma once

#include <array>
#include <string_view>

#include "base/bytes.h"

namespace Velmor::Testing {

// Each takes any bytes, and throws or crashes only when the code under it is at fault.
void FuzzMessagePack(ByteSpan input);
void FuzzJson(ByteSpan input);
void FuzzFrame(ByteSpan input);
void FuzzDatagram(ByteSpan input);

struct FuzzTarget {
    /// Also that of its folder in corpus/.
    std::string_view Name;
    void (*Run)(ByteSpan input);
};

inline constexpr std::array FUZZ_TARGETS{
    FuzzTarget{"message_pack", FuzzMessagePack},
    FuzzTarget{"json", FuzzJson},
    FuzzTarget{"frame", FuzzFrame},
    FuzzTarget{"datagram", FuzzDatagram},
};

}  // namespace Velmor::Testing
