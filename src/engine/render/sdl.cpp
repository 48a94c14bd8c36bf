#include "engine/render/sdl.h"

#include <cstring>

namespace Velmor {

Bitmap ToBitmap(SdlPointer<SDL_Surface> surface) {
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    if (!surface || surface->w == 0) return {};

    Bitmap bitmap(surface->w, surface->h);
    for (int y = 0; y < bitmap.Height; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        std::memcpy(&bitmap.At(0, y), row, bitmap.Width * sizeof(Rgba));
    }
    return bitmap;
}

SdlPointer<SDL_Surface> AsSurface(Bitmap& bitmap) {
    return SdlPointer<SDL_Surface>(SDL_CreateRGBSurfaceWithFormatFrom(bitmap.Pixels.data(), bitmap.Width, bitmap.Height,
                                                                      32, bitmap.Width * 4, SDL_PIXELFORMAT_RGBA32));
}

}  // namespace Velmor
