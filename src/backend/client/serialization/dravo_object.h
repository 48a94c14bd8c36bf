#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/bytes.h"
#include "base/ordered_map.h"

namespace Velmor {

class DravoObject;
class DravoValue;

using DravoList = std::vector<DravoValue>;

/// Nested objects and lists are shared, not copied. An empty pointer stands for "no object" or "no list".
using DravoObjectPtr = std::shared_ptr<DravoObject>;
using DravoListPtr = std::shared_ptr<DravoList>;

/// A record that travels as a map of its fields.
class IDravoObjectConvertable {
public:
    virtual ~IDravoObjectConvertable() = default;

    virtual DravoObject ConvertToDravoObject() const = 0;
};

/// A loosely typed value. A number keeps its exact kind, so read numbers through `ConvertTo` or the object's getters.
class DravoValue {
public:
    using BytesPtr = std::shared_ptr<const Bytes>;
    using RecordPtr = std::shared_ptr<const IDravoObjectConvertable>;
    /// The pointers in it are never empty: an empty one is stored as null.
    using Storage =
        std::variant<std::monostate, bool, char, std::int32_t, std::uint16_t, std::uint32_t, std::int64_t,
                     std::uint64_t, float, double, std::string, DravoObjectPtr, DravoListPtr, BytesPtr, RecordPtr>;

    DravoValue() = default;
    DravoValue(std::nullptr_t) {}
    DravoValue(std::nullopt_t) {}

    template <class Number>
    requires std::is_arithmetic_v<Number> DravoValue(Number number) : _storage(number) {}

    DravoValue(std::string text) : _storage(std::move(text)) {}
    DravoValue(std::string_view text) : _storage(std::in_place_type<std::string>, text) {}
    DravoValue(const char* text) : DravoValue(std::string_view(text)) {}
    DravoValue(DravoObject object);
    DravoValue(DravoList list);
    DravoValue(Bytes bytes);

    template <std::derived_from<IDravoObjectConvertable> Record>
    DravoValue(Record record) : _storage(RecordPtr(std::make_shared<Record>(std::move(record)))) {}

    template <class T>
    DravoValue(std::shared_ptr<T> shared) {
        if (shared) _storage = std::move(shared);
    }

    template <class T>
    DravoValue(const std::vector<T>& items) : DravoValue(DravoList(items.begin(), items.end())) {}

    template <class T>
    DravoValue(const std::optional<T>& value) : DravoValue(value ? DravoValue(*value) : DravoValue()) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(_storage); }

    /// The value if it is of exactly the kind `T`.
    template <class T>
    const T* As() const {
        return std::get_if<T>(&_storage);
    }

    /// Empty when the value is of another kind.
    DravoObjectPtr AsObject() const { return As<DravoObjectPtr>() ? *As<DravoObjectPtr>() : nullptr; }
    DravoListPtr AsList() const { return As<DravoListPtr>() ? *As<DravoListPtr>() : nullptr; }

    /// The value as a `T`, or none when it does not convert. Booleans, numbers and texts convert into each other, with
    /// a range check and with halves rounded to even. Null converts to everything but a boolean or a number.
    ///
    /// `T` is bool, a kind of number above, std::string (null gives an empty one), std::optional<std::string>,
    /// DravoObjectPtr, DravoListPtr or DravoValue.
    template <class T>
    std::optional<T> ConvertTo() const;

    /// Empty for null, "True" or "False" for a boolean, and JSON for an object, a list or a record.
    std::string ToString() const;

    template <class Visitor>
    decltype(auto) Visit(Visitor&& visitor) const {
        return std::visit(std::forward<Visitor>(visitor), _storage);
    }

    /// Of the same kind and value. Objects, lists and records are equal only to themselves.
    bool operator==(const DravoValue& other) const;

private:
    Storage _storage;
};

/// The one data type of the back end: every message, parameter set and reply is such a map, in the order of its keys'
/// first use. Its getters never throw, and a copy shares the nested objects and lists.
class DravoObject : public OrderedMap<std::string, DravoValue> {
public:
    using OrderedMap::OrderedMap;

    /// Null when the key is absent. Write with `Set`.
    const DravoValue& operator[](std::string_view key) const;

    /// None when the key is absent or its value does not convert; see `DravoValue::ConvertTo`.
    template <class T>
    std::optional<T> TryGetValue(std::string_view key) const {
        const DravoValue* value = Find(key);
        return value ? value->ConvertTo<T>() : std::nullopt;
    }

    template <class T>
    T SafeGetValue(std::string_view key, T defaultValue = {}) const {
        std::optional<T> value = TryGetValue<T>(key);
        return value ? std::move(*value) : std::move(defaultValue);
    }

    /// The text of whatever the key holds; the default only when the key is absent.
    std::string SafeGetString(std::string_view key, std::string_view defaultValue = {}) const;

    /// Compact JSON as the server expects it: the key "params" is written "param", and a record is written as null.
    std::string ToJSONString() const;
    static std::string ConvertToJSONString(const DravoValue& value);
    static void ConvertToJSONString(const DravoValue& value, std::string& text);

    /// Compact JSON that shows the object as it is, for the log.
    std::string ToGenericJSONString() const;

    /// Empty for the text "null". Throws JSONParseError, or ConversionError when the text holds no object.
    static DravoObjectPtr FromJSONString(std::string_view text, bool strict = true);

    /// Whether both have the same keys with equal values, in any order.
    static bool ContentEquals(const DravoObject& first, const DravoObject& second);
    static bool ContentEquals(const DravoObjectPtr& first, const DravoObjectPtr& second);

    /// Empties this object and those nested directly in it, but not those inside lists.
    void Dispose();
};

inline DravoObjectPtr MakeDravoObject(DravoObject object = {}) {
    return std::make_shared<DravoObject>(std::move(object));
}

/// For reading data that may be absent: `OrEmpty(data).SafeGetValue("id", 0)`.
const DravoObject& OrEmpty(const DravoObjectPtr& object);
const DravoList& OrEmpty(const DravoListPtr& list);

}  // namespace Velmor
