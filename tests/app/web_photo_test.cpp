/*
 * Loads pictures from a local test server through SimpleImageLoader and checks what reaches the
 * callback. A body that cannot be decoded is logged and never handed on, while a good one arrives
 * as a finished Picture.
 */
#include <gmock/gmock.h>

#include "backend/client/simple_image_loader.h"
#include "engine/render/sprite.h"
#include "platform/storage/files.h"
#include "support/backend/test_server.h"
#include "support/engine/stage.h"

namespace Velmor::Testing {
namespace {

using Utils::SimpleImageLoader;
using Utils::WebImagePtr;

TEST(WebPhoto, IsDecodedBeforeItIsHandedOnAndABodyThatDoesNotDecodeIsNotKept) {
    Stage stage;
    const FilePath file = Sandbox::Folder() / "photo.png";
    ASSERT_TRUE(stage.GetEngine().SavePng(file, 54));
    const std::string photo = *ReadFile(file);
    // The header of the photo, and then nonsense.
    std::string broken = photo.substr(0, 33);
    // The 33 bytes kept are the PNG signature (8) and the whole IHDR chunk (25), so the size is
    // still readable and the failure comes from the data behind it.
    broken.append(photo.size() - broken.size(), '\x7f');

    TestServer server;
    server.ServeWeb("/photo.png", {.Body = photo});
    server.ServeWeb("/broken.png", {.Body = broken});
    std::vector<WebImagePtr> pictures;
    const auto keep = [&](const WebImagePtr& picture) { pictures.push_back(picture); };

    // The second round must reach the server again: one request after the first attempt, two after
    // the second. A broken body that had been kept would leave the count at one.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SimpleImageLoader::Load(server.HttpUrl("/broken.png"), keep, true);
        ASSERT_TRUE(stage.RunUntil([&] { return Sandbox::Logged("/broken.png - invalid image") == attempt; }));
        EXPECT_EQ(server.WebRequests().size(), static_cast<std::size_t>(attempt));
    }
    EXPECT_EQ(Sandbox::Logged("[SimpleImageLoader] Error loading image: " + server.HttpUrl("/broken.png") +
                              " - invalid image"),
              2);
    EXPECT_THAT(pictures, testing::IsEmpty());

    SimpleImageLoader::Load(server.HttpUrl("/photo.png"), keep, true);
    ASSERT_TRUE(stage.RunUntil([&] { return pictures.size() == 1; }));
    const auto decoded = std::dynamic_pointer_cast<const Picture>(pictures[0]->Picture);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Size(), (Vec2{54, 96}));
}

}  // namespace
}  // namespace Velmor::Testing
