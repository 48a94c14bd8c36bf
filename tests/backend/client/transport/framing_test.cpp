/*
 * Checks how messages are framed for the WebSocket and KCP transports and read back: where
 * compression sets in, what the length fields count, and which damaged or oversized input gives
 * null. The tests build frames from filled buffers or literal bytes and compare hex text or the
 * parsed result. Some also count log lines, which tells one kind of rejection from another.
 */
#include "backend/client/transport/framing.h"

#include <gtest/gtest.h>

#include "support/sandbox.h"

namespace Velmor::Dravo {
namespace {

PackedMessage MessageOf(std::size_t size, std::optional<int> threshold = 13312) {
    return {Bytes(size, 0x11), threshold};
}

std::string Start(const Bytes& frame, std::size_t size) {
    return ToHex(ByteSpan(frame).first(size));
}

TEST(Framing, CompressionStartsAtTheThresholdHeaderIncluded) {
    EXPECT_EQ(Start(WebSocketFraming::Frame(MessageOf(13311)), 2), "1111");
    EXPECT_EQ(Start(WebSocketFraming::Frame(MessageOf(13312)), 2), "aabb");
    EXPECT_EQ(Start(WebSocketFraming::Frame(MessageOf(99999, std::nullopt)), 2), "1111");
    // The framed size decides: a request adds 5 bytes, so 13307 + 5 reaches 13312, while a batch
    // item adds 1, so 13311 is enough.
    EXPECT_EQ(Start(KcpFraming::FrameRequest(MessageOf(13306)), 1), "04");
    EXPECT_EQ(Start(KcpFraming::FrameRequest(MessageOf(13307)), 1), "06");
    EXPECT_EQ(Start(KcpFraming::FrameBatchItem(MessageOf(13310)), 2), "0411");
    EXPECT_EQ(Start(KcpFraming::FrameBatchItem(MessageOf(13311)), 1), "06");
}

TEST(Framing, ARequestsLengthCountsItself) {
    EXPECT_EQ(ToHex(KcpFraming::FrameRequest(MessageOf(2))), "04060000001111");

    // So small a message grows when it is compressed.
    const Bytes frame = KcpFraming::FrameRequest(MessageOf(1, 0));
    ByteReader reader(frame);
    DravoMessageCompressor compressor;
    EXPECT_EQ(reader.Byte(), 6);
    // The length covers its own 4 bytes and the payload but not the leading kind byte, hence the
    // total less one.
    EXPECT_EQ(reader.Little<std::uint32_t>(), frame.size() - 1);
    EXPECT_EQ(ToHex(compressor.Decompress(reader.TakeRest())), "11");
}

TEST(Framing, ABatchHoldsEachFrameThatItsLengthFieldCanDescribe) {
    // The length field has 3 bytes, so 1 << 24 is the first size it can't hold. That message is
    // left out and its neighbours still go.
    const std::array messages{MessageOf(1), MessageOf(1 << 24, std::nullopt), MessageOf(2)};
    EXPECT_EQ(ToHex(WebSocketFraming::FrameBatch(messages)),
              "aabc"
              "01000011"
              "0200001111");
}

TEST(Framing, AResponsesLengthDoesNotCountItself) {
    DravoMessageCompressor compressor;
    const auto parse = [&](const Bytes& response) { return KcpFraming::ParseResponse(response, false, compressor); };
    // Length 3 spans the whole map and the trailing 0xFF is ignored; 2 cuts the map short, and 4
    // asks for more than the 3 bytes that follow.
    EXPECT_EQ(parse({5, 3, 0, 0, 0, 0x81, 0xA0, 1, 0xFF})->Size(), 1u);
    EXPECT_EQ(parse({5, 2, 0, 0, 0, 0x81, 0xA0, 1}), nullptr);
    EXPECT_EQ(parse({5, 4, 0, 0, 0, 0x81, 0xA0, 1}), nullptr);
    EXPECT_EQ(Testing::Sandbox::Logged("Message lenght ($4 bytes) is greater than the buffer size ($8 bytes)"), 1);
    // A length that would be negative with a sign is as much too large, and a message cut inside it has none.
    EXPECT_EQ(parse({5, 0xFF, 0xFF, 0xFF, 0xFF, 0x80}), nullptr);
    EXPECT_EQ(parse({5, 1, 0, 0}), nullptr);
    EXPECT_EQ(Testing::Sandbox::Logged("A message of 4 bytes has no length"), 1);
    EXPECT_FALSE(KcpFraming::IsResponse({}));
}

TEST(Framing, AMessageThatUnpacksBeyondTheLimitIsDropped) {
    Bytes huge(MAX_MESSAGE_BYTES + 1);
    // An empty map leads, so at exactly the limit parsing succeeds despite the zeros behind it.
    huge[0] = 0x80;
    DravoMessageCompressor compressor;
    EXPECT_EQ(WebSocketFraming::Parse(WebSocketFraming::Frame({huge, 0}), compressor), nullptr);
    huge.pop_back();
    EXPECT_NE(WebSocketFraming::Parse(WebSocketFraming::Frame({huge, 0}), compressor), nullptr);
}

TEST(Framing, AMessageThatBuildsFarMoreThanItsSizeIsDropped) {
    // A map whose one value is an array of empty maps, as long as a message may be.
    Bytes swarm{0x81, 0xA1, 'a', 0xDD};
    // The map, key and array header take 8 bytes, so the count matches the one-byte maps filled in
    // next.
    AppendBig(swarm, static_cast<std::uint32_t>(MAX_MESSAGE_BYTES - 8));
    swarm.resize(MAX_MESSAGE_BYTES, 0x80);

    DravoMessageCompressor compressor;
    const Bytes compressed = WebSocketFraming::Frame({swarm, 0});
    EXPECT_LT(compressed.size(), 100'000u);
    EXPECT_EQ(WebSocketFraming::Parse(compressed, compressor), nullptr);
    EXPECT_EQ(WebSocketFraming::Parse(swarm, compressor), nullptr);
    EXPECT_EQ(Testing::Sandbox::Logged("Dropped a damaged message: The data builds more than"), 2);
}

}  // namespace
}  // namespace Velmor::Dravo
