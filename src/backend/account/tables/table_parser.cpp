/*
 * Unpacks a gzipped table file, brings its text to UTF-8, builds a tree of values from the JSON
 * and hands the root object to a factory that makes the records. The JSON reader drives
 * ValueBuilder by callbacks, and each read draws its budget from the one pool tablesBeingRead. A
 * refused document leaves by an exception, so no half-built tree gets out.
 */
#include "backend/account/tables/table_parser.h"

#include <nlohmann/json.hpp>

#include "backend/client/serialization/dravo_object.h"
#include "backend/client/serialization/value_budget.h"
#include "base/text.h"
#include "platform/codec/compression.h"

namespace Velmor::Dravo::Tables {
namespace {

using namespace std::string_view_literals;

/// Builds values as the JSON reader meets them, so that a document is refused as soon as it goes too deep.
class ValueBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit ValueBuilder(ValueBudget& budget) : _budget(budget) {}

    DravoValue Root;

    bool null() override { return Add(nullptr); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(std::int64_t value) override { return AddInteger(value); }
    bool number_unsigned(std::uint64_t value) override { return AddInteger(value); }
    bool number_float(double value, const std::string&) override { return Add(value); }
    bool string(std::string& value) override { return Add(std::move(value)); }
    bool binary(binary_t&) override { return Add(nullptr); }

    bool key(std::string& key) override {
        _key = std::move(key);
        return true;
    }

    bool start_object(std::size_t) override { return Open(DravoObject()); }
    bool start_array(std::size_t) override { return Open(DravoList()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception&) override {
        throw MalformedData("Invalid JSON at byte " + std::to_string(position));
    }

private:
    // Stores what fits an int as an int and the rest in the 64-bit type it came in: 7 becomes an
    // int, 5000000000 stays a std::uint64_t. RequireVersion relies on these types.
    bool AddInteger(std::integral auto value) {
        return std::in_range<int>(value) ? Add(static_cast<int>(value)) : Add(value);
    }

    bool Add(DravoValue value) {
        if (_open.empty()) {
            Root = std::move(value);
        } else if (const DravoListPtr list = _open.back().AsList()) {
            _budget.CountItem(value);
            list->push_back(std::move(value));
        } else {
            _budget.CountEntry(_key, value);
            _open.back().AsObject()->Set(std::move(_key), std::move(value));
        }
        return true;
    }

    bool Open(const DravoValue& container) {
        // _open holds 64 containers when a 65th begins, and that one is refused before it is
        // counted or stored.
        if (std::ssize(_open) == DravoTableParser::MAX_DEPTH) throw MalformedData("The JSON is nested too deep");
        if (container.AsList()) {
            _budget.CountList();
        } else {
            _budget.CountObject();
        }
        // The container joins its parent while still empty, and _open shares it, so items added
        // later show up in the tree. This must come before the push, or the container would become
        // its own child, and before its own keys overwrite _key.
        Add(container);
        _open.push_back(container);
        return true;
    }

    bool Close() {
        _open.pop_back();
        return true;
    }

    std::vector<DravoValue> _open;
    std::string _key;
    ValueBudget& _budget;
};

/// The loaders read several tables at once; between them they build no more than one document may.
ValueBudget::Pool tablesBeingRead;

DravoValue Read(std::string_view json, ValueBudget& budget) {
    ValueBuilder builder(budget);
    // The result can be ignored: the callbacks either return true or throw, so the reader does not
    // stop quietly halfway.
    nlohmann::json::sax_parse(json, &builder);
    return std::move(builder.Root);
}

template <class Unit>
std::string DecodeWideText(ByteSpan bytes, bool bigEndian) {
    ByteReader reader(bytes);
    const auto next = [&]() -> char32_t { return bigEndian ? reader.Big<Unit>() : reader.Little<Unit>(); };
    std::string text;
    while (!reader.AtEnd()) {
        char32_t character = next();
        // A high surrogate takes the next unit with it: 0xD83D gives 0x3D << 10 = 0xF400, 0xDE00
        // adds 0x200, and with 0x10000 that makes U+1F600.
        if (character >= 0xD800 && character < 0xDC00) character = 0x10000 + (character % 0x400 << 10) + next() % 0x400;
        AppendUtf8(text, character);
    }
    return text;
}

/// The JSON reader itself skips the mark of UTF-8.
std::string DecodeText(ByteSpan bytes) {
    const std::string_view text = AsText(bytes);
    // The four-byte marks come first, because the UTF-32 one begins with the UTF-16 mark FF FE.
    // They need the sv suffix: a plain literal would end at its first zero byte, and the second
    // mark would then match any text.
    if (text.starts_with("\xFF\xFE\0\0"sv)) return DecodeWideText<std::uint32_t>(bytes.subspan(4), false);
    if (text.starts_with("\0\0\xFE\xFF"sv)) return DecodeWideText<std::uint32_t>(bytes.subspan(4), true);
    if (text.starts_with("\xFF\xFE")) return DecodeWideText<std::uint16_t>(bytes.subspan(2), false);
    if (text.starts_with("\xFE\xFF")) return DecodeWideText<std::uint16_t>(bytes.subspan(2), true);
    return std::string(text);
}

}  // namespace

DravoValue DravoTableParser::ParseJson(std::string_view json) {
    ValueBudget budget(tablesBeingRead);
    return Read(json, budget);
}

DravoTableBase::Records DravoTableParser::Parse(DravoTableBase::RecordsFactory factory, std::string_view json) {
    // The values stay counted until their records are made.
    ValueBudget budget(tablesBeingRead);
    const DravoObjectPtr root = Read(json, budget).AsObject();
    if (!root) throw MalformedData("A table file must hold an object");
    return factory(*root);
}

DravoTableBase::Records DravoTableGZipReader::Read(DravoTableBase::RecordsFactory factory, ByteSpan file) {
    return DravoTableParser::Parse(factory, DecodeText(Gunzip(file, MAX_UNPACKED_BYTES)));
}

}  // namespace Velmor::Dravo::Tables
