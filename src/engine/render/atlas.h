#pragma once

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
    const AtlasRegion& Add(std::uint64_t key, const Bitmap& bitmap, Vec2 bearing = {});

    /// Between frames. Lets go of large bitmaps that have not been drawn for a while, and starts afresh when the pages
    /// take more than `maxPixels`.
    void Tidy(std::size_t maxPixels);
    void Clear();

private:
    struct Entry {
        AtlasRegion Region;
        std::shared_ptr<SDL_Texture> Texture;
        std::int64_t LastUsed = 0;
        bool OnPage = false;
    };

    struct Shelf {
        std::shared_ptr<SDL_Texture> Page;
        int Top;
        int Height;
        int Used;
    };

    std::shared_ptr<SDL_Texture> CreateTexture(int width, int height);
    Shelf& ShelfFor(int width, int height);

    SDL_Renderer* _renderer;
    std::unordered_map<std::uint64_t, Entry> _entries;
    std::vector<Shelf> _shelves;
    std::size_t _pages = 0;
    std::int64_t _frame = 0;
};

}  // namespace Velmor
