#pragma once

#include <cstdint>

namespace Velmor::MessagePack {

/// The first byte of a value. The "fix" forms carry a small length or number in their low bits.
enum Code : std::uint8_t {
    FIX_MAP = 0x80,
    FIX_ARRAY = 0x90,
    FIX_STRING = 0xA0,
    NIL = 0xC0,
    BOOL_FALSE = 0xC2,
    BOOL_TRUE = 0xC3,
    BINARY_8 = 0xC4,
    BINARY_16 = 0xC5,
    BINARY_32 = 0xC6,
    EXTENSION_8 = 0xC7,
    EXTENSION_16 = 0xC8,
    EXTENSION_32 = 0xC9,
    FLOAT_32 = 0xCA,
    FLOAT_64 = 0xCB,
    UINT_8 = 0xCC,
    UINT_16 = 0xCD,
    UINT_32 = 0xCE,
    UINT_64 = 0xCF,
    INT_8 = 0xD0,
    INT_16 = 0xD1,
    INT_32 = 0xD2,
    INT_64 = 0xD3,
    FIX_EXTENSION_1 = 0xD4,
    FIX_EXTENSION_2 = 0xD5,
    FIX_EXTENSION_4 = 0xD6,
    FIX_EXTENSION_8 = 0xD7,
    FIX_EXTENSION_16 = 0xD8,
    STRING_8 = 0xD9,
    STRING_16 = 0xDA,
    STRING_32 = 0xDB,
    ARRAY_16 = 0xDC,
    ARRAY_32 = 0xDD,
    MAP_16 = 0xDE,
    MAP_32 = 0xDF,
    NEGATIVE_FIX_INT = 0xE0,
};

}  // namespace Velmor::MessagePack
