#include "engine/render/atlas.h"

#include <utility>

#include "engine/render/sdl.h"

namespace Velmor {
namespace {

constexpr int PAGE_SIDE = 1024;
constexpr int LARGEST_ON_PAGE = 200;
constexpr int FRAMES_KEPT_UNUSED = 600;

/// The bitmap with its edge repeated all round, so that filtering at the edge picks up no neighbour.
Bitmap Padded(const Bitmap& bitmap) {
    Bitmap padded(bitmap.Width + 2, bitmap.Height + 2);
    for (int y = 0; y < padded.Height; ++y) {
        const Rgba* row = &bitmap.At(0, std::clamp(y - 1, 0, bitmap.Height - 1));
        padded.At(0, y) = row[0];
        std::copy_n(row, bitmap.Width, &padded.At(1, y));
        padded.At(padded.Width - 1, y) = row[bitmap.Width - 1];
    }
    return padded;
}

void Upload(SDL_Texture* texture, int left, int top, const Bitmap& bitmap) {
    const SDL_Rect place{left, top, bitmap.Width, bitmap.Height};
    SDL_UpdateTexture(texture, &place, bitmap.Pixels.data(), bitmap.Width * static_cast<int>(sizeof(Rgba)));
}

}  // namespace

Atlas::Atlas(SDL_Renderer* renderer) : _renderer(renderer) {}

Atlas::~Atlas() = default;

const AtlasRegion* Atlas::Find(std::uint64_t key) {
    if (const auto found = _small.find(key); found != _small.end()) return &found->second;
    const auto found = _large.find(key);
    if (found == _large.end()) return nullptr;
    found->second.LastUsed = _frame;
    return &found->second.Region;
}

const AtlasRegion& Atlas::Add(std::uint64_t key, const Bitmap& bitmap, Vec2 bearing) {
    if (bitmap.Pixels.empty()) return _small[key] = {};

    const Vec2 size{static_cast<float>(bitmap.Width), static_cast<float>(bitmap.Height)};
    if (std::max(bitmap.Width, bitmap.Height) > LARGEST_ON_PAGE) {
        const auto texture = CreateTexture(bitmap.Width, bitmap.Height);
        Upload(texture.get(), 0, 0, bitmap);
        return (_large[key] = {{texture.get(), {{0, 0}, {1, 1}}, size, bearing}, texture, _frame}).Region;
    }

    const Bitmap padded = Padded(bitmap);
    Shelf& shelf = ShelfFor(padded.Width, padded.Height);
    const Vec2 corner{shelf.Used + 1.0f, shelf.Top + 1.0f};
    Upload(shelf.Page.get(), std::exchange(shelf.Used, shelf.Used + padded.Width), shelf.Top, padded);
    return _small[key] = {shelf.Page.get(), {corner / PAGE_SIDE, (corner + size) / PAGE_SIDE}, size, bearing};
}

void Atlas::Tidy(std::size_t maxPixels) {
    if (_pages * PAGE_SIDE * PAGE_SIDE > maxPixels) Clear();

    const int framesKept = PixelsOffPages() > maxPixels / 3 ? 0 : FRAMES_KEPT_UNUSED;
    std::erase_if(_large, [&](const auto& item) { return _frame - item.second.LastUsed > framesKept; });
    ++_frame;
}

float Atlas::PixelsOffPages() const {
    float pixels = 0;
    for (const auto& [key, entry] : _large) pixels += entry.Region.Size.X * entry.Region.Size.Y;
    return pixels;
}

void Atlas::Clear() {
    _small.clear();
    _large.clear();
    _shelves.clear();
    _pages = 0;
}

std::shared_ptr<SDL_Texture> Atlas::CreateTexture(int width, int height) {
    SdlPointer<SDL_Texture> texture(
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height));
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

Atlas::Shelf& Atlas::ShelfFor(int width, int height) {
    const int shelfHeight = (height + 7) / 8 * 8;
    for (Shelf& shelf : _shelves) {
        if (shelf.Height == shelfHeight && shelf.Used + width <= PAGE_SIDE) return shelf;
    }

    const int top = _shelves.empty() ? PAGE_SIDE : _shelves.back().Top + _shelves.back().Height;
    if (top + shelfHeight <= PAGE_SIDE) return _shelves.emplace_back(Shelf{_shelves.back().Page, top, shelfHeight, 0});
    ++_pages;
    return _shelves.emplace_back(Shelf{CreateTexture(PAGE_SIDE, PAGE_SIDE), 0, shelfHeight, 0});
}

}  // namespace Velmor
