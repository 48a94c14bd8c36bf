#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/bytes.h"

namespace Velmor {

/// For making ids only: MD5 protects nothing.
std::array<std::uint8_t, 16> Md5(ByteSpan data);

std::array<std::uint8_t, 32> Sha256(ByteSpan data);

/// The standard alphabet, padded, on one line.
std::string ToBase64(ByteSpan data);

}  // namespace Velmor
