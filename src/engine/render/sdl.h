#pragma once

// Only the engine's own source files include this.

#include <memory>

#include <SDL.h>

#include "engine/render/bitmap.h"

namespace Velmor {

struct SdlDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_RWops* stream) const { SDL_RWclose(stream); }
};

template <class T>
using SdlPointer = std::unique_ptr<T, SdlDeleter>;

/// Empty for no surface. It takes over the pixels of a surface that owns them where their rows follow one another, as
/// they do in the surfaces that the picture library draws, and copies them otherwise.
Bitmap ToBitmap(SdlPointer<SDL_Surface> surface);

/// A surface over the bitmap's own pixels.
SdlPointer<SDL_Surface> AsSurface(Bitmap& bitmap);

}  // namespace Velmor
