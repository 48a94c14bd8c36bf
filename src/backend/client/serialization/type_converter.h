#pragma once

#include <stdexcept>

#include "backend/client/serialization/dravo_object.h"

namespace Velmor {

/// A value does not convert to the type asked for.
class ConversionError : public std::runtime_error {
public:
    ConversionError(const DravoValue& value, const std::type_info& target);
};

/// Converts received values where a failure must be heard of: each operation throws ConversionError. The rules and the
/// targets are those of `DravoValue::ConvertTo`, and a std::vector of any of them.
class TypeConverter {
public:
    /// Null gives zero, false, or the empty text, object or list.
    template <class T>
    static T Convert(const DravoValue& value) {
        if (value.IsNull()) return T{};
        if constexpr (requires { requires std::same_as<T, std::vector<typename T::value_type>>; }) {
            return ConvertToList<T>(*Require<DravoListPtr>(value));
        } else {
            return Require<T>(value);
        }
    }

    template <class List>
    static List ConvertToList(const DravoList& collection) {
        List list;
        for (const DravoValue& item : collection) list.push_back(Require<typename List::value_type>(item));
        return list;
    }

    /// As `Convert`, but null is no number and no boolean.
    template <class T>
    static T Require(const DravoValue& value) {
        std::optional<T> converted = value.ConvertTo<T>();
        if (!converted) throw ConversionError(value, typeid(T));
        return std::move(*converted);
    }
};

}  // namespace Velmor
