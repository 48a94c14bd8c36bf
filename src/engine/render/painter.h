#pragma once

#include <chrono>

#include "engine/geometry.h"
#include "engine/render/fonts.h"

namespace Velmor {

class Atlas;
class DrawList;
class Picture;
struct AtlasRegion;
struct PlacedNode;

/// Remembers the zoom at which an element's pictures are cached. It follows the real zoom only once that has held for
/// two frames, so that a swelling popup does not draw its pictures anew in each of them; but what keeps growing beyond
/// the cached size is cached anew, larger, so that it is drawn at least at the size at which it shows.
struct SteadyZoom {
    float Last = 0;
    float Cached = 0;
    /// Larger in the last frame than in the one before.
    bool Growing = false;
};

/// What elements draw with. It takes coordinates in the space of the node being drawn, and fills a `DrawList`.
///
/// Making pixels takes time, so a frame spends only so much on it. What is new beyond that waits for the next frame,
/// which nobody sees in a popup that is still fading in.
class Painter {
public:
    /// `screenToPixels` places the screen in the window. With `exact`, nothing waits for a steady zoom or a later
    /// frame.
    Painter(Atlas& atlas, DrawList& list, const Transform& screenToPixels, bool exact);

    void BeginNode(const PlacedNode& placed);

    /// Pixels to a unit of the node's space, and to a unit of the screen.
    float Zoom() const { return _toPixels.YAxis.Length(); }
    float ScreenZoom() const { return _screenToPixels.YAxis.Length(); }

    /// The zoom to draw an element with; 0 if it must wait.
    float Settle(SteadyZoom& zoom) const;

    /// What follows is moved by `step` and drawn as a flat shape in `color`, until `EndSilhouette`.
    void BeginSilhouette(Vec2 step, Color color);
    void EndSilhouette();

    /// `zoom` says at what size the picture, or the shape of the corners, is cached.
    void DrawPicture(const Picture& picture, const Rect& rect, Color tint, float zoom, float degrees = 0);
    void DrawGlyph(FontWeight weight, char32_t character, Vec2 pen, float fontSize, Color color, float zoom);

    /// Filled from `top` to `bottom` colour, or only a line `thickness` wide along the inside of its edge.
    void DrawRoundedRect(const Rect& rect, float radius, Color top, Color bottom, float zoom, float thickness = 0);

private:
    bool IsUpright() const { return _toPixels.XAxis.Y == 0 && _toPixels.YAxis.X == 0; }
    bool HasTime() const;
    Rgba Tint(Color color) const;

    /// What the atlas has under `key`, or else what `make` adds to it.
    template <class Make>
    const AtlasRegion& Cached(std::uint64_t key, Make make);
    const AtlasRegion& CornerShape(int radius, int thickness);

    /// `area` runs from the texture's point at the rectangle's upper left corner to that at its lower right.
    void AddQuad(const Transform& toPixels, const Rect& rect, const AtlasRegion* region, const Rect& area, Rgba top,
                 Rgba bottom, bool snap);

    Atlas& _atlas;
    DrawList& _list;
    Transform _screenToPixels;
    bool _exact;
    std::chrono::steady_clock::duration _timeMakingPixels{};

    Transform _toPixels;
    Rect _clip;
    float _alpha = 1;

    bool _silhouette = false;
    Color _silhouetteColor;
    Vec2 _silhouetteStep;
};

}  // namespace Velmor
