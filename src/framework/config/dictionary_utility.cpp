/*
 * Reads typed values out of a map whose entries may be text, numbers, flags or nested data.
 * `TryGetValue` finds the entry and passes it to the `Convert` for the wanted type. For `int` and
 * `bool`, text has its own parser and everything else goes through `double`.
 */
#include "framework/config/dictionary_utility.h"

#include <cmath>

#include "base/numbers.h"
#include "base/text.h"

namespace Velmor::Framework {
namespace {

using OptionalText = std::optional<std::string>;

// It has no body, so only the types specialised below can be converted.
template <class T>
std::optional<T> Convert(const PlainValue& value);

template <>
std::optional<double> Convert(const PlainValue& value) {
    if (const auto* text = value.As<std::string>()) return ParseDouble(*text);
    if (const auto* number = value.As<double>()) return *number;
    if (const auto* whole = value.As<std::int64_t>()) return static_cast<double>(*whole);
    if (const auto* flag = value.As<bool>()) return *flag ? 1 : 0;
    return std::nullopt;
}

template <>
std::optional<int> Convert(const PlainValue& value) {
    if (const auto* text = value.As<std::string>()) return ParseInt(*text);
    const auto number = Convert<double>(value);
    if (!number) return std::nullopt;
    // A fraction is rounded, not refused: 2.6 gives 3. The comparison refuses what an `int` cannot
    // hold, such as 3000000000, and NaN, which equals nothing.
    const int rounded = RoundToInt(*number);
    return rounded == std::nearbyint(*number) ? std::optional(rounded) : std::nullopt;
}

template <>
std::optional<bool> Convert(const PlainValue& value) {
    if (const auto* text = value.As<std::string>()) return ParseBool(*text);
    const auto number = Convert<double>(value);
    return number ? std::optional(*number != 0) : std::nullopt;
}

template <>
std::optional<std::string> Convert(const PlainValue& value) {
    // Lists and maps are refused here, although `ToText` itself takes any value.
    return value.As<PlainList>() || value.As<PlainMap>() ? std::nullopt : value.ToText();
}

template <>
std::optional<OptionalText> Convert(const PlainValue& value) {
    // The outer optional tells whether the conversion worked, the inner one whether there is text.
    // A stored none is a success without text, while a list or map is a failure.
    OptionalText text = Convert<std::string>(value);
    if (!text && !value.IsNone()) return std::nullopt;
    return std::optional<OptionalText>(std::in_place, std::move(text));
}

}  // namespace

template <ConfigType T>
T DictionaryUtility::GetValue(const PlainMap& dict, std::string_view key, T defaultValue) {
    if constexpr (std::same_as<T, bool>) {
        // Numbers are tried first, so that the text "2" counts as true and "0" as false. Text such
        // as "true" is no number and goes on to `SafeGetValue`.
        if (double number = 0; TryGetValue(dict, key, number)) return number != 0;
    }
    return SafeGetValue(dict, key, std::move(defaultValue));
}

template <ConfigType T>
bool DictionaryUtility::TryGetValue(const PlainMap& dict, std::string_view key, T& value) {
    const PlainValue* stored = dict.Find(key);
    const std::optional<T> converted = stored ? Convert<T>(*stored) : std::optional<T>();
    // `value` is overwritten even on failure, with an empty `T`, so a default put there beforehand
    // is lost.
    value = converted.value_or(T{});
    return converted.has_value();
}

// The templates' bodies are visible only here, so each type that callers use needs its lines
// below, and a new one also needs a `Convert`.
template bool DictionaryUtility::GetValue(const PlainMap&, std::string_view, bool);
template int DictionaryUtility::GetValue(const PlainMap&, std::string_view, int);
template double DictionaryUtility::GetValue(const PlainMap&, std::string_view, double);
template std::string DictionaryUtility::GetValue(const PlainMap&, std::string_view, std::string);
template OptionalText DictionaryUtility::GetValue(const PlainMap&, std::string_view, OptionalText);

template bool DictionaryUtility::TryGetValue(const PlainMap&, std::string_view, bool&);
template bool DictionaryUtility::TryGetValue(const PlainMap&, std::string_view, int&);
template bool DictionaryUtility::TryGetValue(const PlainMap&, std::string_view, double&);
template bool DictionaryUtility::TryGetValue(const PlainMap&, std::string_view, std::string&);
template bool DictionaryUtility::TryGetValue(const PlainMap&, std::string_view, OptionalText&);

}  // namespace Velmor::Framework
