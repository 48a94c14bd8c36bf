#pragma once

#include <cstdint>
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

    const AtlasRegion* Find(std::uint64_t key);
    /// None, of no size, while the pages are full until the next frame.
    const AtlasRegion& Add(std::uint64_t key, const Bitmap& bitmap, Vec2 bearing = {});

    /// Between frames. When the pages are full, what is new waits a frame, and the page least drawn from lately is
    /// emptied for it, unless most of every page is in use; then a page is added. Starts afresh when the pages take
    /// more than `maxPixels`. Lets go of large bitmaps that have not been drawn for a while, or at once when they take
    /// more than a third of that.
    void Tidy(std::size_t maxPixels);
    void Clear();

private:
    struct SmallBitmap {
        AtlasRegion Region;
        std::size_t Page = 0;
        std::int64_t LastUsed = 0;
    };

    struct LargeBitmap {
        AtlasRegion Region;
        std::shared_ptr<SDL_Texture> Texture;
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
    bool _wantsRoom = false;
};

}  // namespace Velmor
