#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/client/serialization/type_converter.h"

namespace Velmor::Dravo::Api {

/// Base of the records that messages carry. A record lists its fields once, for reading and for writing, in
/// `static void Fields(auto& self, auto field)`; they are named like their keys.
template <class Record>
struct ApiRecord : IDravoObjectConvertable {
    /// Without data every field keeps its default.
    static Record From(const DravoObjectPtr& data);

    DravoObject ConvertToDravoObject() const override {
        DravoObject object;
        Record::Fields(static_cast<const Record&>(*this),
                       [&](const char* key, const auto& value) { object.Set(key, value); });
        return object;
    }
};

/// Reads a received value into `field`. One that is absent or does not convert leaves the default; only an element of
/// a list that is neither a map nor null throws.
template <class T>
void ReadField(const DravoValue& value, T& field) {
    if constexpr (std::derived_from<T, IDravoObjectConvertable>) {
        field = T::From(value.AsObject());
    } else if constexpr (std::same_as<T, std::string>) {
        field = value.ToString();
    } else {
        field = value.ConvertTo<T>().value_or(T{});
    }
}

template <class T>
void ReadField(const DravoValue& value, std::vector<T>& list) {
    for (const DravoValue& element : OrEmpty(value.AsList())) {
        ReadField(TypeConverter::Require<DravoObjectPtr>(element), list.emplace_back());
    }
}

template <class T>
void ReadField(const DravoValue& value, std::optional<T>& field) {
    ReadField(value, field.emplace());
}

template <class Record>
Record ApiRecord<Record>::From(const DravoObjectPtr& data) {
    Record record;
    if (data) Record::Fields(record, [&](const char* key, auto& field) { ReadField((*data)[key], field); });
    return record;
}

}  // namespace Velmor::Dravo::Api
