/*
 * Turns an object or a single value into compact JSON by appending to one string. Visiting a value
 * picks the Write overload for the type that it holds, and objects and lists come back to Write
 * for their contents, so nesting is followed by recursion. The dialect is fixed when the writer is
 * made and holds for the whole tree.
 */
#include <cmath>

#include "backend/client/serialization/dravo_object.h"
#include "base/format.h"
#include "base/numbers.h"

namespace Velmor {
namespace {

/// Appends compact JSON to a text.
class JsonWriter {
public:
    // Server writes the key "params" as "param" and a record as null. Generic keeps each key and
    // writes a record as the object that it converts to.
    enum class Dialect { Server, Generic };

    JsonWriter(std::string& text, Dialect dialect) : _text(text), _dialect(dialect) {}

    void Write(const DravoValue& value) {
        value.Visit([this](const auto& held) { Write(held); });
    }

    void Write(const DravoObject& object) {
        WriteAll('{', object, '}', [this](const DravoObject::Entry& entry) {
            // Compared for each object on the way down, so a nested key is renamed too:
            // {"a":{"params":1}} goes out as {"a":{"param":1}}.
            const bool renamed = _dialect == Dialect::Server && entry.first == "params";
            WriteText(renamed ? "param" : std::string_view(entry.first));
            _text += ':';
            Write(entry.second);
        });
    }

private:
    void Write(std::monostate) { _text += "null"; }
    // The plain overloads for bool and char win over the integral template, which would print both
    // as numbers.
    void Write(bool value) { _text += value ? "true" : "false"; }
    void Write(char character) { WriteText({&character, 1}); }
    void Write(const std::string& text) { WriteText(text); }
    void Write(std::integral auto number) { _text += std::to_string(number); }
    // JSON has no form for NaN or infinity, so these become null and the text stays parseable.
    void Write(std::floating_point auto number) { _text += std::isfinite(number) ? NumberText(number) : "null"; }
    void Write(const DravoObjectPtr& object) { Write(*object); }
    void Write(const DravoListPtr& list) { WriteList(*list); }
    // Bytes go out as a list of numbers: 1 and 255 give [1,255].
    void Write(const DravoValue::BytesPtr& bytes) { WriteList(*bytes); }

    void Write(const DravoValue::RecordPtr& record) {
        _dialect == Dialect::Server ? Write(std::monostate{}) : Write(record->ConvertToDravoObject());
    }

    void WriteList(const auto& items) {
        WriteAll('[', items, ']', [this](const auto& item) { Write(item); });
    }

    void WriteAll(char open, const auto& items, char close, auto writeItem) {
        _text += open;
        bool first = true;
        for (const auto& item : items) {
            // The exchange gives true for the first item alone, so a comma comes before each later
            // one and an empty list is just "[]".
            if (!std::exchange(first, false)) _text += ',';
            writeItem(item);
        }
        _text += close;
    }

    void WriteText(std::string_view text) {
        _text += '"';
        for (const char character : text) {
            switch (character) {
                case '"': _text += "\\\""; break;
                case '\\': _text += "\\\\"; break;
                case '\b': _text += "\\b"; break;
                case '\f': _text += "\\f"; break;
                case '\n': _text += "\\n"; break;
                case '\r': _text += "\\r"; break;
                case '\t': _text += "\\t"; break;
                default:
                    if (static_cast<unsigned char>(character) < ' ') {
                        _text += Format("\\u{0:04x}", int{character});
                    } else {
                        _text += character;
                    }
            }
        }
        _text += '"';
    }

    std::string& _text;
    Dialect _dialect;
};

std::string ToJson(const auto& value, JsonWriter::Dialect dialect) {
    std::string text;
    JsonWriter(text, dialect).Write(value);
    return text;
}

}  // namespace

std::string DravoObject::ToJSONString() const {
    return ToJson(*this, JsonWriter::Dialect::Server);
}

std::string DravoObject::ToGenericJSONString() const {
    return ToJson(*this, JsonWriter::Dialect::Generic);
}

std::string DravoObject::ConvertToJSONString(const DravoValue& value) {
    return ToJson(value, JsonWriter::Dialect::Server);
}

// Adds to the end of what the text already holds.
void DravoObject::ConvertToJSONString(const DravoValue& value, std::string& text) {
    JsonWriter(text, JsonWriter::Dialect::Server).Write(value);
}

}  // namespace Velmor
