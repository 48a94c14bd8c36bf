#include "engine/render/draw_list.h"

#include "engine/render/sdl.h"

namespace Velmor {

void DrawList::Clear() {
    _vertices.clear();
    _batches.clear();
}

void DrawList::Add(SDL_Texture* texture, const Rect& clip, const std::array<Vertex, 4>& corners) {
    if (_batches.empty() || _batches.back().Texture != texture || _batches.back().Clip != clip) {
        _batches.push_back({texture, clip, static_cast<int>(QuadCount()), 0});
    }
    ++_batches.back().Quads;
    _vertices.insert(_vertices.end(), corners.begin(), corners.end());
}

void DrawList::Submit(SDL_Renderer* renderer) {
    for (int first = static_cast<int>(_indices.size()) / 6 * 4; first < std::ssize(_vertices); first += 4) {
        for (const int corner : {0, 1, 2, 0, 2, 3}) _indices.push_back(first + corner);
    }

    constexpr int STRIDE = sizeof(Vertex);
    for (const Batch& batch : _batches) {
        const SDL_Rect clip{static_cast<int>(batch.Clip.Min.X), static_cast<int>(batch.Clip.Min.Y),
                            static_cast<int>(batch.Clip.Width()), static_cast<int>(batch.Clip.Height())};
        SDL_RenderSetClipRect(renderer, &clip);
        const Vertex& first = _vertices[batch.FirstQuad * 4];
        SDL_RenderGeometryRaw(renderer, batch.Texture, &first.Position.X, STRIDE,
                              reinterpret_cast<const SDL_Color*>(&first.Tint), STRIDE, &first.TexturePoint.X, STRIDE,
                              batch.Quads * 4, _indices.data(), batch.Quads * 6, sizeof(int));
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace Velmor
