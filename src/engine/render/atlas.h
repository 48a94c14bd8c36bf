#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/geometry.h"
#include "engine/render/bitmap.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Velmor {

/// Pixels on a texture. One without a texture is empty.
struct AtlasRegion {
    SDL_Texture* Texture = nullptr;
    /// In shares of the texture, from its upper left corner.
    Rect Area;
    Vec2 Size;
    /// For a glyph: from the pen to its upper left corner, y downwards.
    Vec2 Bearing;
};

/// The renderer's textures: small bitmaps share pages, so that they can be drawn in one batch; large ones have their
/// own.
class Atlas {
public:
    explicit Atlas(SDL_Renderer* renderer);
    ~Atlas();

    /// Makes `count` rows of a bitmap from `top` down.
    using MakeRows = std::function<Bitmap(int top, int count)>;

    const AtlasRegion* Find(std::uint64_t key);
    /// None, of no size, while the pages are full until the next frame.
    const AtlasRegion& Add(std::uint64_t key, const Bitmap& bitmap, Vec2 bearing = {});
    /// A bitmap `width` by `height` pixels. A large one may be made and put on its texture a band of rows at a time,
    /// so that no more than a band of it is held beside the texture. Large bitmaps of one `subject` other than 0 are
    /// one picture at several sizes.
    const AtlasRegion& Add(std::uint64_t key, int width, int height, const MakeRows& make, std::uint64_t subject,
                           bool inBands);

    /// Between frames. When the pages are full, what is new waits a frame, and the page least drawn from lately is
    /// emptied for it, unless most of every page is in use; then a page is added. Starts afresh when the pages take
    /// more than `maxPixels`. Large bitmaps have an eighth of that: they are let go of when they have not been drawn
    /// for a while, at once when they take more than their share or when their subject was drawn at another size, and a
    /// new one that would take them beyond it takes the place of those that neither this frame nor the last has drawn.
    void Tidy(std::size_t maxPixels);
    void Clear();

    /// Every pixel of the bitmaps handed to `Add` so far, whether or not they found room.
    std::size_t PixelsMade() const { return _pixelsMade; }

private:
    struct SmallBitmap {
        AtlasRegion Region;
        std::size_t Page = 0;
        std::int64_t LastUsed = 0;
    };

    struct LargeBitmap {
        AtlasRegion Region;
        std::shared_ptr<SDL_Texture> Texture;
        std::uint64_t Subject = 0;
        std::int64_t LastUsed = 0;
    };

    /// Where the filled part of a page ends, from left to right: a run of columns filled down to the same row.
    struct Step {
        int Left;
        int Width;
        int Bottom;
    };

    struct Page {
        std::shared_ptr<SDL_Texture> Texture;
        std::vector<Step> Skyline;
    };

    struct Place {
        Page* On = nullptr;
        std::size_t First = 0;
        int Top = 0;
    };

    std::shared_ptr<SDL_Texture> CreateTexture(int width, int height);
    /// Makes room among the large bitmaps first.
    std::shared_ptr<SDL_Texture> CreateLargeTexture(int width, int height);
    Place PlaceFor(int width, int height);
    static void Fill(Page& page, const Place& place, int width, int height);
    /// The page of which the least was drawn lately, and what share of it that is.
    std::pair<std::size_t, double> LeastDrawnPage() const;
    void EmptyLeastDrawnPage();
    float PixelsOffPages() const;

    SDL_Renderer* _renderer;
    std::unordered_map<std::uint64_t, SmallBitmap> _small;
    std::unordered_map<std::uint64_t, LargeBitmap> _large;
    std::vector<Page> _pages;
    std::int64_t _frame = 0;
    float _largeShare = std::numeric_limits<float>::max();
    bool _wantsRoom = false;
    std::size_t _pixelsMade = 0;
};

}  // namespace Velmor
