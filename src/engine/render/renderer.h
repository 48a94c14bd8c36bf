#pragma once

#include "engine/render/atlas.h"
#include "engine/render/draw_list.h"
#include "engine/scene/scene_walk.h"

namespace Velmor {

/// Where the screen lies in an output of `size` pixels: as large as fits, in the middle, with y turned downwards.
Transform FitScreenInto(Vec2 size);

/// Draws the world with an SDL renderer, which must outlive it.
class Renderer {
public:
    explicit Renderer(SDL_Renderer* output) : _output(output), _atlas(output) {}

    /// Fills the draw list. With `exact`, every picture is made at the very size at which it shows.
    const DrawList& Prepare(Node& world, bool exact = false);

    /// Draws the list; what the screen does not cover gets the `surround` colour.
    void Submit(Color surround);

    /// After the output has lost its textures.
    void Forget() { _atlas.Clear(); }

private:
    void GiveBackFreePages(std::size_t screenPixels);

    SDL_Renderer* _output;
    Atlas _atlas;
    DrawList _list;
    SceneWalk _walk;
    Vec2 _size;
    std::size_t _pixelsMadeBefore = 0;
    std::size_t _pixelsMadeAtGiving = 0;
};

}  // namespace Velmor
