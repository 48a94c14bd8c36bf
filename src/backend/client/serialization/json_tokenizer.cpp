/*
 * Splits JSON text into tokens, one per call of GetNextToken, looking a single character ahead.
 * _current is the next unread character, or zero at the end of the text, and _position is already
 * one past it. Characters are consumed through Take and TakeIf, and a token's reader stops on the
 * first character after it. Errors throw JSONParseError. Strictness matters here only for
 * hexadecimal numbers; NaN is left for the decoder to judge.
 */
#include "backend/client/serialization/json_tokenizer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "base/format.h"
#include "base/numbers.h"
#include "base/text.h"

namespace Velmor {
namespace {

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

std::optional<unsigned> HexValue(char character) {
    unsigned value = 0;
    // Accepts one digit of either case. The zero that marks the end of the text is no digit, so
    // loops over digits stop there.
    if (std::from_chars(&character, &character + 1, value, 16).ec != std::errc()) return std::nullopt;
    return value;
}

/// A character for a message. The end of the input shows as nothing, as a zero would cut the message short.
std::string Shown(char character) {
    return std::string(character ? 1 : 0, character);
}

}  // namespace

JSONParseError::JSONParseError(std::string_view message, std::size_t position, std::string_view text)
    : MalformedData(Format("DravoObjectJSONParserError : {0} at position: {1} near \"{2}\"", message, position, text)),
      Position(position) {}

JSONTokenizer::JSONTokenizer(std::string_view text, bool strict) : _text(text), _strict(strict) {
    Take();
}

std::optional<JSONToken> JSONTokenizer::GetNextToken() {
    using enum JSONTokenType;
    SkipIgnored();
    switch (_current) {
        case 0: return std::nullopt;
        // The character itself becomes the token's value, which the decoder's error messages show.
        case '{': return JSONToken{LeftBrace, Take()};
        case '}': return JSONToken{RightBrace, Take()};
        case '[': return JSONToken{LeftBracket, Take()};
        case ']': return JSONToken{RightBracket, Take()};
        case ',': return JSONToken{Comma, Take()};
        case ':': return JSONToken{Colon, Take()};
        case '"': return JSONToken{String, ReadString()};
        case 't': ReadKeyword("true", {"true"}); return JSONToken{True, true};
        case 'f': ReadKeyword("false", {"false"}); return JSONToken{False, false};
        case 'n': ReadKeyword("null", {"null"}); return JSONToken{Null, nullptr};
        case 'N':
            ReadKeyword("nan", {"NAN", "NaN"});
            return JSONToken{NotANumber, std::numeric_limits<float>::quiet_NaN()};
        default:
            if (_current != '-' && !IsDigit(_current)) ParseError("Unexpected " + Shown(_current) + " encountered");
            return JSONToken{Number, ReadNumber()};
    }
}

void JSONTokenizer::ParseError(std::string_view message) const {
    // Counts decoded characters, not bytes, up to and including _current, so the first character
    // is at position 1.
    throw JSONParseError(message, DecodeUtf8(_text.substr(0, _position)).size(), _text);
}

char JSONTokenizer::Take() {
    // Returns the old _current while loading the next. At the end it loads zero and _position
    // stays, so further calls do no harm.
    return std::exchange(_current, _position < _text.size() ? _text[_position++] : '\0');
}

bool JSONTokenizer::TakeIf(char expected) {
    // The taken character converts to true because it is not zero, so expected must not be zero
    // either.
    return _current == expected && Take();
}

void JSONTokenizer::SkipIgnored() {
    while (true) {
        // Comments are skipped in strict mode as well.
        if (TakeIf('/')) {
            SkipComment();
        } else if (!TakeIf(' ') && !TakeIf('\t') && !TakeIf('\n') && !TakeIf('\r')) {
            return;
        }
    }
}

void JSONTokenizer::SkipComment() {
    if (TakeIf('/')) {
        while (_current && !TakeIf('\n')) Take();
    } else if (TakeIf('*')) {
        // A star is taken before the slash is tried, so a run of stars before the slash still
        // closes the comment, while the opening star cannot also serve as the closing one.
        do {
            if (!_current) ParseError("Multi-line comment not closed");
        } while (Take() != '*' || !TakeIf('/'));
    } else {
        ParseError("Unexpected \"" + Shown(_current) + "\" encountered (expecting '/' or '*' )");
    }
}

void JSONTokenizer::ReadKeyword(std::string_view name, std::initializer_list<std::string_view> spellings) {
    // The name supplies only the length and the message; the spellings decide what passes. Text
    // that ends early adds nothing, so tru is reported as found tru.
    std::string found = Shown(_current);
    for (std::size_t i = 1; i < name.size(); ++i) {
        Take();
        found += Shown(_current);
    }
    if (std::ranges::find(spellings, found) == spellings.end()) {
        ParseError(Format("Expecting '{0}' but found {1}", name, found));
    }
    Take();
}

std::string JSONTokenizer::ReadString() {
    Take();
    std::string text;
    while (!TakeIf('"')) {
        if (!_current) ParseError("Unterminated string literal");
        if (TakeIf('\\')) {
            ReadEscape(text);
        } else {
            // Bytes are copied unchanged, so UTF-8 and raw line breaks pass through.
            text += Take();
        }
    }
    return text;
}

void JSONTokenizer::ReadEscape(std::string& text) {
    // The two texts run in parallel: n is at index 5 of LETTERS, and index 5 of MEANINGS is the
    // line break.
    constexpr std::string_view LETTERS = "\"/\\bfnrt";
    constexpr std::string_view MEANINGS = "\"/\\\b\f\n\r\t";
    if (TakeIf('u')) {
        AppendUtf8(text, ReadCodePoint());
    } else if (const std::size_t index = LETTERS.find(_current); index != std::string_view::npos) {
        text += MEANINGS[index];
        Take();
    } else {
        text += '\\';  // An unknown escape stays as it is written.
    }
}

/// Half a surrogate pair has no UTF-8 form, and becomes the replacement character.
char32_t JSONTokenizer::ReadCodePoint() {
    const char32_t high = ReadCodeUnit();
    if (high < 0xD800 || high > 0xDFFF) return high;

    JSONTokenizer ahead = *this;
    if (high >= 0xDC00 || !ahead.TakeIf('\\') || !ahead.TakeIf('u')) return REPLACEMENT_CHARACTER;
    const char32_t low = ahead.ReadCodeUnit();
    if (low < 0xDC00 || low > 0xDFFF) return REPLACEMENT_CHARACTER;
    *this = ahead;
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

char32_t JSONTokenizer::ReadCodeUnit() {
    char32_t unit = 0;
    for (int i = 0; i < 4; ++i, Take()) {
        const std::optional<unsigned> digit = HexValue(_current);
        if (!digit) ParseError(" Excepted a hex digit, but found: " + Shown(_current));
        unit = unit << 4 | *digit;
    }
    return unit;
}

DravoValue JSONTokenizer::ReadNumber() {
    std::string number = TakeIf('-') ? "-" : "";
    if (TakeIf('0')) {
        if (IsDigit(_current)) ParseError("A digit cannot immediately follow 0");
        // Hexadecimal digits are a bit pattern, which carries its own sign.
        number = !_strict && TakeIf('x') ? ReadHexInteger() : number + '0';
    } else {
        ReadDigits(number, "Expecting a digit");
    }
    if (TakeIf('.')) {
        number += '.';
        ReadDigits(number, "Expecting a digit");
    }
    if (TakeIf('e') || TakeIf('E')) {
        // Written in lower case whatever the input has, as ToNumber searches for "e-".
        number += 'e';
        if (_current == '+' || _current == '-') number += Take();
        ReadDigits(number, "Scientific notation number needs exponent value");
    }
    return ToNumber(number);
}

std::string JSONTokenizer::ReadHexInteger() {
    if (!HexValue(_current)) ParseError("Number in hex format require at least one hex digit after \"0x\"");
    std::uint32_t bits = 0;
    for (; const std::optional<unsigned> digit = HexValue(_current); Take()) {
        // The next shift would push a set bit among the top four out of the 32. Leading zeros set
        // none, so they may be as many as they like.
        if (bits >> 28) ParseError("Number in hex format does not fit 32 bits");
        bits = bits << 4 | *digit;
    }
    // Read as two's complement: 0xFFFFFFFF gives -1.
    return std::to_string(static_cast<std::int32_t>(bits));
}

void JSONTokenizer::ReadDigits(std::string& number, std::string_view errorWhenNone) {
    if (!IsDigit(_current)) ParseError(errorWhenNone);
    while (IsDigit(_current)) number += Take();
}

DravoValue JSONTokenizer::ToNumber(const std::string& number) const {
    // The first kind that fits wins: 5 becomes an int, 3000000000 a 64-bit integer and 1.5 a
    // float. A whole number beyond the signed 64-bit range also ends as a float and loses digits.
    if (const std::optional<int> small = ParseInt(number)) return *small;
    if (const std::optional<std::int64_t> large = ParseLong(number)) return *large;

    float fraction = 0;
    if (std::from_chars(number.data(), number.data() + number.size(), fraction).ec == std::errc()) return fraction;

    // Out of range: too near zero is zero, too far from it is an error.
    const std::optional<double> wide = ParseDouble(number);
    // A double still tells 1e-50 from 1e50. Where it has no result either, the exponent's sign
    // decides: 1e-400 is zero and 1e400 an error.
    if (wide ? std::abs(*wide) < 1 : number.find("e-") != std::string::npos) return 0.0f;
    ParseError(number.starts_with('-') ? "Number -Infinity is not valid!" : "Number Infinity is not valid!");
}

}  // namespace Velmor
