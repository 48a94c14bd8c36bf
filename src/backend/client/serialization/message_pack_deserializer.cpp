#include <algorithm>
#include <bit>
#include <cstring>

#include "backend/client/serialization/message_pack.h"
#include "backend/client/serialization/message_pack_codes.h"
#include "backend/client/serialization/value_budget.h"
#include "base/text.h"

namespace Velmor::MessagePack {
namespace {

/// A count is only a claim, and nested ones can all claim the same bytes: beyond this, room grows with what is read.
constexpr std::size_t MAX_RESERVED_ITEMS = 4096;

template <class Word>
Word Load(const std::uint8_t* bytes) {
    Word word;
    std::memcpy(&word, bytes, sizeof(Word));
    return word;
}

/// Whether every byte is below 0x80, which is most texts and nearly every key. Read a word at a time, the last word
/// overlapping the one before; below four bytes, the first, the middle and the last cover them all.
[[gnu::always_inline]] inline bool IsAscii(ByteSpan bytes) {
    const std::uint8_t* at = bytes.data();
    std::size_t size = bytes.size();
    std::uint64_t bits = 0;
    if (size >= 8) {
        for (; size > 8; at += 8, size -= 8) bits |= Load<std::uint64_t>(at);
        bits |= Load<std::uint64_t>(at + size - 8);
    } else if (size >= 4) {
        bits = Load<std::uint32_t>(at) | Load<std::uint32_t>(at + size - 4);
    } else if (size > 0) {
        bits = at[0] | at[size / 2] | at[size - 1];
    }
    return (bits & 0x8080'8080'8080'8080) == 0;
}

/// Whether each sequence is the shortest form of a character that is neither a surrogate nor beyond U+10FFFF, which
/// is exactly when the round trip through characters gives the same bytes back.
bool IsValidUtf8(ByteSpan bytes) {
    constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
    for (std::size_t at = 0; at < bytes.size();) {
        const std::uint8_t lead = bytes[at];
        const std::size_t length = std::countl_one(lead);
        if (length == 0) {
            ++at;
            continue;
        }
        if (length == 1 || length > 4 || length > bytes.size() - at) return false;
        char32_t code = lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) {
            const std::uint8_t next = bytes[at + i];
            if ((next & 0xC0) != 0x80) return false;
            code = code << 6 | (next & 0x3F);
        }
        if (code < SMALLEST[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        at += length;
    }
    return true;
}

/// What is not valid UTF-8 is replaced, by the round trip through characters; the rest is taken as it is.
[[gnu::always_inline]] inline bool IsText(ByteSpan bytes) {
    return IsAscii(bytes) || IsValidUtf8(bytes);
}

std::string Repaired(ByteSpan bytes) {
    return EncodeUtf8(DecodeUtf8(AsText(bytes)));
}

/// Reads one value, counting what it builds.
class ValueReader {
public:
    explicit ValueReader(ByteReader in) : _in(in) {}

    DravoValue Read(int depth);
    /// What follows the value.
    const ByteReader& Rest() const { return _in; }

private:
    DravoValue ReadString(std::size_t size) {
        const ByteSpan bytes = _in.Take(size);
        return IsText(bytes) ? DravoValue(AsText(bytes)) : DravoValue(Repaired(bytes));
    }

    /// The bytes of a key. Any other type byte reads as the empty key.
    ByteSpan ReadKey() {
        switch (const std::uint8_t code = _in.Byte()) {
            case STRING_8: return _in.Take(_in.Byte());
            case STRING_16: return _in.Take(_in.Big<std::uint16_t>());
            case STRING_32: return _in.Take(_in.Big<std::uint32_t>());
            default: return code >= FIX_STRING && code < NIL ? _in.Take(code - FIX_STRING) : ByteSpan();
        }
    }

    std::size_t RoomFor(std::size_t count, int depth) const {
        if (count > _in.Remaining()) throw MalformedData("A count is larger than the data that follows it");
        if (depth >= MessagePackDeserializer::MAX_DEPTH) throw MalformedData("Values are nested too deeply");
        return std::min(count, MAX_RESERVED_ITEMS);
    }

    DravoValue ReadArray(std::size_t count, int depth);
    DravoValue ReadMap(std::size_t count, int depth);

    DravoValue SkipExtension(std::size_t size) {
        _in.Take(1 + size);  // A type byte comes before the payload.
        return nullptr;
    }

    ByteReader _in;
    ValueBudget _budget;
};

DravoValue ValueReader::ReadArray(std::size_t count, int depth) {
    _budget.CountList();
    const std::size_t room = RoomFor(count, depth);
    _budget.CountRoom(room, false);
    auto list = std::make_shared<DravoList>();
    list->reserve(room);
    while (count-- > 0) {
        list->push_back(Read(depth + 1));
        _budget.CountItem(list->back());
    }
    return list;
}

DravoValue ValueReader::ReadMap(std::size_t count, int depth) {
    _budget.CountObject();
    const std::size_t room = RoomFor(count, depth);
    _budget.CountRoom(room, true);
    auto object = std::make_shared<DravoObject>();
    object->Reserve(room);
    std::string repaired;
    while (count-- > 0) {
        const ByteSpan bytes = ReadKey();
        const std::string_view key = IsText(bytes) ? AsText(bytes) : (repaired = Repaired(bytes));
        // The key's bytes are read already, so its string is made in the entry after the value is read.
        const DravoValue& value = object->Set(key, Read(depth + 1));
        _budget.CountEntry(key, value);
    }
    return object;
}

DravoValue ValueReader::Read(int depth) {
    const std::uint8_t code = _in.Byte();
    if (code < FIX_MAP || code >= NEGATIVE_FIX_INT) return std::int32_t{static_cast<std::int8_t>(code)};
    if (code < FIX_ARRAY) return ReadMap(code - FIX_MAP, depth);
    if (code < FIX_STRING) return ReadArray(code - FIX_ARRAY, depth);
    if (code < NIL) return ReadString(code - FIX_STRING);

    switch (code) {
        case BOOL_FALSE: return false;
        case BOOL_TRUE: return true;
        case BINARY_8: return ToBytes(_in.Take(_in.Byte()));
        case BINARY_16: return ToBytes(_in.Take(_in.Big<std::uint16_t>()));
        case BINARY_32: return ToBytes(_in.Take(_in.Big<std::uint32_t>()));
        case EXTENSION_8: return SkipExtension(_in.Byte());
        case EXTENSION_16: return SkipExtension(_in.Big<std::uint16_t>());
        case EXTENSION_32: return SkipExtension(_in.Big<std::uint32_t>());
        case FLOAT_32: return std::bit_cast<float>(_in.Big<std::uint32_t>());
        case FLOAT_64: return std::bit_cast<double>(_in.Big<std::uint64_t>());
        case UINT_8: return std::int32_t{_in.Byte()};
        case UINT_16: return _in.Big<std::uint16_t>();
        case UINT_32: return _in.Big<std::uint32_t>();
        case UINT_64: return _in.Big<std::uint64_t>();
        case INT_8: return std::int32_t{_in.Big<std::int8_t>()};
        case INT_16: return std::int32_t{_in.Big<std::int16_t>()};
        case INT_32: return _in.Big<std::int32_t>();
        case INT_64: return _in.Big<std::int64_t>();
        case FIX_EXTENSION_1:
        case FIX_EXTENSION_2:
        case FIX_EXTENSION_4:
        case FIX_EXTENSION_8:
        case FIX_EXTENSION_16: return SkipExtension(std::size_t{1} << (code - FIX_EXTENSION_1));
        case STRING_8: return ReadString(_in.Byte());
        case STRING_16: return ReadString(_in.Big<std::uint16_t>());
        case STRING_32: return ReadString(_in.Big<std::uint32_t>());
        case ARRAY_16: return ReadArray(_in.Big<std::uint16_t>(), depth);
        case ARRAY_32: return ReadArray(_in.Big<std::uint32_t>(), depth);
        case MAP_16: return ReadMap(_in.Big<std::uint16_t>(), depth);
        case MAP_32: return ReadMap(_in.Big<std::uint32_t>(), depth);
        default: return nullptr;  // Nil, and the one code that the format leaves unused.
    }
}

}  // namespace

DravoValue MessagePackDeserializer::Parse(ByteSpan bytes) {
    return ValueReader(ByteReader(bytes)).Read(0);
}

DravoValue MessagePackDeserializer::Parse(ByteReader& reader) {
    ValueReader values(reader);
    DravoValue value = values.Read(0);
    reader = values.Rest();
    return value;
}

}  // namespace Velmor::MessagePack
