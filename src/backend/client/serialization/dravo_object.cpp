/*
 * Implements lookup, comparison and emptying for the map that carries the back end's data. Lookups
 * answer an absent key, and OrEmpty an empty pointer, with a default or a shared empty instance,
 * so callers need no check first. Comparison looks values up by key, so the order of entries does
 * not count.
 */
#include "backend/client/serialization/dravo_object.h"

#include <algorithm>

#include "backend/client/serialization/json_decoder.h"
#include "backend/client/serialization/type_converter.h"

namespace Velmor {

const DravoValue& DravoObject::operator[](std::string_view key) const {
    static const DravoValue NONE;
    const DravoValue* value = Find(key);
    return value ? *value : NONE;
}

std::string DravoObject::SafeGetString(std::string_view key, std::string_view defaultValue) const {
    const DravoValue* value = Find(key);
    // A key that holds null gives an empty text here, not the default.
    return value ? value->ToString() : std::string(defaultValue);
}

DravoObjectPtr DravoObject::FromJSONString(std::string_view text, bool strict) {
    return TypeConverter::Require<DravoObjectPtr>(JSONDecoder(text, strict).GetValue());
}

bool DravoObject::ContentEquals(const DravoObject& first, const DravoObject& second) {
    // Keys are unique, so with equal sizes one pass over the first is enough. Nested objects
    // compare by pointer: two separate copies of the same content differ.
    return first.Size() == second.Size() && std::ranges::all_of(first, [&](const Entry& entry) {
               const DravoValue* other = second.Find(entry.first);
               return other && *other == entry.second;
           });
}

bool DravoObject::ContentEquals(const DravoObjectPtr& first, const DravoObjectPtr& second) {
    return first == second || (first && second && ContentEquals(*first, *second));
}

void DravoObject::Dispose() {
    // Emptied first, so that an object that holds itself is no endless trip.
    for (const auto& [key, value] : std::exchange(*this, {})) {
        // Nested objects are shared, so whoever else holds one sees it emptied too.
        if (const DravoObjectPtr nested = value.AsObject()) nested->Dispose();
    }
}

const DravoObject& OrEmpty(const DravoObjectPtr& object) {
    static const DravoObject EMPTY;
    return object ? *object : EMPTY;
}

const DravoList& OrEmpty(const DravoListPtr& list) {
    static const DravoList EMPTY;
    return list ? *list : EMPTY;
}

}  // namespace Velmor
