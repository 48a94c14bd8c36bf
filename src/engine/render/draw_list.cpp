/*
 * Gathers a frame's quads into batches by texture and clip, and hands each batch to SDL as a run
 * of indices into one shared vertex array. `Add` gives every quad the next number, which finds its
 * bounds and its batch, and times four its first vertex, so those lists must grow together.
 * `Submit` only reads them: the quads stay until `Clear`, which has to come before the next
 * frame's first `Add`.
 */
#include "engine/render/draw_list.h"

#include "engine/render/sdl.h"

namespace Velmor {
namespace {

// How far back a quad looks for a batch of its texture, in batches and in the chunks of quads that it must not overlap.
// Beyond that the search would cost more time than a new batch costs the driver.
constexpr int BATCHES_LOOKED_BACK = 8;
constexpr int CHUNKS_LOOKED_AT = 64;

bool Matches(SDL_Texture* texture, const Rect& clip, SDL_Texture* batchTexture, const Rect& batchClip) {
    return texture == batchTexture && clip == batchClip;
}

}  // namespace

// `_filled` and `_indices` can stay, since `Submit` resizes and overwrites them.
void DrawList::Clear() {
    _vertices.clear();
    _quadBounds.clear();
    _quadBatches.clear();
    _batches.clear();
    _chunks.clear();
}

void DrawList::Add(SDL_Texture* texture, const Rect& clip, const std::array<Vertex, 4>& corners) {
    Rect bounds{corners[0].Position, corners[0].Position};
    for (const Vertex& corner : corners) bounds = bounds.Union({corner.Position, corner.Position});
    // What the clip cuts off is never drawn, so it must not count as an overlap.
    bounds = bounds.Intersection(clip);

    int batch = BatchFor(texture, clip, bounds);
    if (batch < 0) {
        batch = static_cast<int>(_batches.size());
        _batches.push_back({texture, clip, bounds, 0, -1});
    }
    Batch& joined = _batches[batch];
    joined.Bounds = joined.Bounds.Union(bounds);
    ++joined.Quads;
    // Chunks of all batches share one vector and link backwards by index, which stays valid when
    // the vector grows. A batch's ninth quad opens its second chunk.
    if (joined.LastChunk < 0 || _chunks[joined.LastChunk].Count == Chunk::SIZE) {
        _chunks.push_back({bounds, joined.LastChunk, 0, {}});
        joined.LastChunk = static_cast<int>(_chunks.size()) - 1;
    }
    Chunk& chunk = _chunks[joined.LastChunk];
    chunk.Bounds = chunk.Bounds.Union(bounds);
    // `QuadCount()` is this quad's number only until `_quadBatches` grows below.
    chunk.Quads[chunk.Count++] = static_cast<int>(QuadCount());
    _quadBounds.push_back(bounds);
    _quadBatches.push_back(batch);
    _vertices.insert(_vertices.end(), corners.begin(), corners.end());
}

int DrawList::BatchFor(SDL_Texture* texture, const Rect& clip, const Rect& bounds) const {
    const int last = static_cast<int>(_batches.size()) - 1;
    int chunksLeft = CHUNKS_LOOKED_AT;
    // A match needs no overlap test, as the quad goes after all others of that batch. `chunksLeft`
    // is shared by the whole search.
    for (int batch = last; batch >= 0 && batch > last - BATCHES_LOOKED_BACK; --batch) {
        if (Matches(texture, clip, _batches[batch].Texture, _batches[batch].Clip)) return batch;
        // Joining an earlier batch draws the quad before this one.
        if (OverlapsBatch(_batches[batch], bounds, chunksLeft)) return -1;
    }
    return -1;
}

bool DrawList::OverlapsBatch(const Batch& batch, const Rect& bounds, int& chunksLeft) const {
    if (!batch.Bounds.Overlaps(bounds)) return false;
    for (int at = batch.LastChunk; at >= 0; at = _chunks[at].Previous) {
        // Giving up counts as an overlap: that may cost a batch, but never breaks the drawing
        // order.
        if (--chunksLeft < 0) return true;
        const Chunk& chunk = _chunks[at];
        if (!chunk.Bounds.Overlaps(bounds)) continue;
        for (int i = 0; i < chunk.Count; ++i) {
            if (_quadBounds[chunk.Quads[i]].Overlaps(bounds)) return true;
        }
    }
    return false;
}

void DrawList::Submit(SDL_Renderer* renderer) {
    // Each batch's quads in the order they came.
    _filled.resize(_batches.size());
    // Batches of 2 and 1 quads start at indices 0 and 12; each start then moves on as its batch is
    // filled.
    int start = 0;
    for (std::size_t batch = 0; batch < _batches.size(); ++batch) {
        _filled[batch] = start;
        start += _batches[batch].Quads * 6;
    }
    _indices.resize(start);
    for (int quad = 0; quad < static_cast<int>(QuadCount()); ++quad) {
        int& at = _filled[_quadBatches[quad]];
        for (const int corner : {0, 1, 2, 0, 2, 3}) _indices[at++] = quad * 4 + corner;
    }

    constexpr int STRIDE = sizeof(Vertex);
    const Vertex* first = _vertices.data();
    const int* indices = _indices.data();
    for (const Batch& batch : _batches) {
        const SDL_Rect clip{static_cast<int>(batch.Clip.Min.X), static_cast<int>(batch.Clip.Min.Y),
                            static_cast<int>(batch.Clip.Width()), static_cast<int>(batch.Clip.Height())};
        SDL_RenderSetClipRect(renderer, &clip);
        // Indices count from the first vertex of the frame, so each call gets the whole array and
        // only `indices` advances.
        SDL_RenderGeometryRaw(renderer, batch.Texture, &first->Position.X, STRIDE,
                              reinterpret_cast<const SDL_Color*>(&first->Tint), STRIDE, &first->TexturePoint.X, STRIDE,
                              static_cast<int>(_vertices.size()), indices, batch.Quads * 6, sizeof(int));
        indices += batch.Quads * 6;
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace Velmor
