/*
 * Converts loosely typed values between kinds and compares them. ConvertTo visits the stored kind
 * and hands it to Convert, which picks a path at compile time: the value itself, an empty result
 * for null, text through ScalarText, or a number through FromNumber or FromText. A pair with no
 * path gives none. ToString uses the same route and falls back to JSON where there is no plain
 * text.
 */
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "backend/client/serialization/dravo_object.h"
#include "base/numbers.h"
#include "base/text.h"

namespace Velmor {
namespace {

template <class To, class From>
std::optional<To> FromNumber(From number) {
    if constexpr (std::same_as<To, bool> || std::floating_point<To>) {
        return static_cast<To>(number);
    } else if constexpr (std::floating_point<From>) {
        // In the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5
        // gives 4.
        const double rounded = std::nearbyint(double{number});
        // One past the largest value, so 2^31 for std::int32_t. A power of two is exact in a
        // double, while the largest 64-bit integer is not, so the upper end is left open. NaN
        // fails the comparisons and gives none.
        const double end = std::ldexp(1.0, std::numeric_limits<To>::digits);
        if (rounded >= (std::is_signed_v<To> ? -end : 0.0) && rounded < end) return static_cast<To>(rounded);
    } else {
        // The plus promotes char and bool to int, as std::in_range does not accept them. The check
        // is by value, so -1 does not fit an unsigned kind.
        if (std::in_range<To>(+number)) return static_cast<To>(number);
    }
    return std::nullopt;
}

template <class To>
std::optional<To> FromText(std::string_view text) {
    text = Trim(text);
    if constexpr (std::same_as<To, bool>) {
        return ParseBool(text);
    } else if constexpr (std::floating_point<To>) {
        const std::optional<double> number = ParseDouble(ReplaceAll(text, ",", ""));
        // Checked after narrowing, as a finite double may be too large for a float.
        if (number && std::isfinite(static_cast<To>(*number))) return static_cast<To>(*number);
    } else if (const std::optional<std::int64_t> number = ParseLong(text)) {
        return FromNumber<To>(*number);
    } else {
        // Serves whole numbers above the signed 64-bit range, such as 18446744073709551615. The
        // end check refuses text with something left over, such as 12abc.
        std::uint64_t large = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), large);
        if (error == std::errc() && end == text.data() + text.size()) return FromNumber<To>(large);
    }
    return std::nullopt;
}

template <class Number>
std::string FractionText(Number number) {
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
    return ToUpper(NumberText(number));
}

/// None for the kinds that hold other values.
template <class From>
std::optional<std::string> ScalarText(const From& value) {
    if constexpr (std::same_as<From, std::monostate>) {
        return "";
    } else if constexpr (std::same_as<From, std::string>) {
        return value;
    } else if constexpr (std::same_as<From, bool>) {
        // Bool and char are integral kinds too, so their branches must stay ahead of that one;
        // otherwise true would read 1 and 'A' would read 65.
        return std::string(BoolText(value));
    } else if constexpr (std::same_as<From, char>) {
        return std::string(1, value);
    } else if constexpr (std::integral<From>) {
        return std::to_string(value);
    } else if constexpr (std::floating_point<From>) {
        return FractionText(value);
    } else {
        return std::nullopt;
    }
}

template <class To, class From>
std::optional<To> Convert(const From& value) {
    constexpr bool TO_NUMBER = std::is_arithmetic_v<To>;
    if constexpr (std::same_as<To, From>) {
        return value;
    } else if constexpr (std::same_as<From, std::monostate> && !TO_NUMBER) {
        // Null converts successfully, to an empty T. This must precede the text branch, where
        // ScalarText would put an empty text into the std::optional instead of leaving it without
        // one.
        return std::make_optional<To>();
    } else if constexpr (std::same_as<To, std::string> || std::same_as<To, std::optional<std::string>>) {
        std::optional<std::string> text = ScalarText(value);
        return text ? std::make_optional<To>(std::move(*text)) : std::nullopt;
    } else if constexpr (TO_NUMBER && std::is_arithmetic_v<From>) {
        return FromNumber<To>(value);
    } else if constexpr (TO_NUMBER && std::same_as<From, std::string>) {
        return FromText<To>(value);
    } else {
        return std::nullopt;
    }
}

}  // namespace

DravoValue::DravoValue(DravoObject object) : _storage(MakeDravoObject(std::move(object))) {}

DravoValue::DravoValue(DravoList list) : _storage(std::make_shared<DravoList>(std::move(list))) {}

DravoValue::DravoValue(Bytes bytes) : _storage(std::make_shared<const Bytes>(std::move(bytes))) {}

template <class T>
std::optional<T> DravoValue::ConvertTo() const {
    if constexpr (std::same_as<T, DravoValue>) {
        return std::make_optional(*this);
    } else {
        return Visit([](const auto& value) { return Convert<T>(value); });
    }
}

// The template's body is in this file alone, so a T without a line here compiles elsewhere but
// does not link.
template std::optional<bool> DravoValue::ConvertTo() const;
template std::optional<std::int32_t> DravoValue::ConvertTo() const;
template std::optional<std::uint16_t> DravoValue::ConvertTo() const;
template std::optional<std::uint32_t> DravoValue::ConvertTo() const;
template std::optional<std::int64_t> DravoValue::ConvertTo() const;
template std::optional<std::uint64_t> DravoValue::ConvertTo() const;
template std::optional<float> DravoValue::ConvertTo() const;
template std::optional<double> DravoValue::ConvertTo() const;
template std::optional<std::string> DravoValue::ConvertTo() const;
template std::optional<std::optional<std::string>> DravoValue::ConvertTo() const;
template std::optional<DravoObjectPtr> DravoValue::ConvertTo() const;
template std::optional<DravoListPtr> DravoValue::ConvertTo() const;
template std::optional<DravoValue> DravoValue::ConvertTo() const;

std::string DravoValue::ToString() const {
    std::optional<std::string> text = ConvertTo<std::string>();
    return text ? std::move(*text) : DravoObject::ConvertToJSONString(*this);
}

bool DravoValue::operator==(const DravoValue& other) const {
    // The variant compares kinds first, so a 32-bit 1 and a 64-bit 1 differ. Shared pointers
    // compare by address, and NaN does not equal itself.
    return _storage == other._storage;
}

}  // namespace Velmor
