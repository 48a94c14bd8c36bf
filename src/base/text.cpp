/*
 * Cuts, joins, compares and converts text, with no state kept between calls. Decoding takes
 * characters off the front of the text through `DecodeOne`, while encoding appends them through
 * `AppendUtf8`; both check `IsCharacter`, so neither lets through a surrogate or a value past
 * 0x10FFFF. The case functions share `ShiftLetters`, on which `ParseBool` also rests by way of
 * `EqualsIgnoreCase`.
 */
#include "base/text.h"

#include <array>
#include <bit>

namespace Velmor {
namespace {

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

bool IsCharacter(char32_t code) {
    return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

std::string ShiftLetters(std::string_view text, char fromA, char toA) {
    std::string result(text);
    for (char& c : result) {
        if (c >= fromA && c < fromA + 26) c = static_cast<char>(c - fromA + toA);
    }
    return result;
}

/// The character at the start of `text` and its length in bytes.
std::pair<char32_t, std::size_t> DecodeOne(std::string_view text) {
    // The length of 1 skips just the offending byte, so `DecodeUtf8` resumes at the next one and
    // always moves forward.
    constexpr std::pair<char32_t, std::size_t> INVALID{REPLACEMENT_CHARACTER, 1};
    // Indexed by length: a code below its entry was written with more bytes than it needs. C0 80
    // gives 0, below 0x80, and is refused.
    constexpr std::array<char32_t, 5> SMALLEST{0, 0, 0x80, 0x800, 0x10000};

    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = std::countl_one(lead);
    if (length == 0) return {lead, 1};
    if (length == 1 || length > 4 || length > text.size()) return INVALID;

    // Keeps the lead's payload bits. For E2 82 AC, length 3 leaves 0x2, which the next bytes turn
    // into 0x82 and then 0x20AC.
    char32_t code = lead & (0x7F >> length);
    for (const char next : text.substr(1, length - 1)) {
        if ((next & 0xC0) != 0x80) return INVALID;
        code = code << 6 | (next & 0x3F);
    }
    return code >= SMALLEST[length] && IsCharacter(code) ? std::pair{code, length} : INVALID;
}

}  // namespace

std::string_view Trim(std::string_view text) {
    constexpr std::string_view SPACE = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(SPACE);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(SPACE) - first + 1);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces(1);
    for (const char c : text) {
        if (c == separator) {
            pieces.emplace_back();
        } else {
            pieces.back().push_back(c);
        }
    }
    return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string text;
    for (const std::string& piece : pieces) {
        // Compares addresses and not contents, so a later piece equal to the first still gets its
        // separator.
        if (&piece != &pieces.front()) text += separator;
        text += piece;
    }
    return text;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would be found at 0 for ever, hence the check. Replacements are not searched
    // again: "aaa" with "aa" to "b" gives "ba".
    for (auto at = text.find(from); at != std::string_view::npos && !from.empty(); at = text.find(from)) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::optional<bool> ParseBool(std::string_view text) {
    if (EqualsIgnoreCase(Trim(text), "true")) return true;
    if (EqualsIgnoreCase(Trim(text), "false")) return false;
    return std::nullopt;
}

std::string ToLower(std::string_view text) {
    return ShiftLetters(text, 'A', 'a');
}

std::string ToUpper(std::string_view text) {
    return ShiftLetters(text, 'a', 'A');
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ToLower(a) == ToLower(b);
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string result;
    while (!text.empty()) {
        const auto [character, length] = DecodeOne(text);
        result.push_back(character);
        text.remove_prefix(length);
    }
    return result;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string result;
    for (const char32_t character : text) AppendUtf8(result, character);
    return result;
}

void AppendUtf8(std::string& text, char32_t character) {
    if (!IsCharacter(character)) character = REPLACEMENT_CHARACTER;
    const int extra = (character >= 0x80) + (character >= 0x800) + (character >= 0x10000);
    // The cast below keeps only the low byte. For 0x20AC `extra` is 2, 0xFF80 >> 2 is 0x3FE0, and
    // the lead becomes E0 | 2 = E2.
    const int marker = extra == 0 ? 0 : 0xFF80 >> extra;
    text.push_back(static_cast<char>(marker | character >> (6 * extra)));
    for (int i = extra - 1; i >= 0; --i) text.push_back(static_cast<char>(0x80 | (character >> (6 * i) & 0x3F)));
}

}  // namespace Velmor
