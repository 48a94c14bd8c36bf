/*
 * Copies values from one object of a table file into a record's members, converting each to the
 * member's type. Lookup, null handling and conversion sit in the helpers, so that the overloads
 * differ only in type. Nested records get a reader of their own with the same mode.
 */
#include "backend/account/tables/table_reader.h"

#include "backend/client/serialization/type_converter.h"

namespace Velmor::Dravo {
namespace {

using Mode = TableReader::Mode;

// Text is the one type with a lenient path: Tolerant takes ToString, so a number can fill a string
// member, while Strict leaves it to TypeConverter.
template <class T>
T Convert(const DravoValue& value, Mode mode) {
    if (mode == Mode::Strict && value.IsNull()) throw ConversionError(value, typeid(T));
    if constexpr (std::same_as<T, std::string>) {
        if (mode == Mode::Tolerant) return value.ToString();
    }
    return TypeConverter::Convert<T>(value);
}

template <class T>
void ReadValue(const DravoValue* value, Mode mode, T& member) {
    if (value) member = Convert<T>(*value, mode);
}

const DravoList& Elements(const DravoValue* value, Mode mode) {
    if (!value) return OrEmpty(DravoListPtr());
    return OrEmpty(mode == Mode::Strict ? Convert<DravoListPtr>(*value, mode) : value->AsList());
}

template <class T>
void ReadList(const DravoValue* value, Mode mode, std::vector<T>& member) {
    // Elements are appended, so what the member held before stays in front.
    for (const DravoValue& element : Elements(value, mode)) member.push_back(Convert<T>(element, mode));
}

}  // namespace

void TableReader::operator()(std::string_view key, int& member) const {
    ReadValue(_object.Find(key), _mode, member);
}

void TableReader::operator()(std::string_view key, float& member) const {
    ReadValue(_object.Find(key), _mode, member);
}

void TableReader::operator()(std::string_view key, bool& member) const {
    ReadValue(_object.Find(key), _mode, member);
}

void TableReader::operator()(std::string_view key, std::string& member) const {
    ReadValue(_object.Find(key), _mode, member);
}

void TableReader::operator()(std::string_view key, std::vector<int>& member) const {
    ReadList(_object.Find(key), _mode, member);
}

void TableReader::operator()(std::string_view key, std::vector<std::string>& member) const {
    ReadList(_object.Find(key), _mode, member);
}

void TableReader::operator()(std::string_view key, std::shared_ptr<const DravoObject>& member) const {
    // Assigned in any case, unlike the other members, which keep their value when the key is
    // missing.
    member = _object[key].AsObject();
}

void TableReader::WithObject(std::string_view key, const Visitor& visit) const {
    // Strict here whatever the mode, because the result is dereferenced: a null record throws even
    // in a Tolerant table. The reader only refers to the object, so a visitor must not keep it
    // after the call.
    if (const DravoValue* value = _object.Find(key)) visit({*Convert<DravoObjectPtr>(*value, Mode::Strict), _mode});
}

void TableReader::ForEachObject(std::string_view key, const Visitor& visit) const {
    for (const DravoValue& element : Elements(_object.Find(key), _mode)) {
        visit({*Convert<DravoObjectPtr>(element, Mode::Strict), _mode});
    }
}

}  // namespace Velmor::Dravo
