/*
 * Writes an object as MessagePack into a buffer that the caller owns and can use again. The entry
 * point sets a Writer at the wanted position, and the Writer goes down through the values by
 * overload, putting a code or count before the contents. Each step reserves its room before it
 * writes, since the writes themselves check nothing. The buffer may end up longer than the
 * message, so the returned span marks where the message ends.
 */
#include <algorithm>
#include <bit>
#include <cstring>

#include "backend/client/serialization/message_pack.h"
#include "backend/client/serialization/message_pack_codes.h"

namespace Velmor::MessagePack {
namespace {

// A code byte and a length of up to four bytes.
constexpr std::size_t MAX_HEADER_BYTES = 5;
// A code byte and up to eight bytes of number.
constexpr std::size_t MAX_NUMBER_BYTES = 9;

/// Writes one message. Each value makes its room first, and then puts its bytes unchecked.
class Writer {
public:
    // A position past the end grows the buffer to it first, so that the pointers stay within its
    // storage.
    Writer(Bytes& buffer, std::size_t position) : _buffer(buffer) {
        if (_buffer.size() < position) _buffer.resize(position);
        Seek(position);
    }

    std::size_t Position() const { return static_cast<std::size_t>(_next - _buffer.data()); }

    void Write(const DravoObject& object) {
        WriteCount(object.Size(), FIX_MAP, MAP_16, MAP_32);
        for (const auto& [key, value] : object) {
            Write(key);
            Write(value);
        }
    }

private:
    void Write(const DravoValue& value) {
        value.Visit([this](const auto& held) { Write(held); });
    }

    void Write(std::monostate) { WriteCode(NIL); }
    void Write(bool value) { WriteCode(value ? BOOL_TRUE : BOOL_FALSE); }
    // Through unsigned, so the byte 0xE9 goes out as 233 and not as a negative number.
    void Write(char character) { WriteInteger(static_cast<unsigned char>(character)); }
    void Write(std::integral auto number) { WriteInteger(number); }
    // Kept apart from the other integers, because WriteInteger takes a signed number and would
    // turn values above INT64_MAX negative. It always takes nine bytes, even for 5.
    void Write(std::uint64_t number) { WriteNumber(UINT_64, number); }
    void Write(float number) { WriteNumber(FLOAT_32, std::bit_cast<std::uint32_t>(number)); }
    void Write(double number) { WriteNumber(FLOAT_64, std::bit_cast<std::uint64_t>(number)); }
    void Write(const DravoObjectPtr& object) { Write(*object); }
    void Write(const DravoValue::RecordPtr& record) { Write(record->ConvertToDravoObject()); }
    void Write(const DravoListPtr& list) { WriteArray(*list); }
    // The server takes bytes as an array of numbers, not in the binary form.
    void Write(const DravoValue::BytesPtr& bytes) { WriteArray(*bytes); }

    // One check covers header and text. A text of 31 bytes has the single header byte 0xBF; one of
    // 32 bytes needs STRING_8 and a length byte.
    void Write(const std::string& text) {
        const std::size_t size = text.size();
        MakeRoom(MAX_HEADER_BYTES + size);
        if (size < 32) {
            *_next++ = static_cast<std::uint8_t>(FIX_STRING + size);
        } else if (size <= UINT8_MAX) {
            Put<std::uint8_t>(STRING_8, size);
        } else if (size <= UINT16_MAX) {
            Put<std::uint16_t>(STRING_16, size);
        } else {
            Put<std::uint32_t>(STRING_32, size);
        }
        std::memcpy(_next, text.data(), size);
        _next += size;
    }

    void WriteArray(const auto& items) {
        WriteCount(items.size(), FIX_ARRAY, ARRAY_16, ARRAY_32);
        for (const auto& item : items) Write(item);
    }

    void WriteCount(std::size_t count, Code fixCode, Code code16, Code code32) {
        // An item takes at least one byte, so the count is a lower bound that saves some growing.
        // Each item still makes its own room.
        MakeRoom(MAX_HEADER_BYTES + count);
        // A map of 15 entries starts with 0x8F, one of 16 with 0xDE 0x00 0x10.
        if (count < 16) {
            *_next++ = static_cast<std::uint8_t>(fixCode + count);
        } else if (count <= UINT16_MAX) {
            Put<std::uint16_t>(code16, count);
        } else {
            Put<std::uint32_t>(code32, count);
        }
    }

    // The lowest value of each negative form goes out in the next wider one. The server may rely on it.
    void WriteInteger(std::int64_t number) {
        MakeRoom(MAX_NUMBER_BYTES);
        // The low byte is the whole encoding here: 5 gives 0x05 and -5 gives 0xFB. Zero also ends
        // here, so the last branch sees negative numbers only.
        if (number > -32 && number <= INT8_MAX) {
            *_next++ = static_cast<std::uint8_t>(number);
        } else if (number > 0) {
            // Narrowest form first: 200 goes out as 0xCC 0xC8.
            if (number <= UINT8_MAX) return Put<std::uint8_t>(UINT_8, number);
            if (number <= UINT16_MAX) return Put<std::uint16_t>(UINT_16, number);
            if (number <= UINT32_MAX) return Put<std::uint32_t>(UINT_32, number);
            Put<std::uint64_t>(INT_64, number);
        } else {
            // The cast to unsigned keeps the two's complement bits, so -100 goes out as 0xD0 0x9C.
            if (number > INT8_MIN) return Put<std::uint8_t>(INT_8, number);
            if (number > INT16_MIN) return Put<std::uint16_t>(INT_16, number);
            if (number > INT32_MIN) return Put<std::uint32_t>(INT_32, number);
            Put<std::uint64_t>(INT_64, number);
        }
    }

    void WriteCode(Code code) {
        MakeRoom(1);
        *_next++ = code;
    }

    template <class Bits>
    void WriteNumber(Code code, Bits bits) {
        MakeRoom(1 + sizeof bits);
        Put<Bits>(code, bits);
    }

    template <class Bits>
    void Put(Code code, std::integral auto number) {
        const auto bits = static_cast<Bits>(number);
        std::uint8_t* const out = _next;
        out[0] = code;
#pragma GCC unroll 8
        // Big-endian whatever the machine's own order: the lowest byte goes last, so 0x1234 is put
        // as 0x12, 0x34 after the code.
        for (std::size_t i = 0; i < sizeof bits; ++i) out[sizeof bits - i] = static_cast<std::uint8_t>(bits >> (8 * i));
        _next = out + 1 + sizeof bits;
    }

    void MakeRoom(std::size_t size) {
        if (size > static_cast<std::size_t>(_end - _next)) [[unlikely]]
            Grow(size);
    }

    // Doubling keeps the number of resizes low: 20 bytes at position 90 of a 100-byte buffer make
    // it 200. The position is taken as an offset beforehand, because the resize may move the
    // storage and leave both pointers dangling.
    void Grow(std::size_t size) {
        const std::size_t position = Position();
        _buffer.resize(std::max(position + size, _buffer.size() * 2));
        Seek(position);
    }

    void Seek(std::size_t position) {
        _next = _buffer.data() + position;
        _end = _buffer.data() + _buffer.size();
    }

    Bytes& _buffer;
    // This and _end point into the buffer's storage, so a resize must be followed by Seek.
    std::uint8_t* _next = nullptr;
    std::uint8_t* _end = nullptr;
};

}  // namespace

ByteSpan MessagePackSerializerNonAlloc::Serialize(Bytes& buffer, std::size_t position, const DravoObject& data) {
    const std::size_t sizeBefore = buffer.size();
    Writer writer(buffer, position);
    writer.Write(data);
    if (buffer.size() > sizeBefore) MaxUsedBufferSize = std::max(MaxUsedBufferSize, buffer.size());
    // The span looks into the caller's buffer and holds only until that is resized or written
    // again.
    return {buffer.data(), writer.Position()};
}

}  // namespace Velmor::MessagePack
