#include "platform/codec/plain_value.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "base/numbers.h"
#include "base/text.h"

namespace Velmor {
namespace {

using Json = nlohmann::ordered_json;

constexpr int MAX_DEPTH = 64;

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
    if (!list) return nullptr;

    Json array = Json::array();
    for (const PlainValue& element : *list) array.push_back(Export(element));
    return array;
}

PlainValue Import(const Json& json) {
    if (json.is_boolean()) return json.get<bool>();
    if (json.is_string()) return json.get<std::string>();
    if (json.is_number()) {
        const bool huge = json.is_number_unsigned() && !std::in_range<std::int64_t>(json.get<std::uint64_t>());
        return json.is_number_float() || huge ? PlainValue(json.get<double>()) : PlainValue(json.get<std::int64_t>());
    }
    if (json.is_array()) {
        PlainList list;
        for (const Json& element : json) list.push_back(Import(element));
        return list;
    }
    if (!json.is_object()) return {};

    PlainMap map;
    for (const auto& member : json.items()) map.Set(member.key(), Import(member.value()));
    return map;
}

std::string Dump(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string Place(std::string_view text, std::size_t byteNumber) {
    const std::string_view before = text.substr(0, std::max<std::size_t>(byteNumber, 1) - 1);
    const std::size_t lineStart = before.rfind('\n') + 1;
    return Format("line {0}, column {1}", std::ranges::count(before, '\n') + 1, before.size() - lineStart + 1);
}

bool LimitDepth(int depth, Json::parse_event_t, Json&) {
    if (depth > MAX_DEPTH) throw std::length_error("too deep");
    return true;
}

}  // namespace

PlainValue::PlainValue(std::optional<std::string> text) {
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
    return _value == other._value;
}

std::optional<std::string> PlainValue::ToText() const {
    if (IsNone()) return std::nullopt;
    if (const auto* text = As<std::string>()) return *text;
    if (const auto* flag = As<bool>()) return std::string(BoolText(*flag));
    if (const auto* number = As<double>()) return NumberText(*number);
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
    std::string reason = "not a JSON object";
    try {
        PlainValue value = Import(Json::parse(text, LimitDepth));
        if (auto* map = value.As<PlainMap>()) return std::move(*map);
    } catch (const Json::parse_error& error) {
        reason = "bad JSON at " + Place(text, error.byte);
    } catch (const Json::out_of_range&) {
        reason = "a number is out of range";
    } catch (const std::length_error&) {
        reason = "nested too deeply";
    }
    if (failure) *failure = std::move(reason);
    return std::nullopt;
}

}  // namespace Velmor
