/*
 * Turns JSON text into plain values and back. For reading, the parser reports each piece to
 * Builder, which keeps the open lists and maps on a stack, puts finished values into the innermost
 * one, and stops the parse once a limit is passed. For writing, Export copies the values into the
 * library's own JSON tree and Dump prints that on one line.
 */
#include "platform/codec/plain_value.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "base/numbers.h"
#include "base/text.h"

namespace Velmor {
namespace {

using Json = nlohmann::ordered_json;

// Counts lists and maps open at once: the 65th is refused.
constexpr int MAX_DEPTH = 64;

// Declared ahead because the two Export functions call each other.
Json Export(const PlainValue& value);

Json Export(const PlainMap& map) {
    Json object = Json::object();
    for (const auto& [key, member] : map) object[key] = Export(member);
    return object;
}

Json Export(const PlainValue& value) {
    if (const auto* flag = value.As<bool>()) return *flag;
    if (const auto* whole = value.As<std::int64_t>()) return *whole;
    if (const auto* number = value.As<double>()) return *number;
    if (const auto* text = value.As<std::string>()) return *text;
    if (const auto* map = value.As<PlainMap>()) return Export(*map);
    const auto* list = value.As<PlainList>();
    // What is left when no type matches is the empty value, written as null.
    if (!list) return nullptr;

    Json array = Json::array();
    for (const PlainValue& element : *list) array.push_back(Export(element));
    return array;
}

std::string Dump(const Json& json) {
    // By default the library throws on bytes that are not UTF-8; `replace` puts a substitute
    // character in their place.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string Place(std::string_view text, std::size_t byteNumber) {
    const std::string_view before = text.substr(0, std::max<std::size_t>(byteNumber, 1) - 1);
    // Without a line break rfind gives npos, and adding 1 wraps that to 0, the start of the text.
    const std::size_t lineStart = before.rfind('\n') + 1;
    return Format("line {0}, column {1}", std::ranges::count(before, '\n') + 1, before.size() - lineStart + 1);
}

/// Roughly what the values of a text may take on the heap. A byte of an empty object stands for a hundred bytes of
/// values, so a text from outside is bounded by what it builds and not only by its size.
constexpr std::size_t MAX_BUILT_BYTES = std::size_t{32} << 20;
/// A value with its slot in the list or map that holds it; a list or map also has its own room and index.
constexpr std::size_t VALUE_BYTES = 64;
constexpr std::size_t CONTAINER_BYTES = 128;

/// Builds plain values as the parser meets them, and gives up on a text nested too deeply or building too much.
class Builder final : public nlohmann::json_sax<Json> {
public:
    // Set when the outermost value is complete; until then the tree lives in _open.
    PlainValue Root;
    std::string Failure;

    bool null() override { return Add({}, 0); }
    bool boolean(bool value) override { return Add(value, 0); }
    bool number_integer(std::int64_t value) override { return Add(value, 0); }
    bool number_unsigned(std::uint64_t value) override {
        // A number above the largest std::int64_t, such as 9223372036854775808, is kept as a
        // double and may lose its last digits.
        return Add(std::in_range<std::int64_t>(value) ? PlainValue(static_cast<std::int64_t>(value))
                                                      : PlainValue(static_cast<double>(value)),
                   0);
    }
    bool number_float(double value, const std::string&) override { return Add(value, 0); }
    bool string(std::string& value) override {
        // Measured first, because the move on the next line empties the text.
        const std::size_t size = value.size();
        return Add(std::move(value), size);
    }
    bool binary(binary_t&) override { return Add({}, 0); }

    bool key(std::string& key) override {
        // Waits in the slot of the innermost open map until its value is complete; a map nested
        // there gets a slot of its own.
        _keys.back() = std::move(key);
        return Spend(_keys.back().size());
    }

    bool start_object(std::size_t) override { return Open(PlainMap()); }
    bool start_array(std::size_t) override { return Open(PlainList()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception& error) override {
        _failedAt = position;
        // The parser reports a number too big for a double, such as 1e999, with this type of
        // exception.
        _outOfRange = dynamic_cast<const Json::out_of_range*>(&error) != nullptr;
        return false;
    }

    /// Why the text was refused, once the parser has given up.
    std::string Reason(std::string_view text) const {
        // A limit that stops the parse sets Failure and brings no parse_error, so _failedAt means
        // something only when Failure is empty.
        if (!Failure.empty()) return Failure;
        return _outOfRange ? "a number is out of range" : "bad JSON at " + Place(text, _failedAt);
    }

private:
    bool Spend(std::size_t bytes) {
        // The sum never goes down, as whatever was built stays in the tree.
        _built += bytes;
        if (_built <= MAX_BUILT_BYTES) return true;
        Failure = Format("it builds more than {0} MB of values", MAX_BUILT_BYTES >> 20);
        return false;
    }

    bool Open(PlainValue container) {
        if (std::ssize(_open) == MAX_DEPTH) {
            Failure = "nested too deeply";
            return false;
        }
        if (!Spend(CONTAINER_BYTES)) return false;
        _open.push_back(std::move(container));
        _keys.emplace_back();
        return true;
    }

    bool Close() {
        // Taken off the stack before Put, so that the parent is on top to receive it. Its cost was
        // counted in Open.
        PlainValue done = std::move(_open.back());
        _open.pop_back();
        _keys.pop_back();
        return Put(std::move(done));
    }

    // Spends first, so a value that breaks the limit is not stored.
    bool Add(PlainValue value, std::size_t heap) { return Spend(VALUE_BYTES + heap) && Put(std::move(value)); }

    bool Put(PlainValue value) {
        if (_open.empty()) {
            Root = std::move(value);
        } else if (auto* list = _open.back().As<PlainList>()) {
            list->push_back(std::move(value));
        } else {
            _open.back().As<PlainMap>()->Set(std::move(_keys.back()), std::move(value));
        }
        return true;
    }

    std::vector<PlainValue> _open;
    // Runs parallel to _open, with one slot for each open container; the slot of a list stays
    // empty.
    std::vector<std::string> _keys;
    std::size_t _built = 0;
    std::size_t _failedAt = 0;
    bool _outOfRange = false;
};

}  // namespace

PlainValue::PlainValue(std::optional<std::string> text) {
    // No text leaves the value empty, which differs from holding an empty string.
    if (text) _value = std::move(*text);
}

PlainValue::PlainValue() = default;
PlainValue::PlainValue(PlainList list) : _value(std::move(list)) {}
PlainValue::PlainValue(PlainMap map) : _value(std::move(map)) {}
PlainValue::PlainValue(const PlainValue& other) = default;
PlainValue::PlainValue(PlainValue&& other) noexcept = default;
PlainValue& PlainValue::operator=(const PlainValue& other) = default;
PlainValue& PlainValue::operator=(PlainValue&& other) noexcept = default;
PlainValue::~PlainValue() = default;

bool PlainValue::operator==(const PlainValue& other) const {
    // The types must match too: a whole 1 and a double 1.0 are not equal.
    return _value == other._value;
}

std::optional<std::string> PlainValue::ToText() const {
    if (IsNone()) return std::nullopt;
    if (const auto* text = As<std::string>()) return *text;
    if (const auto* flag = As<bool>()) return std::string(BoolText(*flag));
    if (const auto* number = As<double>()) return NumberText(*number);
    // Whole numbers, lists and maps get here.
    return ToJson();
}

std::string PlainValue::ToJson() const {
    return Dump(Export(*this));
}

void Merge(PlainMap& target, const PlainMap& source) {
    for (const auto& [key, value] : source) target.Set(key, value);
}

std::string ToJson(const PlainMap& map) {
    return Dump(Export(map));
}

std::optional<PlainMap> ParseJsonObject(std::string_view text, std::string* failure) {
    Builder builder;
    if (Json::sax_parse(text, &builder)) {
        // Well-formed JSON of another kind, such as [1], parses but is still refused.
        if (auto* map = builder.Root.As<PlainMap>()) return std::move(*map);
        if (failure) *failure = "not a JSON object";
    } else if (failure) {
        *failure = builder.Reason(text);
    }
    return std::nullopt;
}

}  // namespace Velmor
