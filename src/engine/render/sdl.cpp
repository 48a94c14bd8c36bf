/*
 * Passes pixels between SDL surfaces and bitmaps, whose pixels are both taken as four bytes in
 * RGBA32 order.
 */
#include "engine/render/sdl.h"

#include <cstring>
#include <memory>
#include <utility>

namespace Velmor {

Bitmap ToBitmap(SdlPointer<SDL_Surface> surface) {
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    // A conversion that failed has left the pointer null, so it ends here as an empty bitmap too.
    if (!surface || surface->w == 0) return {};

    const int width = surface->w;
    const int height = surface->h;
    // Only a surface that owns its pixels, and holds them as they are, can hand them over.
    const bool owned = !(surface->flags & SDL_PREALLOC) && !SDL_MUSTLOCK(surface.get());
    // Without padding, a row 100 pixels wide has a pitch of 400 bytes. The released surface lives
    // on in `keeper`, which goes with the buffer, as the pixels are still the surface's own.
    if (owned && surface->pitch == width * static_cast<int>(sizeof(Rgba))) {
        auto* pixels = static_cast<Rgba*>(surface->pixels);
        std::shared_ptr<SDL_Surface> keeper(surface.release(), SdlDeleter());
        return {width, height, PixelBuffer(pixels, static_cast<std::size_t>(width) * height, std::move(keeper))};
    }
    Bitmap bitmap(width, height);
    // The pitch steps over the padding at the end of a row, which the bitmap does not have.
    for (int y = 0; y < height; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        std::memcpy(&bitmap.At(0, y), row, width * sizeof(Rgba));
    }
    return bitmap;
}

// SDL neither copies nor frees these pixels, so the bitmap must outlive the surface and keep its
// storage meanwhile.
SdlPointer<SDL_Surface> AsSurface(Bitmap& bitmap) {
    return SdlPointer<SDL_Surface>(SDL_CreateRGBSurfaceWithFormatFrom(bitmap.Pixels.data(), bitmap.Width, bitmap.Height,
                                                                      32, bitmap.Width * 4, SDL_PIXELFORMAT_RGBA32));
}

}  // namespace Velmor
