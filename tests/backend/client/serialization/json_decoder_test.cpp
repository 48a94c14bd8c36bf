#include "backend/client/serialization/json_decoder.h"

#include <gmock/gmock.h>

#include "base/format.h"
#include "base/text.h"

namespace Velmor {
namespace {

using testing::HasSubstr;

/// The value written out again, or the error.
std::string Outcome(std::string_view text, bool strict = true) {
    try {
        return JSONDecoder(text, strict).GetValue().ToString();
    } catch (const JSONParseError& error) {
        return error.what();
    }
}

TEST(JsonDecoder, ReadsValuesCommentsAndEscapes) {
    const std::pair<const char*, const char*> cases[] = {
        {" [ \t\r\n] ", "[]"},
        {R"({"a":1,"b":[true,false,null,{}],"a":2})", R"({"a":2,"b":[true,false,null,{}]})"},
        {"// line\n/* block **/ 1 // end", "1"},
        {R"("a\u0041\/\q\b\f")", "aA/\\q\b\f"},
        {R"("\uD83D\ude00 \ud83d\u0041 \udc00")", "😀 \uFFFDA \uFFFD"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Outcome(text), expected);
}

TEST(JsonDecoder, GivesEachNumberItsKind) {
    const std::pair<const char*, DravoValue> cases[] = {
        {"-0", 0},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::int64_t{1} << 31},
        {"1.0", 1.0f},
        {"1E3", 1000.0f},
        {"0.1", 0.1f},
        {"10000000000000000000", 1e19f},
        {"1e-50", 0.0f},
        {"1e-999", 0.0f},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(JSONDecoder(text, true).GetValue(), expected) << text;
}

TEST(JsonDecoder, TheLenientModeAcceptsWhatTheStrictOneRefuses) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"0x1F", "31", "Unexpected x encountered"},
        {"0xFFFFFFFF", "-1", "Unexpected x encountered"},
        {"[1,]", "[1]", "Unexpected ]"},
        {R"({"a":1,})", R"({"a":1})", "Expecting string but found }"},
        {"[,]", "[]", "Unexpected ,"},
        {"NaN", "NaN", "Unexpected NaN"},
        {"{} 1", "{}", "Unexpected characters left in input stream!"},
    };
    for (const auto& [text, lenient, strictError] : cases) {
        EXPECT_EQ(Outcome(text, false), lenient);
        EXPECT_THAT(Outcome(text, true), HasSubstr(strictError));
    }
}

TEST(JsonDecoder, SaysWhatIsWrongAndWhere) {
    EXPECT_EQ(Outcome("[1 2]"),
              R"(DravoObjectJSONParserError : Expecting ] or , but found 2 at position: 5 near "[1 2]")");

    const std::pair<std::string, const char*> cases[] = {
        {"", "Unexpected end of input"},
        {R"({"a":[1)", "Unexpected end of input"},
        {"01", "A digit cannot immediately follow 0"},
        {"-", "Expecting a digit"},
        {"1.", "Expecting a digit"},
        {"1e", "Scientific notation number needs exponent value"},
        {"1e39", "Number Infinity is not valid!"},
        {"0x", "require at least one hex digit"},
        {"0x100000000", "does not fit"},
        {"tru", "Expecting 'true' but found tru"},
        {R"("\u12G4")", " Excepted a hex digit, but found: G"},
        {R"("open\)", "Unterminated string literal"},
        {"/*/", "Multi-line comment not closed"},
        {"/x", "Unexpected \"x\" encountered (expecting '/' or '*' )"},
        {"{,1}", "Leading commas are not supported.  Expecting '}' but found 1"},
        {R"({"a" 1})", "Expecting : but found 1"},
        {std::string(100'000, '['), "nested too deeply"},
    };
    for (const auto& [text, error] : cases) EXPECT_THAT(Outcome(text, false).substr(0, 200), HasSubstr(error));
}

TEST(JsonDecoder, RefusesATextThatBuildsFarMoreThanItsSize) {
    constexpr std::size_t LARGEST = std::size_t{16} << 20;
    const auto swarm = [](std::string_view item) {
        std::string text = "{\"a\":[";
        while (text.size() + item.size() + 3 < LARGEST) text.append(item).append(",");
        return text.append("0]}");
    };
    std::string keys = "{";
    for (int i = 0; keys.size() < LARGEST / 4; ++i) keys += Format(R"("{0}":{{}},)", i);
    keys.back() = '}';

    const std::pair<const char*, std::string> cases[] = {
        {"empty objects", swarm("{}")},
        {"empty arrays", swarm("[]")},
        {"nested arrays", swarm(std::string(100, '[') + std::string(100, ']'))},
        {"keys", keys},
    };
    for (const auto& [name, text] : cases) {
        EXPECT_THAT(Outcome(text).substr(0, 100), HasSubstr("The data builds more than")) << name;
    }

    std::string rows = R"({"rows":[)";
    for (int i = 0; i < 20'000; ++i) rows += Format(R"({{"id":{0},"name":"Player {0}"}},)", i);
    rows.back() = ']';
    rows += '}';
    EXPECT_EQ(OrEmpty(OrEmpty(DravoObject::FromJSONString(rows))["rows"].AsList()).size(), 20'000u);
}

TEST(JsonDecoder, ReadsUpToTheValueBudgetAndNotOneValueMore) {
    // The most of each kind that fits, as a 64-bit build counts them. A "#" in an item is its number.
    const struct {
        const char* Name;
        std::string_view Start, Item, End;
        std::size_t Most;
    } cases[] = {
        {"nulls", R"({"a":[)", "null", "]}", 419'426},
        {"entries", "{", R"("#":null)", "}", 190'649},
    };
    for (const auto& [name, start, item, end, most] : cases) {
        const auto text = [&](std::size_t count) {
            std::string text(start);
            for (std::size_t i = 0; i < count; ++i)
                text.append(i ? "," : "").append(ReplaceAll(item, "#", std::to_string(i)));
            return text.append(end);
        };
        EXPECT_NO_THROW(JSONDecoder(text(most), true)) << name;
        EXPECT_THAT(Outcome(text(most + 1)).substr(0, 100), HasSubstr("The data builds more than")) << name;
    }
}

}  // namespace
}  // namespace Velmor
