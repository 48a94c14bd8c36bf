/*
 * Parses numbers strictly and narrows wider values to `int` by clamping.
 */
#include "base/numbers.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "base/format.h"
#include "base/text.h"

namespace Velmor {
namespace {

template <class Number>
std::optional<Number> Parse(std::string_view text) {
    text = Trim(text);
    // `from_chars` takes no leading plus, so "+5" is read as "5"; "+-5" keeps its plus and fails.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number value{};
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    // `end != last` turns away trailing text, as in "12x"; the finite check is for "inf" and
    // "nan", which `from_chars` accepts.
    if (error != std::errc{} || end != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> ParseInt(std::string_view text) {
    return Parse<int>(text);
}

std::optional<std::int64_t> ParseLong(std::string_view text) {
    return Parse<std::int64_t>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return Parse<double>(text);
}

std::string NumberText(float value) {
    return Format("{}", value);
}

std::string NumberText(double value) {
    return Format("{}", value);
}

int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

int SaturatingAdd(int a, int b) {
    // Widening first avoids overflow: INT_MAX + 1 becomes 2147483648, then clamps to 2147483647.
    return ClampToInt(std::int64_t{a} + b);
}

int RoundToInt(double value) {
    // NaN goes first, since it would pass through `clamp` and its cast is undefined.
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(std::nearbyint(value), INT_MIN, INT_MAX));
}

}  // namespace Velmor
