#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/ordered_map.h"

namespace Velmor {

class PlainValue;
using PlainList = std::vector<PlainValue>;
using PlainMap = OrderedMap<std::string, PlainValue>;

/// Whatever JSON can hold: nothing, a bool, a number, a text, a list or a map. Configuration values and analytics
/// properties are of this kind.
class PlainValue {
public:
    PlainValue();
    PlainValue(std::nullopt_t) : PlainValue() {}
    PlainValue(std::same_as<bool> auto value) : _value(value) {}
    PlainValue(int value) : _value(std::int64_t{value}) {}
    PlainValue(std::int64_t value) : _value(value) {}
    PlainValue(double value) : _value(value) {}
    PlainValue(const char* text) : _value(std::string(text)) {}
    PlainValue(std::string_view text) : _value(std::string(text)) {}
    PlainValue(std::string text) : _value(std::move(text)) {}
    PlainValue(std::optional<std::string> text);
    PlainValue(PlainList list);
    PlainValue(PlainMap map);

    // Out of line, as nearly everything includes this and the variant is costly to compile.
    PlainValue(const PlainValue& other);
    PlainValue(PlainValue&& other) noexcept;
    PlainValue& operator=(const PlainValue& other);
    PlainValue& operator=(PlainValue&& other) noexcept;
    ~PlainValue();

    bool IsNone() const { return _value.index() == 0; }

    /// The content if it is a `T`: `bool`, `std::int64_t`, `double`, `std::string`, `PlainList` or `PlainMap`.
    template <class T>
    const T* As() const {
        return std::get_if<T>(&_value);
    }

    template <class T>
    T* As() {
        return std::get_if<T>(&_value);
    }

    /// A text as it is, a bool as "True" or "False", anything else as JSON; none for nothing.
    std::optional<std::string> ToText() const;

    /// On one line. Bytes that are not UTF-8 are replaced, and a number that is not finite is null.
    std::string ToJson() const;

    bool operator==(const PlainValue& other) const;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, PlainList, PlainMap> _value;
};

/// Writes every entry of `source` into `target`. A key that is already there keeps its place.
void Merge(PlainMap& target, const PlainMap& source);

std::string ToJson(const PlainMap& map);

/// The JSON object in `text`, or none. `failure` then says where the text goes wrong without quoting it, since it may
/// hold a secret.
std::optional<PlainMap> ParseJsonObject(std::string_view text, std::string* failure = nullptr);

}  // namespace Velmor
