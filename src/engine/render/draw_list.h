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

/// A frame's quads, drawn so that each covers what was added before it. Quads with the same texture and clip go out as
/// one batch, also when others come between them that they do not overlap: the graphics driver copies its whole
/// drawing state for every batch and holds it until the frame is drawn, so a board whose cells take turns between two
/// atlas pages would cost it a copy for each cell.
class DrawList {
public:
    void Clear();

    /// The corners go round the quad. It may have no texture.
    void Add(SDL_Texture* texture, const Rect& clip, const std::array<Vertex, 4>& corners);

    void Submit(SDL_Renderer* renderer);

    std::size_t QuadCount() const { return _quadBatches.size(); }
    /// Four a quad, in the order they were added.
    const std::vector<Vertex>& Vertices() const { return _vertices; }
    std::size_t BatchCount() const { return _batches.size(); }

private:
    struct Batch {
        SDL_Texture* Texture;
        Rect Clip;
        /// Round all its quads.
        Rect Bounds;
        int Quads;
        /// The newest of its chunks.
        int LastChunk;
    };

    /// A few quads of one batch that came one after the other, and the box round them: a quad that looks for an
    /// earlier batch looks only at the quads of those chunks that it overlaps.
    struct Chunk {
        static constexpr int SIZE = 8;
        Rect Bounds;
        /// The batch's chunk before this one, or -1.
        int Previous;
        int Count;
        std::array<int, SIZE> Quads;
    };

    /// The batch that a quad joins: the last, or an earlier one when the quad overlaps nothing in the batches between.
    /// A new batch is -1.
    int BatchFor(SDL_Texture* texture, const Rect& clip, const Rect& bounds) const;
    bool OverlapsBatch(const Batch& batch, const Rect& bounds, int& chunksLeft) const;

    std::vector<Vertex> _vertices;
    /// For each quad, where it lies within its clip, and its batch.
    std::vector<Rect> _quadBounds;
    std::vector<int> _quadBatches;
    std::vector<Batch> _batches;
    std::vector<Chunk> _chunks;
    /// Two triangles a quad, batch after batch.
    std::vector<int> _indices;
    std::vector<int> _filled;
};

}  // namespace Velmor
