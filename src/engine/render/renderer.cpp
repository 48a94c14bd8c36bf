#include "engine/render/renderer.h"

#include <utility>

#include <malloc.h>

#include "engine/render/painter.h"
#include "engine/render/sdl.h"
#include "engine/scene/node.h"

namespace Velmor {

Transform FitScreenInto(Vec2 size) {
    const float zoom = std::min(size.X / SCREEN_SIZE.X, size.Y / SCREEN_SIZE.Y);
    const Vec2 margin = (size - SCREEN_SIZE * zoom) / 2;
    return Transform::From({std::floor(margin.X), size.Y - std::floor(margin.Y)}, 0, {zoom, -zoom});
}

const DrawList& Renderer::Prepare(Node& world, bool exact) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_output, &width, &height);
    const Vec2 size{static_cast<float>(width), static_cast<float>(height)};
    const bool resized = std::exchange(_size, size) != size;
    if (resized) _atlas.Clear();
    _atlas.Tidy(std::max<std::size_t>(4 << 20, std::size_t{6} * width * height));

    _list.Clear();
    Painter painter(_atlas, _list, FitScreenInto(size), exact || resized);
    for (const PlacedNode& placed : _walk.BackToFront(world)) {
        if (placed.Target->Elements().empty() || placed.Alpha <= 0) continue;
        painter.BeginNode(placed);
        for (Element* element : placed.Target->Elements()) {
            if (element->Enabled()) element->Draw(painter, placed.LocalRect);
        }
    }
    GiveBackFreePages(static_cast<std::size_t>(width) * height);
    return _list;
}

void Renderer::GiveBackFreePages(std::size_t screenPixels) {
    // Making a picture leaves holes in the heap, and their pages stay in memory though nothing holds them until the
    // allocator is told to give them back, which takes a few tenths of a millisecond. That is done once a screenful of
    // pixels has been made, in the first frame that makes nothing, so that it never adds to a slow frame.
    const std::size_t made = _atlas.PixelsMade();
    if (made == std::exchange(_pixelsMadeBefore, made) && made - _pixelsMadeAtGiving >= screenPixels) {
        malloc_trim(0);
        _pixelsMadeAtGiving = made;
    }
}

void Renderer::Submit(Color surround) {
    const auto channel = [](float value) { return static_cast<Uint8>(value * 255); };
    SDL_SetRenderDrawColor(_output, channel(surround.R), channel(surround.G), channel(surround.B), 255);
    SDL_RenderClear(_output);
    SDL_SetRenderDrawBlendMode(_output, SDL_BLENDMODE_BLEND);
    _list.Submit(_output);
}

}  // namespace Velmor
