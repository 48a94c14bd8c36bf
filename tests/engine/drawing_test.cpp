/*
 * Builds small scenes and checks what becomes of them: laid-out rectangles, broken lines, captured
 * pixels, draw batches, bitmaps kept in an atlas, translated texts and started sounds. Tests with
 * a Stage add widgets to the root scene, step the stage so that layout and animation run, and look
 * nodes up by name. Most atlas tests have no renderer and play frames by hand: Find counts a
 * bitmap as drawn and Tidy ends the frame. The order of Add, Find and Tidy therefore decides what
 * is kept, and even a Find inside an assertion is part of the scenario.
 */
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include <SDL.h>
#include <gmock/gmock.h>

#include "engine/audio/audio.h"
#include "engine/render/atlas.h"
#include "engine/render/draw_list.h"
#include "engine/render/painter.h"
#include "engine/render/sdl.h"
#include "engine/scene/scene_walk.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/stack.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "platform/storage/packaged_files.h"
#include "support/engine/stage.h"

namespace Velmor {
namespace {

using namespace Testing;

Widget Words(std::string words, bool wraps = false) {
    // Captures by value, since the lambda is kept in the returned widget and must not refer to
    // this function's parameters.
    return Widget().With<Text>([=](Text& text) {
        text.EditStyle().Wraps = wraps;
        text.SetText(words);
    });
}

Widget Painted(Color color, float radius = 0) {
    return Widget().With<Panel>([=](Panel& panel) { panel.SetColor(color), panel.Radius = radius; });
}

TEST(Layout, StacksFollowTheirContentAndALongTextGivesWayToAnIcon) {
    Stage stage;
    Handle<Text> label;
    const Node& row = Scenes::Root().Add(Row({Widget().Size(100).Named("icon"), Words("OK").Into(label)})
                                             .Gap(10)
                                             .Pad(20)
                                             .MaxWidth(500)
                                             .At(Anchor::TopLeft));
    stage.Step();
    // Y points up and the screen is 1920 high, so the top edge at 1900 is the padding of 20 below
    // the screen's top.
    EXPECT_EQ(Stage::Find("icon").ScreenRect(), (Rect{{20, 1800}, {120, 1900}}));
    // The 150 is the padding of 20 on both sides, the icon's 100 and the gap of 10.
    EXPECT_FLOAT_EQ(row.Size().X, 150 + label->GetNode().Size().X);

    label->SetText("Donaudampfschifffahrtskapitän");
    stage.Step();
    EXPECT_LE(row.Size().X, 500);
    EXPECT_EQ(Stage::Find("icon").Size(), (Vec2{100, 100}));
    EXPECT_THAT(Stage::TextFaults(), testing::IsEmpty());

    // One endless word and a character beyond the basic plane: two faults are expected where the
    // long German word above gave none.
    label->SetText(std::string(100'000, 'x') + "\U0001F3D7");
    stage.Step();
    EXPECT_EQ(Stage::TextFaults().size(), 2u);
}

TEST(Layout, GrowingChildrenShareWhatIsLeftAndInactiveOnesTakeNoRoom) {
    Stage stage;
    Scenes::Root().Add(
        Row({Space(100), Words("long long").Grow().Named("a"), Space(300).Inactive(), Spring().Grow(2)}).Width(1000));
    stage.Step();
    // The row of 1000 is centred on a screen 1080 wide, so it starts at 40 and the space of 100
    // puts "a" at 140. The remaining 900 are shared one to two, which gives "a" 300. If the
    // inactive space took its 300, "a" would get just 200.
    EXPECT_FLOAT_EQ(Stage::Find("a").ScreenRect().Min.X, 140);
    EXPECT_FLOAT_EQ(Stage::Find("a").Size().X, 300);
}

TEST(Layout, ASlidingRowGlidesWithGameTimeAndABarRunsToItsValueInRealTime) {
    Stage stage;
    Handle<ProgressBar> bar;
    Scenes::Root().Add(Group({Widget().Size(100).Named("a"), Widget().Size(100).Named("b")})
                           .With<SlidingRow>()
                           .Size(400, 100)
                           .At(Anchor::TopLeft));
    // The bar finds its fill as the first child of its own node, so that child has to exist by the
    // time the lambda runs.
    Scenes::Root().Add(
        Widget()
            .Size(400, 40)
            .Holding({Widget().Stretch().Named("fill")})
            .With<ProgressBar>([](ProgressBar& made) { made.Fill = made.GetNode().Children().front().get(); })
            .Into(bar));
    stage.StepFor(1s);
    // Two children of 100 are centred in 400, so they begin at 100 and 200. Once "a" is inactive,
    // "b" alone belongs at 150.
    EXPECT_FLOAT_EQ(Stage::Find("b").ScreenRect().Min.X, 200);

    Stage::Find("a").SetActive(false);
    bar->SetValue(0.5f);
    // With game time stopped the row must stand still, while the bar still reaches its value: half
    // of 400 is a fill of 200.
    Clock::SetTimeScale(0);
    stage.StepFor(1s);
    EXPECT_FLOAT_EQ(Stage::Find("b").ScreenRect().Min.X, 200);
    EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
    EXPECT_FLOAT_EQ(Stage::Find("fill").Size().X, 200);

    Clock::SetTimeScale(1);
    // A single step must leave "b" strictly between 200 and 150, which shows that it glides and
    // does not jump.
    stage.Step();
    const float gliding = Stage::Find("b").ScreenRect().Min.X;
    EXPECT_LT(gliding, 200);
    EXPECT_GT(gliding, 150);
    stage.StepFor(1s);
    EXPECT_FLOAT_EQ(Stage::Find("b").ScreenRect().Min.X, 150);
}

TEST(TextLayout, BreaksAtSpacesAndBetweenChineseCharactersButNotBeforePunctuation) {
    const Stage stage;
    // Joins the glyphs of the broken lines and ends each line with a bar, so that an empty line
    // shows as two bars in a row.
    const auto lines = [](std::u32string_view text, float width) {
        std::u32string joined;
        for (const auto& line : TextLayout::Break(text, FontWeight::Bold, width).Lines) {
            for (const auto& glyph : line.Glyphs) joined += glyph.Character;
            joined += '|';
        }
        return joined;
    };
    // The space at a break is dropped, the blank line is kept, and a word wider than the limit
    // stays whole.
    EXPECT_EQ(lines(U"один два три\n\nunbreakable", 5), U"один два|три||unbreakable|");
    // Three characters fit on a line, but then the comma would begin the third one. So the
    // character before it moves down too, and the second line holds just two.
    EXPECT_EQ(lines(U"一二三四五六，七", 3.1f), U"一二三|四五|六，七|");
}

TEST(Drawing, LayersClipsCornersPicturesAndTextReachThePixels) {
    Stage stage;
    // A radius of 100 on a square of 200 makes a circle. Its layer puts it above the blue panel,
    // although that is added later.
    Scenes::Root().Add(Painted(Color::Hex(0xFF0000), 100).Size(200).At(Anchor::TopLeft).Layer(1));
    // The child is far larger than its parent, so the blue that shows ends at 400 only because of
    // the clipping.
    Scenes::Root().Add(Group({Painted(Color::Hex(0x0000FF)).Size(2000)}).Size(400).At(Anchor::TopLeft).Clipped());
    Scenes::Root().Add(Widget().With<Image>([](Image& image) { image.SetSprite("board/block"); }));
    Scenes::Root().Add(Words("楼Я").At(Anchor::BottomLeft));

    const Bitmap shot = stage.GetEngine().Capture();
    // The capture has half the screen's size, so pixel (50, 50) is the circle's centre at 100.
    // Pixel (5, 5) lies in the square's corner outside the circle, where the blue shows, and 205
    // stands for 410, beyond the clip at 400.
    EXPECT_EQ(shot.At(50, 50), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(shot.At(5, 5), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(shot.At(205, 50), (Rgba{0, 0, 0, 255}));
    EXPECT_GT(shot.At(265, 475).R, 150);
    int ink = 0;
    // Counts bright pixels in the bottom left corner, 40 wide and 25 high, where row 959 is the
    // lowest. It asks whether the text left ink there, not for exact glyph shapes.
    for (int i = 0; i < 40 * 25; ++i) ink += shot.At(i % 40, 959 - i / 40).G > 128;
    EXPECT_GT(ink, 100);

    const FilePath file = Sandbox::Folder() / "shot.png";
    ASSERT_TRUE(stage.GetEngine().SavePng(file, 108));
    EXPECT_EQ(Picture::Decode(AsBytes(*ReadFile(file)))->Size(), (Vec2{108, 192}));
    EXPECT_FALSE(Picture::Decode(AsBytes("<svg width=\"9\" height=\"9\"/>")));
}

TEST(Drawing, WhatGrowsIsDrawnAtLeastAtItsSizeWithoutNewPixelsInEveryFrame) {
    // Without a renderer no textures are made; the test needs just the zooms that the painter
    // settles on.
    Atlas atlas(nullptr);
    DrawList list;
    const Transform screen = Transform::From({}, 0, {0.5f, 0.5f});
    // The zoom that an element's pictures are made at, in each frame of an animation of its scale.
    const auto animate = [&](const std::vector<float>& scales) {
        // Lives through all frames of one animation, while the painter is made anew in each. What
        // is remembered from frame to frame is therefore held here.
        SteadyZoom zoom;
        std::vector<float> made;
        for (const float scale : scales) {
            Painter painter(atlas, list, screen, false);
            painter.BeginNode({nullptr, Transform::From({}, 0, {scale, scale}), {}, SCREEN_RECT, 1, false});
            made.push_back(painter.Settle(zoom));
        }
        return made;
    };
    // Takes a copy because sorting would destroy the order of frames. The range that unique
    // returns starts where the distinct values end, so the distance to it is their number.
    const auto distinct = [](std::vector<float> zooms) {
        std::ranges::sort(zooms);
        return std::ranges::unique(zooms).begin() - zooms.begin();
    };

    std::vector<float> growing;
    // A quarter of a sine wave takes the scale from 1 to 3, fast at first and slowing towards the
    // end.
    for (int frame = 0; frame <= 50; ++frame) growing.push_back(1 + 2 * std::sin(frame / 50.0f * 1.5708f));
    const std::vector<float> grown = animate(growing);
    for (std::size_t frame = 0; frame < grown.size(); ++frame) {
        // On a screen at half size, scale 3 needs a zoom of 1.5. The factor allows pictures to be
        // stretched by up to a tenth before new pixels are due.
        EXPECT_GE(grown[frame] * 1.1f, 0.5f * growing[frame]) << frame;
    }
    EXPECT_LE(distinct(grown), 4);

    // A popup that springs up to a little beyond its size keeps the pixels of its size, until it rests.
    const std::vector<float> popup = animate({0.8f, 0.9f, 0.97f, 1.03f, 1.05f, 1.02f, 1, 1});
    // Leaves out the last frame, in which the popup has come to rest and may be made anew. The
    // first frame already uses 0.5, the zoom of scale 1, and not the 0.4 that scale 0.8 would
    // need.
    EXPECT_EQ(distinct({popup.begin(), popup.end() - 1}), 1);
    EXPECT_EQ(popup.front(), 0.5f);

    // What leaps beyond its pixels and rests there, or shows well beyond the screen's size from its first frame on, is
    // made at the size where it rests; what shows only a little larger keeps the screen's size until it rests.
    EXPECT_THAT(animate({1, 1, 1.7f, 1.7f}), testing::ElementsAre(0.5f, 0.5f, 0.85f, 0.85f));
    EXPECT_THAT(animate({1.7f, 1.7f}), testing::Each(0.85f));
    // Scale 1.05 at half size is 0.525, which is taken in the second frame, when the scale has
    // stayed the same.
    EXPECT_THAT(animate({1.05f, 1.05f}), testing::ElementsAre(0.5f, 0.525f));
}

// Only the batches are counted here, so the textures need not exist.
TEST(Drawing, AQuadJoinsAnEarlierBatchOfItsTextureOnlyOverWhatItDoesNotCover) {
    const auto red = reinterpret_cast<SDL_Texture*>(1);
    const auto blue = reinterpret_cast<SDL_Texture*>(2);
    DrawList list;
    // Adds a square of 10 by 10 whose left edge is given, so two squares overlap exactly when
    // their left edges are less than 10 apart.
    const auto add = [&](SDL_Texture* texture, float left, const Rect& clip = SCREEN_RECT) {
        const Rect place{{left, 0}, {left + 10, 10}};
        list.Add(
            texture, clip,
            {Vertex{place.At({0, 0})}, Vertex{place.At({1, 0})}, Vertex{place.At({1, 1})}, Vertex{place.At({0, 1})}});
    };
    add(red, 0);
    add(blue, 20);
    add(red, 40);  // Beside the blue one, so it goes with the first red.
    // It covers part of the red square at 40, but that one went into the first batch, which is
    // drawn before the blue one. Joining the blue batch keeps the right order.
    add(blue, 45);
    EXPECT_EQ(list.BatchCount(), 2u);
    add(red, 50);   // Over the last blue one, so it must come after it.
    add(blue, 60);  // Touches the last red one only along an edge.
    EXPECT_EQ(list.BatchCount(), 3u);
    // The texture matches an earlier batch, but a batch has one clip, so this square needs its
    // own.
    add(red, 70, {{0, 0}, {60, 10}});  // Another clip.
    EXPECT_EQ(list.BatchCount(), 4u);
    EXPECT_EQ(list.QuadCount(), 7u);
}

TEST(Atlas, KeepsSmallBitmapsApartAndForgetsWhatIsIdleOrTooMuch) {
    constexpr std::size_t PAGE = 1024 * 1024;
    // Others comes last so that the keys counted up from it below never meet the named ones.
    enum : std::uint64_t { Small, Neighbour, Idle, Drawn, Others };
    Atlas atlas(nullptr);
    const Rect small = atlas.Add(Small, Bitmap(30, 30)).Area;
    EXPECT_FALSE(atlas.Add(Neighbour, Bitmap(30, 29)).Area.Overlaps(small));
    atlas.Add(Idle, Bitmap(300, 300));
    atlas.Add(Drawn, Bitmap(300, 300));

    // Find marks the bitmap as drawn in each of the 1200 frames. Idle and Small are never asked
    // for meanwhile, yet just the large Idle is dropped for it.
    for (int frame = 0; frame < 20 * 60; ++frame) {
        atlas.Tidy(PAGE);
        ASSERT_TRUE(atlas.Find(Drawn));
    }
    EXPECT_FALSE(atlas.Find(Idle));
    EXPECT_TRUE(atlas.Find(Small));

    // These 360,000 pixels are more than large bitmaps may hold of this budget, so two frames
    // without use are enough to lose it. Drawn is in use and stays.
    atlas.Add(Idle, Bitmap(600, 600));
    for (int frame = 0; frame < 2; ++frame) {
        atlas.Tidy(PAGE);
        ASSERT_TRUE(atlas.Find(Drawn));
    }
    EXPECT_FALSE(atlas.Find(Idle));

    // A hundred bitmaps of 120 by 120 are 1.44 million pixels, more than the budget of one page,
    // so now even the small ones must give way.
    for (int i = 0; i < 100; ++i) atlas.Add(Others + i, Bitmap(120, 120));
    atlas.Tidy(PAGE);
    EXPECT_FALSE(atlas.Find(Small));
}

TEST(Atlas, RepeatsASmallBitmapsEdgeRoundItOnThePage) {
    constexpr int PAGE_SIDE = 1024;
    Bitmap bitmap(3, 2);
    // The reds run from 0 to 200 in steps of 40, so no two pixels are alike and a shifted or
    // swapped one would show.
    for (int i = 0; i < 6; ++i) bitmap.Pixels[i] = {static_cast<std::uint8_t>(40 * i), 7, 9, 255};
    Bitmap shown(5, 4);
    // The surface borrows the pixels and does not own them, so the bitmap has to outlive it. A row
    // is four bytes per pixel.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(shown.Pixels.data(), shown.Width, shown.Height, 32,
                                                              shown.Width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        // The scope ends the atlas before the renderer is destroyed, because destroying an SDL
        // renderer also frees its textures.
        Atlas atlas(renderer);
        const AtlasRegion& region = atlas.Add(1, bitmap);
        // The area is given in fractions of the page and leaves out the border. Scaling by the
        // page's side and stepping back one pixel takes the border in, which makes 5 by 4 out of 3
        // by 2.
        const SDL_Rect padded{static_cast<int>(region.Area.Min.X * PAGE_SIDE) - 1,
                              static_cast<int>(region.Area.Min.Y * PAGE_SIDE) - 1, shown.Width, shown.Height};
        // Copies the texture's values as they are; blending would mix them with what the surface
        // holds.
        SDL_SetTextureBlendMode(region.Texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, region.Texture, &padded, nullptr);
        // SDL may queue the copy, so it is carried out here, while the texture exists and before
        // the pixels are compared.
        SDL_RenderFlush(renderer);
    }
    for (int y = 0; y < shown.Height; ++y) {
        for (int x = 0; x < shown.Width; ++x) {
            // Clamping maps a border pixel to the nearest real one: (0, 0) shows (0, 0), and (4,
            // 3) shows (2, 1).
            EXPECT_EQ(shown.At(x, y), bitmap.At(std::clamp(x - 1, 0, 2), std::clamp(y - 1, 0, 1))) << x << ", " << y;
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

TEST(Bitmap, KeepsPixelsThatItTookOverAliveAndACopyHasItsOwn) {
    std::vector<Rgba> drawn(6, {1, 2, 3, 4});
    const auto keeper = std::make_shared<int>();
    // The keeper stands in for whatever owns the pixels; its use count tells whether the buffer
    // still holds on to them. It counts 2 for this variable and the buffer.
    std::optional<Bitmap> taken{std::in_place, 3, 2, PixelBuffer(drawn.data(), drawn.size(), keeper)};
    EXPECT_EQ(keeper.use_count(), 2);
    Bitmap copy = *taken;
    copy.At(2, 1).A = 99;
    EXPECT_EQ(taken->At(2, 1).A, 4);
    EXPECT_NE(copy.Pixels.data(), drawn.data());

    Bitmap moved = std::move(*taken);
    EXPECT_TRUE(taken->Pixels.empty());
    EXPECT_EQ(moved.Pixels.data(), drawn.data());
    // Destroying the bitmap that was moved from must not release the pixels, which belong to the
    // new one now.
    taken.reset();
    EXPECT_EQ(keeper.use_count(), 2);
    // Assigning over a bitmap lets go of the pixels that it had taken over, so the keeper's count
    // falls back to 1.
    moved = copy;
    EXPECT_EQ(keeper.use_count(), 1);
    EXPECT_EQ(moved.At(2, 1).A, 99);
}

TEST(Bitmap, TakesOverASurfacesOwnPixelsAndCopiesThoseThatItOnlyLends) {
    SdlPointer<SDL_Surface> drawn(SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32));
    // The address is noted before the surface is given away, since the pointer is empty after the
    // move. Equal addresses then prove that nothing was copied.
    const void* drawnPixels = drawn->pixels;
    EXPECT_EQ(ToBitmap(std::move(drawn)).Pixels.data(), drawnPixels);

    Bitmap lent(3, 2);
    lent.At(2, 1).A = 7;
    // This surface merely refers to the pixels of another bitmap, so taking them over would leave
    // two owners.
    Bitmap copy = ToBitmap(AsSurface(lent));
    EXPECT_NE(copy.Pixels.data(), lent.Pixels.data());
    EXPECT_EQ(copy.At(2, 1).A, 7);
}

TEST(Atlas, PacksBitmapsOfMixedSizesTightlyOnOnePage) {
    constexpr std::size_t PAGE = 1024 * 1024;
    constexpr float PIXEL = 1.0f / 1024;
    Atlas atlas(nullptr);
    std::vector<Rect> padded;
    for (std::size_t i = 0, pixels = 0; pixels < PAGE * 8 / 10; ++i) {
        // The remainders give a repeatable mix of 6 to 155 by 6 to 115 pixels. For i = 5, 185 %
        // 150 is 35 and 265 % 110 is 45, so the bitmap is 41 by 51.
        const Bitmap bitmap(static_cast<int>(6 + i * 37 % 150), static_cast<int>(6 + i * 53 % 110));
        const Rect area = atlas.Add(i, bitmap).Area;
        // Adds the border of one pixel back to the area, so the checks below also forbid that
        // borders overlap or leave the page. The loop counts the borders as well until four fifths
        // of a page are filled.
        padded.push_back({area.Min - Vec2{PIXEL, PIXEL}, area.Max + Vec2{PIXEL, PIXEL}});
        pixels += (bitmap.Width + 2) * (bitmap.Height + 2);
    }
    for (std::size_t i = 0; i < padded.size(); ++i) {
        ASSERT_GE(padded[i].Min.X, 0) << i;
        ASSERT_GE(padded[i].Min.Y, 0) << i;
        ASSERT_LE(padded[i].Max.X, 1) << i;
        ASSERT_LE(padded[i].Max.Y, 1) << i;
        for (std::size_t j = 0; j < i; ++j) ASSERT_FALSE(padded[i].Overlaps(padded[j])) << i << " and " << j;
    }
    atlas.Tidy(PAGE);
    // The budget is a single page, so the first bitmap is still there only if the packing needed
    // no second one.
    EXPECT_TRUE(atlas.Find(0));
}

TEST(Atlas, EmptiesThePageLeastDrawnFromForWhatIsNewAndAddsOneWhenAllAreInUse) {
    constexpr std::size_t TWO_PAGES = 4 * 1024 * 1024;  // Room for two pages, and for four at most.
    const Bitmap tile(198, 198);                        // Twenty-five to a page.
    Atlas atlas(nullptr);
    // Comes before the first Add so that the atlas knows its budget when it has to decide about
    // pages.
    atlas.Tidy(TWO_PAGES);
    for (std::uint64_t key = 0; key < 50; ++key) ASSERT_GT(atlas.Add(key, tile).Size.X, 0) << key;
    for (int frame = 0; frame < 90; ++frame) {
        // Draws from the second page only, which leaves the first with keys 0 to 24 as the one
        // least drawn from.
        for (std::uint64_t key = 25; key < 50; ++key) ASSERT_TRUE(atlas.Find(key));
        atlas.Tidy(TWO_PAGES);
    }

    // What comes while both pages are full waits for the next frame, and takes the room of what was not drawn.
    EXPECT_EQ(atlas.Add(50, tile).Size.X, 0);
    // An empty size means that the tile was not placed. The old page is left whole until Tidy,
    // since this frame may already have drawn from it.
    EXPECT_TRUE(atlas.Find(0));
    atlas.Tidy(TWO_PAGES);
    EXPECT_FALSE(atlas.Find(0));
    EXPECT_FALSE(atlas.Find(50));
    // The refused tile is not remembered, so its caller has to add it again. All 25 places of the
    // emptied page are free for it and its followers.
    for (std::uint64_t key = 50; key < 75; ++key) ASSERT_GT(atlas.Add(key, tile).Size.X, 0) << key;
    for (std::uint64_t key = 25; key < 75; ++key) EXPECT_TRUE(atlas.Find(key)) << key;

    // Both pages are in use, so a third one is added rather than either being emptied.
    EXPECT_GT(atlas.Add(75, tile).Size.X, 0);
    // The loop above has just drawn from both pages, so key 75 got its place at once and nothing
    // had to go.
    atlas.Tidy(TWO_PAGES);
    for (std::uint64_t key = 25; key < 76; ++key) EXPECT_TRUE(atlas.Find(key)) << key;
}

TEST(Atlas, EmptiesAPageOfWhichLittleIsDrawnRatherThanAddASecond) {
    constexpr std::size_t TWO_PAGES = 4 * 1024 * 1024;
    const Bitmap tile(198, 198);  // Twenty-five to a page.
    // How many of a full page's tiles are drawn in each frame, and whether what comes next waits for the page to be
    // emptied. Three quarters of the tiles must be drawn for a second page to be worth its pixels.
    for (const auto& [drawn, waits] : {std::pair{5, true}, {19, true}, {20, false}, {25, false}}) {
        // The share is one of the page's pixels: with borders, 19 tiles cover 760,000 of
        // 1,048,576, about 72 in a hundred, and 20 tiles cover about 76. That is why the answer
        // changes between them.
        Atlas atlas(nullptr);
        atlas.Tidy(TWO_PAGES);
        for (std::uint64_t key = 0; key < 25; ++key) ASSERT_GT(atlas.Add(key, tile).Size.X, 0) << key;
        for (int frame = 0; frame < 90; ++frame) {
            for (std::uint64_t key = 0; key < static_cast<std::uint64_t>(drawn); ++key) ASSERT_TRUE(atlas.Find(key));
            atlas.Tidy(TWO_PAGES);
        }

        EXPECT_EQ(atlas.Add(25, tile).Size.X == 0, waits) << drawn;
        atlas.Tidy(TWO_PAGES);
        // The first tile vanishes in exactly those cases where the new one had to wait, and
        // afterwards there is room in either case.
        EXPECT_EQ(atlas.Find(0) == nullptr, waits) << drawn;
        EXPECT_GT(atlas.Add(26, tile).Size.X, 0) << drawn;
    }
}

TEST(Atlas, LetsGoOfAPictureAtTheSizeThatItLeftAndOfWhatIsIdleForANewOneBeyondTheShare) {
    constexpr std::size_t PIXELS = 8 * 300 * 300 * 7 / 2;  // An eighth for large bitmaps: three and a half of 300².
    enum : std::uint64_t { Small, Large, Larger, Idle, Other, Beyond, Subject = 100 };
    const auto whole = [](int, int count) { return Bitmap(300, count); };
    Atlas atlas(nullptr);
    // The subject names the picture whatever its size, so two keys with one subject are the same
    // picture at two sizes.
    const auto add = [&](std::uint64_t key, std::uint64_t subject) { atlas.Add(key, 300, 300, whole, subject, false); };
    atlas.Tidy(PIXELS);
    add(Idle, Subject + Idle);
    add(Small, Subject);
    atlas.Tidy(PIXELS);

    // The picture grows from one size to the next; while it is drawn at two, both stay.
    add(Large, Subject);
    // Three bitmaps make 270,000 pixels, within the share of 315,000. So Small goes below because
    // Large has replaced it, and not for want of room; Idle has another subject and stays.
    ASSERT_TRUE(atlas.Find(Small));
    atlas.Tidy(PIXELS);
    ASSERT_TRUE(atlas.Find(Small) && atlas.Find(Large));
    atlas.Tidy(PIXELS);
    ASSERT_TRUE(atlas.Find(Large));
    atlas.Tidy(PIXELS);
    EXPECT_FALSE(atlas.Find(Small));
    EXPECT_TRUE(atlas.Find(Idle));

    // Beyond the share, a new one lets go of what neither this frame nor the last has drawn.
    add(Other, Subject + Other);
    // The check of Idle above counted as drawing it. It takes two frames without it before a
    // fourth bitmap, which makes 360,000 pixels, may push it out; Other was drawn in the last
    // frame and is spared.
    atlas.Tidy(PIXELS);
    ASSERT_TRUE(atlas.Find(Large) && atlas.Find(Other));
    atlas.Tidy(PIXELS);
    ASSERT_TRUE(atlas.Find(Large));
    add(Beyond, Subject + Beyond);
    EXPECT_FALSE(atlas.Find(Idle));
    EXPECT_TRUE(atlas.Find(Other));
    EXPECT_TRUE(atlas.Find(Large));

    // It is made a band at a time, each band once, or whole.
    for (const bool inBands : {true, false}) {
        std::vector<std::pair<int, int>> bands;
        // Notes which rows are asked for and returns a blank bitmap of that size.
        const auto rows = [&](int top, int count) { return bands.emplace_back(top, count), Bitmap(1000, count); };
        atlas.Add(Larger, 1000, 300, rows, Subject + Larger, inBands);
        ASSERT_EQ(bands.size() > 1, inBands);
        for (std::size_t band = 0; band < bands.size(); ++band) {
            // A band starts where the one before it ended, so no row is made twice or left out. At
            // 1000 pixels a row, the limit of 65,536 allows 65 rows at most.
            EXPECT_EQ(bands[band].first, band == 0 ? 0 : bands[band - 1].first + bands[band - 1].second) << band;
            EXPECT_LE(bands[band].second * 1000, inBands ? 1 << 16 : 300'000) << band;
        }
        EXPECT_EQ(bands.back().first + bands.back().second, 300);
    }
}

TEST(Drawing, APictureMadeInBandsOfRowsIsTheWholeOfIt) {
    // As the difference is seen: the colour under a little opacity counts for little.
    const auto difference = [](Rgba made, Rgba wanted) {
        // Weighs a channel by its opacity: a colour that is off by 100 at an opacity of 10 counts
        // as 1000 / 255, which is 3. The bytes are widened to int, so the products cannot
        // overflow.
        const auto seen = [&](std::uint8_t Rgba::*channel) {
            return std::abs(made.*channel * made.A - wanted.*channel * wanted.A) / 255;
        };
        return std::max({std::abs(made.A - wanted.A), seen(&Rgba::R), seen(&Rgba::G), seen(&Rgba::B)});
    };
    for (const char* name : {"effects/rays", "scenery/skyline_far", "cities/city_2"}) {
        const auto picture = Picture::Load(name);
        for (const int width : {333, 918}) {
            const Bitmap whole = picture->Rasterize(width);
            EXPECT_EQ(picture->PixelSize(width), std::pair(whole.Width, whole.Height)) << name << " at " << width;
            for (const int band : {7, 64}) {
                // The rasteriser steps along an edge from where it starts, so edges in a band lie a little truer
                // than in the whole, and differ from it by a few levels here and there.
                double differences = 0;
                // The last band may reach beyond the picture and is then cut to the rows that are
                // left.
                for (int top = 0; top < whole.Height; top += band) {
                    const Bitmap rows = picture->Rasterize(width, top, band);
                    ASSERT_EQ(rows.Width, whole.Width);
                    ASSERT_EQ(rows.Height, std::min(band, whole.Height - top));
                    for (int y = 0; y < rows.Height; ++y) {
                        for (int x = 0; x < rows.Width; ++x)
                            differences += difference(rows.At(x, y), whole.At(x, top + y));
                    }
                }
                EXPECT_LT(differences / static_cast<double>(whole.Pixels.size()), 0.5)
                    << name << " at " << width << " in bands of " << band;
            }
        }
    }
}

TEST(Localization, StartsInTheSystemsLanguageAndRemembersAChoice) {
    PackagedFiles::SetFolder(Sandbox::Folder());
    // The text file holds a backslash and an n, which must become a line break. BYE is missing
    // from the other two languages on purpose.
    PutFile(Sandbox::Folder() / "texts/en.txt", "# Greetings\nHI = Hello\\nyou\nBYE = Bye");
    for (const char* code : {"chs", "cht"})
        PutFile(Sandbox::Folder() / Format("texts/{0}.txt", code), Format("HI = {0}", code));
    const GameSetup setup{.Languages = {{"en", "", {"en"}}, {"cht", "", {"zh_TW"}}, {"chs", "", {"zh"}}}};

    // The first locale also begins with "zh", but the more exact "zh_TW" must win. "zha" is
    // another language that merely starts with the same letters, so it falls back to English.
    for (const auto& [locale, code] : {std::pair{"zh_TW.UTF-8", "cht"}, {"zh_CN", "chs"}, {"zha", "en"}}) {
        setenv("LANGUAGE", locale, 1);
        const Stage stage(setup);
        EXPECT_EQ(Localization::Current().Code, code);
    }
    {
        const Stage stage(setup);
        Scenes::Root().Add(Widget().With<Text>([](Text& text) { text.SetTerm("HI"); }));
        EXPECT_TRUE(Stage::Shows("Hello\nyou"));
        Localization::SetLanguage("chs");
        EXPECT_TRUE(Stage::Shows("chs"));
        // A term that the chosen language lacks is taken from the English texts.
        EXPECT_EQ(Localization::Translate("BYE"), "Bye");
    }
    const Stage stage(setup);
    // LANGUAGE is still "zha", which gave English above, so this answer can come only from the
    // choice that was stored.
    EXPECT_EQ(Localization::Current().Code, "chs");
}

TEST(Audio, TheVolumeParameterSilencesTheEffects) {
    Stage stage;
    int sounds = 0;
    Audio::SoundStarted.Add([&](std::string_view) { ++sounds; });
    Audio::PlaySound("Tap");
    Audio::PlaySound("Tap");
    stage.Step();
    Audio::SetParameter(Audio::EFFECTS_VOLUME, -80);
    Audio::PlaySound("Tap");
    // The two taps in one frame make a single sound, and the third one, after the volume was
    // turned down, makes none.
    EXPECT_EQ(sounds, 1);
}

}  // namespace
}  // namespace Velmor
