/*
 * Checks how MessagePack is written and read: against bytes given by hand, against nlohmann::json
 * and against the limits of ValueBudget. Values go through the serializer and are compared as hex,
 * or hex and built messages go to MessagePackDeserializer::Parse, whose value or exception is
 * compared. The helpers that make huge messages put them together byte by byte, without a tree of
 * values. The tests share no state.
 */
#include "backend/client/serialization/message_pack.h"

#include <random>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "backend/client/serialization/value_budget.h"
#include "base/text.h"

namespace Velmor::MessagePack {
namespace {

struct Badge : IDravoObjectConvertable {
    DravoObject ConvertToDravoObject() const override { return {{"a", 1}}; }
};

// Serialize writes into the buffer it is given, so the result is copied out before this local one
// ends.
Bytes Pack(const DravoObject& object) {
    Bytes buffer;
    return ToBytes(MessagePackSerializerNonAlloc().Serialize(buffer, object));
}

/// The encoding of one value.
std::string Written(const DravoValue& value) {
    // The value is the one entry of a map under an empty key, which puts 81 a0 in front; 127 gives
    // "81a07f", and without those four digits "7f".
    return ToHex(Pack({{"", value}})).substr(4);
}

DravoValue Read(std::string_view hex) {
    Bytes bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2)
        bytes.push_back(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return MessagePackDeserializer::Parse(bytes);
}

/// A message of `bytes` bytes, a map whose one value is an array of `item` again and again.
Bytes Swarm(const Bytes& item, std::size_t bytes) {
    // The head takes eight bytes: 81, a1, 'a', dd and a count of four. The division rounds down,
    // so the message never passes `bytes`: 16 MiB holds 166,110 items of 101 bytes.
    const std::size_t count = (bytes - 8) / item.size();
    Bytes message{0x81, 0xA1, 'a', 0xDD};
    AppendBig(message, static_cast<std::uint32_t>(count));
    const std::size_t start = message.size();
    message.resize(start + count * item.size());
    // Written whatever the count is, so `bytes` must leave room for at least one item.
    std::ranges::copy(item, message.begin() + start);
    // Doubles what is there, which is quicker than a copy an item.
    for (std::size_t done = item.size(); start + done < message.size(); done *= 2) {
        // No more than the `done` bytes already filled are copied, so source and target never
        // overlap, and min cuts the last step: five items of one byte take copies of 1, 2 and 1.
        std::copy_n(message.begin() + start, std::min(done, message.size() - start - done),
                    message.begin() + start + done);
    }
    return message;
}

/// Likewise, a map of empty maps under keys that all differ.
Bytes Keys(std::size_t bytes) {
    const std::size_t count = (bytes - 5) / 5;
    Bytes message{0xDF};
    AppendBig(message, static_cast<std::uint32_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        // The key is the low 24 bits of i, lowest byte first, so keys differ for up to 2^24
        // entries. With the empty map, 80, an entry takes five bytes.
        const std::uint8_t entry[] = {0xA3, std::uint8_t(i), std::uint8_t(i >> 8), std::uint8_t(i >> 16), 0x80};
        Append(message, entry);
    }
    return message;
}

/// `count` times `value`: in a list, or with `keyDigits`, in a map under keys of the numbers in that many digits.
Bytes Many(std::size_t count, const Bytes& value, std::size_t keyDigits) {
    Bytes message{keyDigits ? std::uint8_t{0xDF} : std::uint8_t{0xDD}};
    AppendBig(message, static_cast<std::uint32_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        if (keyDigits) {
            const std::string number = std::to_string(i);
            message.push_back(static_cast<std::uint8_t>(0xA0 + keyDigits));
            // Zeros make all keys equally long, so that each entry costs the same: with 6 digits,
            // 42 becomes "000042". A number of more digits than `keyDigits` would wrap the
            // subtraction round.
            Append(message, AsBytes(std::string(keyDigits - number.size(), '0') + number));
        }
        Append(message, value);
    }
    return message;
}

DravoObject MapOf(int count) {
    DravoObject object;
    for (int i = 0; i < count; ++i) object.Set(std::to_string(i), i);
    return object;
}

// Integers of up to 32 bits take the shortest form, except that each negative form stops one short
// of its lowest value: -31 is e1, but -32 takes d0, -128 takes d1 and INT32_MIN takes d3. A
// std::uint64_t keeps eight bytes even for 1, a char is written as its number, and Bytes become an
// array of numbers.
TEST(MessagePack, WritesEachValueInTheFormTheServerKnows) {
    const std::pair<DravoValue, const char*> cases[] = {
        {127, "7f"},
        {128, "cc80"},
        {255, "ccff"},
        {256, "cd0100"},
        {65535, "cdffff"},
        {65536, "ce00010000"},
        {UINT32_MAX, "ceffffffff"},
        {std::int64_t{1} << 32, "d30000000100000000"},
        {std::uint64_t{1}, "cf0000000000000001"},
        {-1, "ff"},
        {-31, "e1"},
        {-32, "d0e0"},
        {-127, "d081"},
        {-128, "d1ff80"},
        {-32767, "d18001"},
        {-32768, "d2ffff8000"},
        {-INT32_MAX, "d280000001"},
        {INT32_MIN, "d3ffffffff80000000"},
        {1.5f, "ca3fc00000"},
        {1.5, "cb3ff8000000000000"},
        {nullptr, "c0"},
        {true, "c3"},
        {'A', "41"},
        {Bytes{1, 200}, "9201ccc8"},
        {Badge(), "81a16101"},
        {DravoObjectPtr(), "c0"},
    };
    for (const auto& [value, hex] : cases) EXPECT_EQ(Written(value), hex);
}

TEST(MessagePack, AgreesWithAnotherLibraryAtEveryLengthBoundary) {
    // Lists and maps change form between 15 and 16, texts between 31 and 32 and between 255 and
    // 256, and all three between 65535 and 65536.
    for (const int size : {0, 15, 16, 31, 32, 255, 256, 32768, 65535, 65536}) {
        const DravoObject object{
            {"list", DravoList(size, true)}, {"map", MapOf(size)}, {std::string(size, 'z'), std::string(size, 'v')}};
        const Bytes ours = Pack(object);
        const auto expected = nlohmann::json::parse(object.ToJSONString());
        const Bytes theirs = nlohmann::json::to_msgpack(expected);

        // Sizes are compared, not bytes, because nlohmann::json sorts its keys and so may write
        // the map in another order. A longer form than needed would still show here.
        EXPECT_EQ(ours.size(), theirs.size()) << size;
        EXPECT_TRUE(nlohmann::json::from_msgpack(ours) == expected) << size;
        EXPECT_TRUE(nlohmann::json::parse(MessagePackDeserializer::Parse(theirs).ToString()) == expected) << size;
    }
}

TEST(MessagePack, GrowsTheCallersBufferAndKeepsWhatWasBefore) {
    MessagePackSerializerNonAlloc serializer;
    Bytes buffer{0xAB, 0xCD, 0, 0};
    // Writing starts at offset 2 and the map takes six bytes, so the buffer of four has to grow to
    // eight. The result begins at the buffer's start and includes ab cd.
    EXPECT_EQ(ToHex(serializer.Serialize(buffer, 2, {{"a", 300}})), "abcd81a161cd012c");
    EXPECT_EQ(serializer.MaxUsedBufferSize, buffer.size());

    const std::uint8_t* grown = buffer.data();
    // This map takes four bytes, which fit, so the buffer must not be moved.
    EXPECT_EQ(serializer.Serialize(buffer, {{"b", 1}}).data(), grown);
}

// The expected kind follows the code and not the size of the number: 1 after ce is unsigned, -1
// after d3 has 64 bits. The last case has ff ff after its value, which Parse leaves unread.
TEST(MessagePack, ReadsEachNumberAsTheKindOfItsCode) {
    const std::pair<const char*, DravoValue> cases[] = {
        {"e0", -32},
        {"ccc8", 200},
        {"cd012c", std::uint16_t{300}},
        {"ce00000001", 1u},
        {"cfffffffffffffffff", UINT64_MAX},
        {"d080", -128},
        {"d18000", -32768},
        {"d280000000", INT32_MIN},
        {"d3ffffffffffffffff", std::int64_t{-1}},
        {"ca3fc00000", 1.5f},
        {"cb3ff8000000000000", 1.5},
        {"01ffff", 1},
    };
    for (const auto& [hex, value] : cases) EXPECT_EQ(Read(hex), value) << hex;
}

TEST(MessagePack, ReadsWhatItNeverWrites) {
    EXPECT_EQ(AsText(**Read("c403616263").As<DravoValue::BytesPtr>()), "abc");
    EXPECT_EQ(Read("a361ff62"), "a\uFFFDb");
    // The key 5 is no text and becomes the empty key. The second "a" replaces the value of the
    // first but keeps its place.
    EXPECT_EQ(Read("83a16101"
                   "0502"
                   "a16103")
                  .ToString(),
              R"({"a":3,"":2})");
    // Extensions and the unused code c1 become null. The 7 comes out right only if each was
    // skipped whole: d6 has a type and four bytes, c7 a length of 2, a type and two bytes.
    EXPECT_EQ(Read("94"
                   "d6ff01020304"
                   "c702050102"
                   "c1"
                   "07")
                  .ToString(),
              "[null,null,null,7]");
}

TEST(MessagePack, ReadsATextAsTheRoundTripThroughCharactersWouldGiveIt) {
    // Bytes around every edge of the encoding: ASCII, continuations, leads of each length, overlong and surrogate
    // leads, and leads beyond U+10FFFF.
    const std::uint8_t edges[] = {0x00, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1,
                                  0xC2, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xF8, 0xFF};
    // A fixed seed gives the same texts in each run, so a failure can be repeated.
    std::mt19937 random(26);
    for (int round = 0; round < 20'000; ++round) {
        // Mostly letters, so that one odd byte falls anywhere in a word that is read at once.
        std::string text(random() % 32, 'a');
        for (char& c : text) c = static_cast<char>(random() % 2 ? 'a' + random() % 26 : edges[random() % 20]);
        const std::string expected = EncodeUtf8(DecodeUtf8(text));

        // The same text is key and value, so the reading of both is checked. It has at most 31
        // bytes, the most that this one-byte head can state: a0 + 31 is bf.
        Bytes message{0x81, static_cast<std::uint8_t>(0xA0 + text.size())};
        Append(message, AsBytes(text));
        message.push_back(static_cast<std::uint8_t>(0xA0 + text.size()));
        Append(message, AsBytes(text));
        const DravoObjectPtr read = MessagePackDeserializer::Parse(message).AsObject();
        ASSERT_EQ(read->begin()->first, expected) << ToHex(AsBytes(text));
        ASSERT_EQ(read->begin()->second, expected) << ToHex(AsBytes(text));
    }
    for (const char* text : {"Строитель", "€ 5", "😀", "\uFFFD", "\xF4\x8F\xBF\xBF"})
        EXPECT_EQ(Read(ToHex(Pack({{"", text}})).substr(4)), text);
}

TEST(MessagePack, RefusesDataThatEndsEarlyOrClaimsTooMuch) {
    const Bytes whole = Pack({{"text", "hello"}, {"list", DravoList{70000, 1.5, MapOf(2)}}});
    // Starts at 0, so empty input must be refused too.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        EXPECT_THROW(MessagePackDeserializer::Parse(ByteSpan(whole).first(size)), MalformedData) << size;
    }
    // Each claims more than follows: db 80000000 announces a text of 2^31 bytes and brings one.
    // Lengths such as ffffffff would also wrap if an end were worked out in 32 bits.
    for (const char* hex : {"dd7fffffff01", "dfffffffff", "db8000000061", "c6ffffffff", "c9ffffffff01", "d801"}) {
        EXPECT_THROW(Read(hex), MalformedData) << hex;
    }
    // A million arrays, each inside the one before, must end in this exception and not in an
    // exhausted stack.
    EXPECT_THROW(MessagePackDeserializer::Parse(Bytes(1'000'000, 0x91)), MalformedData);
}

TEST(MessagePack, RefusesAMessageThatBuildsFarMoreThanItsSize) {
    constexpr std::size_t LARGEST = std::size_t{16} << 20;
    // Parentheses give 100 bytes of 0x91, where braces would give two bytes. With the 80 it is an
    // empty map inside 100 arrays.
    Bytes chain(100, 0x91);
    chain.push_back(0x80);
    const std::pair<const char*, Bytes> cases[] = {
        {"empty maps", Swarm({0x80}, LARGEST)},
        {"empty arrays", Swarm({0x90}, LARGEST)},
        {"small numbers", Swarm({0x00}, LARGEST)},
        {"nested arrays", Swarm(chain, LARGEST)},
        {"keys", Keys(LARGEST / 4)},
    };
    // These messages are complete and their counts are right, so the refusal has to come from what
    // they would build.
    for (const auto& [name, message] : cases) {
        EXPECT_THROW(MessagePackDeserializer::Parse(message), MalformedData) << name;
    }

    // A message of real records, many times larger than any the server sends, still reads.
    DravoList rows;
    for (int i = 0; i < 20'000; ++i) rows.push_back(DravoObject{{"id", i}, {"name", "Player " + std::to_string(i)}});
    const Bytes records = Pack({{"rows", rows}});
    EXPECT_GT(records.size(), 400'000u);
    EXPECT_EQ(OrEmpty(OrEmpty(MessagePackDeserializer::Parse(records).AsObject())["rows"].AsList()).size(), 20'000u);
}

TEST(MessagePack, ReadsUpToTheValueBudgetAndNotOneValueMore) {
    Bytes longText{0xB0};
    Append(longText, AsBytes("sixteen letters."));
    // The most of each kind that fits, as a 64-bit build counts them: room, containers, slots and long texts.
    const struct {
        const char* Name;
        Bytes Value;
        std::size_t KeyDigits;
        // The largest count that is still read. It depends on the size of DravoValue and on what
        // ValueBudget counts, so a change to either moves it. An empty map costs about two nulls:
        // half of 417,381 is 208,690.
        std::size_t Most;
    } cases[] = {
        {"nulls", {0xC0}, 0, 417'381},
        {"empty maps", {0x80}, 0, 208'690},
        {"empty lists", {0x90}, 0, 245'518},
        {"lists of one null", {0x91, 0xC0}, 0, 130'431},
        {"texts too long to keep inside", longText, 0, 295'491},
        {"byte arrays", {0xC4, 0x01, 0x07}, 0, 243'726},
        {"entries under short keys", {0xC0}, 6, 188'974},
        {"entries under long keys", {0xC0}, 16, 159'136},
    };
    for (const auto& [name, value, keyDigits, most] : cases) {
        EXPECT_NO_THROW(MessagePackDeserializer::Parse(Many(most, value, keyDigits))) << name;
        EXPECT_THROW(MessagePackDeserializer::Parse(Many(most + 1, value, keyDigits)), ValueBudget::Exceeded) << name;
    }
}

}  // namespace
}  // namespace Velmor::MessagePack
