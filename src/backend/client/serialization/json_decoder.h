#pragma once

#include "backend/client/serialization/json_tokenizer.h"
#include "backend/client/serialization/value_budget.h"

namespace Velmor {

/// Reads one JSON value. Unless strict, it also accepts hexadecimal integers, NaN, a lone or trailing comma, and text
/// after the value.
class JSONDecoder {
public:
    static constexpr int MAX_DEPTH = 128;

    /// Throws JSONParseError, also when the text builds more than a `ValueBudget`.
    JSONDecoder(std::string_view text, bool strict);

    const DravoValue& GetValue() const { return _value; }

private:
    /// Moves on where the text must not end.
    void NextToken();
    DravoValue ReadValue(int depth);
    DravoList ReadArray(int depth);
    DravoObject ReadObject(int depth);
    bool HasFirstItem(JSONTokenType end, std::string_view leadingCommaError);
    bool HasNextItem(JSONTokenType end, std::string_view error);
    void Expect(JSONTokenType type, std::string_view error) const;

    bool _strict;
    JSONTokenizer _tokenizer;
    JSONToken _token;
    ValueBudget _budget;
    DravoValue _value;
};

}  // namespace Velmor
