#pragma once

#include <array>
#include <vector>

#include "engine/geometry.h"
#include "engine/render/bitmap.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Velmor {

/// A corner of a quad, in the window's pixels.
struct Vertex {
    Vec2 Position;
    Rgba Tint;
    Vec2 TexturePoint;
};

/// A frame's quads in the order they are drawn. Neighbours with the same texture and clip go out as one batch.
class DrawList {
public:
    void Clear();

    /// The corners go round the quad. It may have no texture.
    void Add(SDL_Texture* texture, const Rect& clip, const std::array<Vertex, 4>& corners);

    void Submit(SDL_Renderer* renderer);

    std::size_t QuadCount() const { return _vertices.size() / 4; }

private:
    struct Batch {
        SDL_Texture* Texture;
        Rect Clip;
        int FirstQuad;
        int Quads;
    };

    std::vector<Vertex> _vertices;
    std::vector<Batch> _batches;
    /// The same for every batch: two triangles a quad.
    std::vector<int> _indices;
};

}  // namespace Velmor
