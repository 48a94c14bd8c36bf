#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Velmor {

std::string_view Trim(std::string_view text);

/// Keeps empty pieces, so there is always one more piece than there are separators.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// As log lines and reports spell it.
constexpr std::string_view BoolText(bool value) {
    return value ? "True" : "False";
}

/// "true" or "false" in any letter case, with white space allowed around.
std::optional<bool> ParseBool(std::string_view text);

constexpr bool IsDigit(char character) {
    return character >= '0' && character <= '9';
}

/// These know ASCII letters only: they are for keys and names in code, not for what the player reads.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

/// Each byte that is not valid UTF-8 becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
void AppendUtf8(std::string& text, char32_t character);

}  // namespace Velmor
