#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Velmor {

/// Number text is the same in every locale. Parsing allows a sign and white space around, and nothing else; a value
/// that is out of range or not finite is none.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseLong(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

/// The shortest text that reads back as the same value.
std::string NumberText(float value);
std::string NumberText(double value);

/// The nearest `int`: sums of money stop at the ends instead of wrapping.
int ClampToInt(std::int64_t value);
int SaturatingAdd(int a, int b);

/// Rounds halves to the even neighbour and stops at the ends of `int`. Not-a-number gives 0.
int RoundToInt(double value);

}  // namespace Velmor
