/*
 * Checks packing, digests and JSON reading against known values, round trips, and damaged or
 * oversized input. The two report trouble differently: the unpacking functions throw
 * CompressionError, while ParseJsonObject() returns an empty result and puts the reason in a
 * string.
 */
#include <gtest/gtest.h>

#include "platform/codec/compression.h"
#include "platform/codec/digest.h"
#include "platform/codec/plain_value.h"

namespace Velmor {
namespace {

// "hello hello hello", packed by other tools.
const Bytes RAW{0xCB, 0x48, 0xCD, 0xC9, 0xC9, 0x57, 0xC8, 0x40, 0x90, 0x00};
const Bytes GZIP{0x1F, 0x8B, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0xCB, 0x48, 0xCD, 0xC9,
                 0xC9, 0x57, 0xC8, 0x40, 0x90, 0x00, 0x80, 0x88, 0xF9, 0xE5, 0x11, 0x00, 0x00, 0x00};

TEST(Compression, ReadsWhatOthersWriteAndWritesWhatItReads) {
    Bytes buffer;
    // The limit is exactly the length of the text, 17, and must be enough; StopsAtTheLimit tries
    // 16.
    EXPECT_EQ(AsText(Inflate(RAW, buffer, 17)), "hello hello hello");
    EXPECT_EQ(AsText(Gunzip(GZIP, 17)), "hello hello hello");

    // The largest size comes first and the buffer is shared, so bytes left over from an earlier
    // pass would show up in the smaller ones.
    for (const std::size_t size : {300'000, 0, 1, 1024, 2500}) {
        Bytes data(size);
        for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<std::uint8_t>(i * i >> 7);
        EXPECT_TRUE(ToBytes(Inflate(Deflate(data), buffer, size)) == data) << size;
        EXPECT_TRUE(Gunzip(Gzip(data), size) == data) << size;
    }
}

TEST(Compression, StopsAtTheLimit) {
    const Bytes zeros(8 << 20);
    Bytes buffer;
    EXPECT_THROW(Inflate(Deflate(zeros), buffer, 5000), CompressionError);
    // One byte beyond the limit is enough to know that the output is too long, so the buffer need
    // not grow to the eight megabytes packed here.
    EXPECT_LE(buffer.size(), 5001u);
    EXPECT_THROW(Inflate(RAW, buffer, 16), CompressionError);
    EXPECT_THROW(Gunzip(Gzip(zeros), zeros.size() - 1), CompressionError);
}

TEST(Compression, RefusesDamagedAndCutStreams) {
    Bytes buffer;
    Bytes wrongChecksum = GZIP;
    // A gzip stream ends in a four-byte checksum and a four-byte length, so the fifth byte from
    // the end belongs to the checksum.
    wrongChecksum[GZIP.size() - 5] ^= 1;
    EXPECT_THROW(Gunzip(wrongChecksum, 100), CompressionError);
    EXPECT_THROW(Inflate(Bytes{0xFF, 0xFF}, buffer, 100), CompressionError);
    for (std::size_t size = 0; size < GZIP.size(); ++size) {
        EXPECT_THROW(Gunzip(ByteSpan(GZIP).first(size), 100), CompressionError) << size;
    }
}

TEST(Digest, GivesThePublishedValues) {
    EXPECT_EQ(ToHex(Md5(AsBytes("abc"))), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(ToHex(Sha256({})), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(ToBase64({}), "");
    EXPECT_EQ(ToBase64(AsBytes("fooba")), "Zm9vYmE=");
    // 90 bytes are 720 bits, or 120 groups of six ones, with no padding because 90 divides by 3.
    EXPECT_EQ(ToBase64(Bytes(90, 0xFF)), std::string(120, '/'));
}

TEST(PlainJson, RefusesATextThatBuildsFarMoreThanItsSize) {
    constexpr std::size_t LARGEST = std::size_t{16} << 20;
    const auto swarm = [](std::string_view item) {
        std::string text = "{\"a\":[";
        while (text.size() + item.size() + 3 < LARGEST) text.append(item).append(",");
        return text.append("0]}");
    };
    for (const std::string_view item : {"{}", "[]", "0", "\"\""}) {
        std::string failure;
        EXPECT_FALSE(ParseJsonObject(swarm(item), &failure)) << item;
        EXPECT_EQ(failure, "it builds more than 32 MB of values") << item;
    }

    std::string rows = R"({"rows":[)";
    for (int i = 0; i < 20'000; ++i) rows += R"({"id":)" + std::to_string(i) + R"(,"name":"A player of some name"},)";
    // Overwrites the comma after the last row, which JSON does not allow before a closing bracket.
    rows.back() = ']';
    const auto parsed = ParseJsonObject(rows + '}');
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->At("rows").As<PlainList>()->size(), 20'000u);
}

}  // namespace
}  // namespace Velmor
