/*
 * Builds a value tree from JSON by recursive descent, all within the constructor. _token holds the
 * token under decision: ReadValue, ReadArray and ReadObject start with their first token there and
 * leave their last one there, so the caller moves on. Lists, objects and their contents are
 * counted against a budget as they are read, and malformed text ends in the tokenizer's
 * ParseError, which throws.
 */
#include "backend/client/serialization/json_decoder.h"

namespace Velmor {

using enum JSONTokenType;

JSONDecoder::JSONDecoder(std::string_view text, bool strict) : _strict(strict), _tokenizer(text, strict) {
    NextToken();
    try {
        _value = ReadValue(0);
    } catch (const ValueBudget::Exceeded& error) {
        // An exceeded budget thus reaches the caller as a JSONParseError with the position
        // reached.
        _tokenizer.ParseError(error.what());
    }
    if (_strict && _tokenizer.GetNextToken()) _tokenizer.ParseError("Unexpected characters left in input stream!");
}

void JSONDecoder::NextToken() {
    std::optional<JSONToken> token = _tokenizer.GetNextToken();
    if (!token) _tokenizer.ParseError("Unexpected end of input");
    _token = std::move(*token);
}

DravoValue JSONDecoder::ReadValue(int depth) {
    // Bounds the recursion, and with it the call stack. Depth counts the enclosing lists and
    // objects, so a value inside 128 of them is read and one inside 129 is refused.
    if (depth > MAX_DEPTH) _tokenizer.ParseError("Values are nested too deeply");
    switch (_token.Type) {
        case LeftBrace: return ReadObject(depth + 1);
        case LeftBracket: return ReadArray(depth + 1);
        case String:
        case Number:
        case True:
        case False:
        case Null: return std::move(_token.Value);
        case NotANumber:
            if (!_strict) return _token.Value;
            [[fallthrough]];
        default: _tokenizer.ParseError("Unexpected " + _token.Value.ToString());
    }
}

DravoList JSONDecoder::ReadArray(int depth) {
    _budget.CountList();
    DravoList list;
    if (!HasFirstItem(RightBracket, "Leading commas are not supported. Expecting ']' but found ")) return list;
    do {
        DravoValue item = ReadValue(depth);
        _budget.CountItem(item);
        list.push_back(std::move(item));
    } while (HasNextItem(RightBracket, "Expecting ] or , but found "));
    return list;
}

DravoObject JSONDecoder::ReadObject(int depth) {
    _budget.CountObject();
    DravoObject object;
    if (!HasFirstItem(RightBrace, "Leading commas are not supported.  Expecting '}' but found ")) return object;
    do {
        Expect(String, "Expecting string but found ");
        std::string key = _token.Value.ToString();
        NextToken();
        Expect(Colon, "Expecting : but found ");
        NextToken();
        DravoValue value = ReadValue(depth);
        // Counted before Set, as the key and value are moved from there.
        _budget.CountEntry(key, value);
        object.Set(std::move(key), std::move(value));
    } while (HasNextItem(RightBrace, "Expecting } or , but found "));
    return object;
}

bool JSONDecoder::HasFirstItem(JSONTokenType end, std::string_view leadingCommaError) {
    NextToken();
    // Lenient reading takes [,] as an empty list, yet [,1] still fails at the Expect.
    if (!_strict && _token.Type == Comma) {
        NextToken();
        Expect(end, leadingCommaError);
    }
    return _token.Type != end;
}

bool JSONDecoder::HasNextItem(JSONTokenType end, std::string_view error) {
    NextToken();
    if (_token.Type == end) return false;
    Expect(Comma, error);
    NextToken();
    // In [1,] the bracket after the comma ends a lenient list. Strict reading goes on, and the
    // bracket then fails as an item.
    return _strict || _token.Type != end;
}

void JSONDecoder::Expect(JSONTokenType type, std::string_view error) const {
    if (_token.Type != type) _tokenizer.ParseError(std::string(error) + _token.Value.ToString());
}

}  // namespace Velmor
