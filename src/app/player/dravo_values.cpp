/*
 * Converts values between the two libraries by testing which type is held and copying it, calling
 * itself for the contents of lists and maps. The trip is not exact: records come back as plain
 * objects, and a single character as text.
 */
#include "app/player/dravo_values.h"

#include <utility>

namespace Velmor {

PlainValue ToPlain(const DravoValue& value) {
    if (value.IsNull()) return {};
    if (const auto* flag = value.As<bool>()) return *flag;
    if (const auto object = value.AsObject()) return ToPlain(*object);
    if (const auto* record = value.As<DravoValue::RecordPtr>()) return ToPlain((*record)->ConvertToDravoObject());
    if (const auto list = value.AsList()) {
        PlainList elements;
        for (const DravoValue& element : *list) elements.push_back(ToPlain(element));
        return elements;
    }

    // Both widths of floating point become double, before the whole-number attempt below could
    // drop a fraction.
    if (value.As<float>() || value.As<double>()) return value.ConvertTo<double>().value_or(0);
    // Text is kept from the integer conversion, so "42" stays text. What is neither text nor
    // convertible ends as its printed form.
    const bool isText = value.As<std::string>() || value.As<char>();
    const auto whole = isText ? std::nullopt : value.ConvertTo<std::int64_t>();
    return whole ? PlainValue(*whole) : PlainValue(value.ToString());
}

PlainMap ToPlain(const DravoObject& object) {
    PlainMap map;
    for (const auto& [key, value] : object) map.Set(key, ToPlain(value));
    return map;
}

DravoValue ToDravo(const PlainValue& value) {
    if (const auto* flag = value.As<bool>()) return *flag;
    if (const auto* number = value.As<double>()) return *number;
    if (const auto* text = value.As<std::string>()) return *text;
    if (const auto* map = value.As<PlainMap>()) return ToDravo(*map);
    if (const auto* whole = value.As<std::int64_t>()) {
        // Takes the narrower type where it fits: 5 goes out as an int, 3'000'000'000 as 64 bits.
        return std::in_range<int>(*whole) ? DravoValue(static_cast<int>(*whole)) : DravoValue(*whole);
    }
    const auto* list = value.As<PlainList>();
    if (!list) return {};

    DravoList elements;
    for (const PlainValue& element : *list) elements.push_back(ToDravo(element));
    return elements;
}

DravoObject ToDravo(const PlainMap& map) {
    DravoObject object;
    for (const auto& [key, value] : map) object.Set(key, ToDravo(value));
    return object;
}

}  // namespace Velmor
