/*
 * Holds the value helpers to exact results at their edges: malformed patterns, numbers out of
 * range, broken UTF-8 and reads past the end. The tests share no state. Within the reader and map
 * tests the order of lines matters, since each step works on what the earlier ones left.
 */
#include <climits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "base/format.h"
#include "base/numbers.h"
#include "base/ordered_map.h"
#include "base/text.h"

namespace Velmor {
namespace {

TEST(Format, ABadPatternComesBackAsItStands) {
    EXPECT_EQ(Format("{1}:{0:02}", 5, 1), "1:05");
    for (const char* pattern : {"{2}", "{", "}", "{0:q}", "{name}"}) EXPECT_EQ(Format(pattern, 1), pattern);
}

TEST(Numbers, ParseOnlyWholeTextsInRangeAndNeverWrap) {
    EXPECT_EQ(ParseInt(" +12 "), 12);
    EXPECT_EQ(ParseDouble("-1.5e3"), -1500.0);
    // The last text is INT_MAX plus one, which must be refused and not wrap to a negative number.
    for (const char* text : {"", "1.0", "12a", "+-1", "2147483648"}) EXPECT_FALSE(ParseInt(text)) << text;
    for (const char* text : {"1,5", "nan", "inf", "1e999"}) EXPECT_FALSE(ParseDouble(text)) << text;

    EXPECT_EQ(NumberText(0.1f), "0.1");
    EXPECT_EQ(SaturatingAdd(INT_MAX - 1, 5), INT_MAX);
    // Halves go to the even neighbour: 2.5 gives 2, but 3.5 gives 4.
    EXPECT_EQ(RoundToInt(2.5), 2);
    EXPECT_EQ(RoundToInt(3.5), 4);
    EXPECT_EQ(RoundToInt(-1e30), INT_MIN);
}

TEST(Text, Utf8SurvivesTheRoundTripAndBadBytesAreReplaced) {
    EXPECT_EQ(DecodeUtf8("aя楼🏗"), U"aя楼🏗");
    EXPECT_EQ(EncodeUtf8(U"aя楼🏗"), "aя楼🏗");
    // Each bad byte gets its own replacement: two for the overlong C0 80, three for the surrogate
    // ED A0 80, two for the cut-off E6 A5.
    EXPECT_EQ(DecodeUtf8("\xC0\x80x\xED\xA0\x80\xE6\xA5"), U"\uFFFD\uFFFDx\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD");
}

TEST(ByteReader, ReadsBothByteOrdersAndRefusesToPassTheEnd) {
    Bytes bytes;
    AppendLittle(bytes, 0x010203, 3);
    AppendBig(bytes, std::int16_t{-2});
    ASSERT_EQ(ToHex(bytes), "030201fffe");

    ByteReader reader(bytes);
    EXPECT_EQ(reader.Little<int>(3), 0x010203);
    // A refused read must consume nothing: four bytes are wanted here, and the two that are left
    // still serve the reads below.
    EXPECT_THROW(reader.Big<std::int32_t>(), MalformedData);
    EXPECT_THAT([&] { reader.Take(3); },
                testing::ThrowsMessage<MalformedData>(testing::StrEq("the data ends early: 3 bytes wanted, 2 left")));
    EXPECT_EQ(reader.Big<std::int16_t>(), -2);
    EXPECT_THROW(reader.Peek(), MalformedData);
}

TEST(OrderedMap, KeepsInsertionOrderWhileItGrowsAndShrinks) {
    OrderedMap<std::string, int> map;
    for (int i = 200; i > 0; --i) map.Set(std::to_string(i), i);
    // Writing to an existing key keeps its place, so "200" stays first.
    map["200"] = -1;
    for (int i = 199; i > 2; --i) {
        ASSERT_EQ(map.At(std::to_string(i)), i);
        ASSERT_TRUE(map.Remove(std::to_string(i)));
        ASSERT_FALSE(map.Contains(std::to_string(i)));
    }
    EXPECT_TRUE((map == OrderedMap<std::string, int>{{"200", -1}, {"2", 2}, {"1", 1}}));
}

}  // namespace
}  // namespace Velmor
