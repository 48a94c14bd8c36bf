#include <algorithm>
#include <bit>

#include "backend/client/serialization/message_pack.h"
#include "backend/client/serialization/message_pack_codes.h"
#include "backend/client/serialization/value_budget.h"
#include "base/text.h"

namespace Velmor::MessagePack {
namespace {

/// A count is only a claim, and nested ones can all claim the same bytes: beyond this, room grows with what is read.
constexpr std::size_t MAX_RESERVED_ITEMS = 4096;

DravoValue ReadValue(ByteReader& in, int depth, ValueBudget& budget);

std::string ReadString(ByteReader& in, std::size_t size) {
    const ByteSpan bytes = in.Take(size);
    std::uint8_t allBits = 0;
    for (const std::uint8_t byte : bytes) allBits |= byte;
    // The round trip replaces what is not valid UTF-8.
    return allBits < 0x80 ? std::string(AsText(bytes)) : EncodeUtf8(DecodeUtf8(AsText(bytes)));
}

/// Any other type byte reads as the empty key.
std::string ReadKey(ByteReader& in) {
    switch (const std::uint8_t code = in.Byte()) {
        case STRING_8: return ReadString(in, in.Byte());
        case STRING_16: return ReadString(in, in.Big<std::uint16_t>());
        case STRING_32: return ReadString(in, in.Big<std::uint32_t>());
        default: return code >= FIX_STRING && code < NIL ? ReadString(in, code - FIX_STRING) : std::string();
    }
}

std::size_t RoomFor(const ByteReader& in, std::size_t count, int depth) {
    if (count > in.Remaining()) throw MalformedData("A count is larger than the data that follows it");
    if (depth >= MessagePackDeserializer::MAX_DEPTH) throw MalformedData("Values are nested too deeply");
    return std::min(count, MAX_RESERVED_ITEMS);
}

DravoValue ReadArray(ByteReader& in, std::size_t count, int depth, ValueBudget& budget) {
    budget.CountList();
    const std::size_t room = RoomFor(in, count, depth);
    budget.CountRoom(room, false);
    auto list = std::make_shared<DravoList>();
    list->reserve(room);
    while (count-- > 0) {
        DravoValue item = ReadValue(in, depth + 1, budget);
        budget.CountItem(item);
        list->push_back(std::move(item));
    }
    return list;
}

DravoValue ReadMap(ByteReader& in, std::size_t count, int depth, ValueBudget& budget) {
    budget.CountObject();
    const std::size_t room = RoomFor(in, count, depth);
    budget.CountRoom(room, true);
    auto object = std::make_shared<DravoObject>();
    object->Reserve(room);
    while (count-- > 0) {
        std::string key = ReadKey(in);
        DravoValue value = ReadValue(in, depth + 1, budget);
        budget.CountEntry(key, value);
        object->Set(std::move(key), std::move(value));
    }
    return object;
}

DravoValue SkipExtension(ByteReader& in, std::size_t size) {
    in.Take(1 + size);  // A type byte comes before the payload.
    return nullptr;
}

DravoValue ReadValue(ByteReader& in, int depth, ValueBudget& budget) {
    const std::uint8_t code = in.Byte();
    if (code < FIX_MAP || code >= NEGATIVE_FIX_INT) return std::int32_t{static_cast<std::int8_t>(code)};
    if (code < FIX_ARRAY) return ReadMap(in, code - FIX_MAP, depth, budget);
    if (code < FIX_STRING) return ReadArray(in, code - FIX_ARRAY, depth, budget);
    if (code < NIL) return ReadString(in, code - FIX_STRING);

    switch (code) {
        case BOOL_FALSE: return false;
        case BOOL_TRUE: return true;
        case BINARY_8: return ToBytes(in.Take(in.Byte()));
        case BINARY_16: return ToBytes(in.Take(in.Big<std::uint16_t>()));
        case BINARY_32: return ToBytes(in.Take(in.Big<std::uint32_t>()));
        case EXTENSION_8: return SkipExtension(in, in.Byte());
        case EXTENSION_16: return SkipExtension(in, in.Big<std::uint16_t>());
        case EXTENSION_32: return SkipExtension(in, in.Big<std::uint32_t>());
        case FLOAT_32: return std::bit_cast<float>(in.Big<std::uint32_t>());
        case FLOAT_64: return std::bit_cast<double>(in.Big<std::uint64_t>());
        case UINT_8: return std::int32_t{in.Byte()};
        case UINT_16: return in.Big<std::uint16_t>();
        case UINT_32: return in.Big<std::uint32_t>();
        case UINT_64: return in.Big<std::uint64_t>();
        case INT_8: return std::int32_t{in.Big<std::int8_t>()};
        case INT_16: return std::int32_t{in.Big<std::int16_t>()};
        case INT_32: return in.Big<std::int32_t>();
        case INT_64: return in.Big<std::int64_t>();
        case FIX_EXTENSION_1:
        case FIX_EXTENSION_2:
        case FIX_EXTENSION_4:
        case FIX_EXTENSION_8:
        case FIX_EXTENSION_16: return SkipExtension(in, std::size_t{1} << (code - FIX_EXTENSION_1));
        case STRING_8: return ReadString(in, in.Byte());
        case STRING_16: return ReadString(in, in.Big<std::uint16_t>());
        case STRING_32: return ReadString(in, in.Big<std::uint32_t>());
        case ARRAY_16: return ReadArray(in, in.Big<std::uint16_t>(), depth, budget);
        case ARRAY_32: return ReadArray(in, in.Big<std::uint32_t>(), depth, budget);
        case MAP_16: return ReadMap(in, in.Big<std::uint16_t>(), depth, budget);
        case MAP_32: return ReadMap(in, in.Big<std::uint32_t>(), depth, budget);
        default: return nullptr;  // Nil, and the one code that the format leaves unused.
    }
}

}  // namespace

DravoValue MessagePackDeserializer::Parse(ByteSpan bytes) {
    ByteReader reader(bytes);
    return Parse(reader);
}

DravoValue MessagePackDeserializer::Parse(ByteReader& reader) {
    ValueBudget budget;
    return ReadValue(reader, 0, budget);
}

}  // namespace Velmor::MessagePack
