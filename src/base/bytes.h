#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Velmor {

using Bytes = std::vector<std::uint8_t>;
using ByteSpan = std::span<const std::uint8_t>;

inline ByteSpan AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string_view AsText(ByteSpan bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline Bytes ToBytes(ByteSpan bytes) {
    return {bytes.begin(), bytes.end()};
}

/// Two lower-case digits a byte.
std::string ToHex(ByteSpan bytes);

inline void Append(Bytes& out, ByteSpan bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

/// Appends the lowest `size` bytes of `value`, the least significant first.
template <std::integral T>
void AppendLittle(Bytes& out, T value, std::size_t size = sizeof(T)) {
    for (std::size_t i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

template <std::integral T>
void AppendBig(Bytes& out, T value) {
    for (std::size_t i = sizeof(T); i-- > 0;) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

/// Bytes from outside were cut short or are not what they claim to be.
class MalformedData : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The one way to read bytes from outside. Reading past their end throws `MalformedData`.
///
/// Messages are read a byte or a few at a time, so a read is a compare and an add inline, and the throw that ends it
/// early is out of line; the compiler does not always see on its own that the small reads are worth inlining.
class ByteReader {
public:
    explicit ByteReader(ByteSpan bytes) : _at(bytes.data()), _end(bytes.data() + bytes.size()) {}

    std::size_t Remaining() const { return static_cast<std::size_t>(_end - _at); }
    bool AtEnd() const { return _at == _end; }

    [[gnu::always_inline]] ByteSpan Take(std::size_t count) {
        if (count > Remaining()) [[unlikely]] {
            ThrowTooShort(count);
        }
        const ByteSpan taken(_at, count);
        _at += count;
        return taken;
    }

    ByteSpan TakeRest() { return Take(Remaining()); }
    [[gnu::always_inline]] std::uint8_t Byte() { return Take(1)[0]; }
    std::uint8_t Peek() const { return ByteReader(*this).Byte(); }

    /// A number of `size` bytes, the least significant first.
    template <std::integral T>
    T Little(std::size_t size = sizeof(T)) {
        const ByteSpan bytes = Take(size);
        std::uint64_t value = 0;
        for (std::size_t i = size; i-- > 0;) value = value << 8 | bytes[i];
        return static_cast<T>(value);
    }

    template <std::integral T>
    [[gnu::always_inline]] T Big() {
        std::uint64_t value = 0;
        for (const std::uint8_t byte : Take(sizeof(T))) value = value << 8 | byte;
        return static_cast<T>(value);
    }

private:
    [[noreturn, gnu::cold, gnu::noinline]] void ThrowTooShort(std::size_t wanted) const;

    const std::uint8_t* _at;
    const std::uint8_t* _end;
};

}  // namespace Velmor
