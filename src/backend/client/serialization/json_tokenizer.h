#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "backend/client/serialization/dravo_object.h"

namespace Velmor {

/// Its message quotes the whole text, so it must not reach the log when that may hold a secret.
class JSONParseError : public MalformedData {
public:
    JSONParseError(std::string_view message, std::size_t position, std::string_view text);

    /// The number of characters that had been read.
    std::size_t Position;
};

enum class JSONTokenType {
    Unknown,
    Comma,
    LeftBrace,
    RightBrace,
    LeftBracket,
    RightBracket,
    Colon,
    True,
    False,
    Null,
    String,
    Number,
    NotANumber,
};

struct JSONToken {
    JSONTokenType Type = JSONTokenType::Unknown;
    DravoValue Value;
};

/// Splits UTF-8 JSON text into tokens and skips comments. A number is a 32-bit or 64-bit integer where it can be, and
/// a single-precision fraction otherwise. Unless strict, it also reads hexadecimal integers.
class JSONTokenizer {
public:
    /// The text must outlive the tokenizer.
    JSONTokenizer(std::string_view text, bool strict);

    /// None at the end of the text, which a zero character also is.
    std::optional<JSONToken> GetNextToken();

    [[noreturn]] void ParseError(std::string_view message) const;

private:
    /// Gives the current character and moves to the next.
    char Take();
    bool TakeIf(char expected);

    void SkipIgnored();
    void SkipComment();
    void ReadKeyword(std::string_view name, std::initializer_list<std::string_view> spellings);
    std::string ReadString();
    void ReadEscape(std::string& text);
    char32_t ReadCodePoint();
    char32_t ReadCodeUnit();
    DravoValue ReadNumber();
    std::string ReadHexInteger();
    void ReadDigits(std::string& number, std::string_view errorWhenNone);
    DravoValue ToNumber(const std::string& number) const;

    std::string_view _text;
    bool _strict;
    /// Of the character after the current one.
    std::size_t _position = 0;
    char _current = 0;
};

}  // namespace Velmor
