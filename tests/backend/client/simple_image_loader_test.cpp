/*
 * Checks which image files WebImage accepts, and how SimpleImageLoader shares, caches, limits and
 * reports downloads. The loader tests run against a local TestServer and pump with RunUntil until
 * callbacks, log lines or requests arrive. What the server was asked for shows whether a download
 * was shared or held back.
 */
#include "backend/client/simple_image_loader.h"

#include <gmock/gmock.h>

#include "support/backend/test_server.h"
#include "support/sandbox.h"

namespace Velmor::Utils {
namespace {

using namespace Testing;
using namespace std::string_literals;

std::string PngOf(std::uint32_t width, std::uint32_t height) {
    Bytes size;
    AppendBig(size, width);
    AppendBig(size, height);
    // Only the first 24 bytes of a PNG: signature, chunk length 13, IHDR, then width and height.
    // The s suffix keeps the zero bytes, at which a plain literal would end.
    return "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s.append(AsText(size));
}

TEST(WebImage, TakesOnlyPicturesOfASafeSize) {
    const auto sizeOf = [](const std::string& file) {
        const auto image = WebImage::FromFile(ToBytes(AsBytes(file)));
        return image ? Format("{0}x{1}", image->Width, image->Height) : "refused";
    };
    // An APP0 segment, an empty C4 segment, which is no frame header though its code lies among
    // theirs, and a fill byte FF before the C2 frame header. Height comes first there, so 0x32 and
    // 0x64 read as 100x50.
    const std::string jpegStart = "\xFF\xD8\xFF\xE0\0\4ab\xFF\xC4\0\2\xFF\xFF\xC2\0\7\x08"s;
    EXPECT_EQ(sizeOf(PngOf(4096, 1)), "4096x1");
    EXPECT_EQ(sizeOf(jpegStart + "\0\x32\0\x64"s), "100x50");
    // One pixel too wide, no height, cut off inside the height, 65535 high, without a size, and
    // another format.
    for (const std::string& file :
         {PngOf(4097, 1), PngOf(1, 0), PngOf(1, 1).substr(0, 22), jpegStart + "\xFF\xFF\0\1"s, jpegStart, "<svg/>"s}) {
        EXPECT_EQ(sizeOf(file), "refused");
    }
}

TEST(SimpleImageLoader, SharesADownloadAndCachesThePictureButNotAlwaysTheSprite) {
    TestServer server;
    server.ServeWeb("/photo", {.Body = PngOf(50, 40)});
    const std::string url = server.HttpUrl("/photo");
    std::vector<WebSpritePtr> sprites;
    const auto keep = [&](const WebSpritePtr& sprite) { sprites.push_back(sprite); };

    EXPECT_TRUE(SimpleImageLoader::LoadSprite(url, keep, false));
    EXPECT_TRUE(SimpleImageLoader::LoadSprite(url, keep, true));
    ASSERT_TRUE(RunUntil([&] { return sprites.size() == 2; }));
    // With the picture cached, the callback runs before LoadSprite returns, which is why four
    // sprites are there without another RunUntil.
    EXPECT_FALSE(SimpleImageLoader::LoadSprite(url, keep, false));
    EXPECT_FALSE(SimpleImageLoader::LoadSprite(url, keep, true));

    ASSERT_EQ(sprites.size(), 4u);
    EXPECT_EQ(server.WebRequests().size(), 1u);
    EXPECT_EQ(sprites[0]->Texture->Height, 40);
    EXPECT_EQ(sprites[2]->Texture, sprites[0]->Texture);
    EXPECT_NE(sprites[2], sprites[0]);
    EXPECT_EQ(sprites[3], sprites[1]);
}

TEST(SimpleImageLoader, LogsAFailureCallsNobodyAndMayBeAskedAgain) {
    TestServer server;
    server.ServeWeb("/text", {.Body = "no picture"});
    // The header is valid, so it is the length, 24 bytes over the limit, that gets this refused.
    server.ServeWeb("/huge", {.Body = PngOf(1, 1) + std::string(WebImage::MAX_BYTES, ' ')});
    PutFile(Sandbox::Folder() / "local.png", PngOf(1, 1));
    int pictures = 0;
    const auto count = [&](const WebImagePtr&) { ++pictures; };

    EXPECT_FALSE(SimpleImageLoader::Load(" \t", count, true));
    for (const std::string& url : {server.HttpUrl("/text"), server.HttpUrl("/huge"), server.HttpUrl("/late"),
                                   "file://" + (Sandbox::Folder() / "local.png").string()}) {
        SimpleImageLoader::Load(url, count, true);
    }
    ASSERT_TRUE(RunUntil([] { return Sandbox::Logged("Error loading image") == 4; }));
    EXPECT_EQ(Sandbox::Logged("/text - invalid image"), 1);
    EXPECT_EQ(pictures, 0);

    server.ServeWeb("/late", {.Body = PngOf(1, 1)});
    // The earlier failure of this address must not have been cached, though caching was asked for.
    SimpleImageLoader::Load(server.HttpUrl("/late"), count, true);
    EXPECT_TRUE(RunUntil([&] { return pictures == 1; }));
}

TEST(SimpleImageLoader, RunsThreeDownloadsAtATime) {
    TestServer server;
    std::optional<TestServer> slow(std::in_place);
    slow->ServeWeb("/", {.Fault = WebReply::Faults::Stall});
    // The part after # is not sent, so all three ask for "/", yet as different addresses they do
    // not share one download.
    for (const char* path : {"/#1", "/#2", "/#3"}) SimpleImageLoader::Load(slow->HttpUrl(path), nullptr, false);
    SimpleImageLoader::Load(server.HttpUrl(), nullptr, false);

    const auto fourthStarted = [&] { return !server.WebRequests().empty(); };
    ASSERT_TRUE(RunUntil([&] { return slow->WebRequests().size() == 3; }));
    EXPECT_FALSE(RunUntil(fourthStarted, 200ms));
    // Ending the server breaks off its stalled downloads, which makes room for the fourth.
    slow.reset();
    EXPECT_TRUE(RunUntil(fourthStarted));
}

}  // namespace
}  // namespace Velmor::Utils
