#include "engine/render/painter.h"

#include <utility>

#include "engine/render/atlas.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_walk.h"

namespace Velmor {
namespace {

enum class Kind : std::uint64_t { Picture, Silhouette, Corners, Glyph };

constexpr std::chrono::milliseconds TIME_FOR_MAKING_PIXELS{4};

// A picture is stretched by no more than the first. A popup that springs up stays within it, and a reward that flies
// up to three times its size is made anew two or three times on its way.
constexpr float GROWTH_BEFORE_NEW_PIXELS = 1.1f;
constexpr float GROWTH_AHEAD = 1.5f;

// Anything larger is stretched from this size.
constexpr int LARGEST_PICTURE = 2048;
constexpr int LARGEST_GLYPH = 256;

std::uint64_t KeyOf(Kind kind, std::uint32_t subject, int size) {
    return static_cast<std::uint64_t>(kind) << 60 | static_cast<std::uint64_t>(size) << 32 | subject;
}

int Round(float value) {
    return static_cast<int>(std::floor(value + 0.5f));
}

Vec2 Snapped(Vec2 point) {
    // The nudge sends two edges that meet on half a pixel the same way, whatever their rounding errors.
    return {std::floor(point.X + 0.51f), std::floor(point.Y + 0.51f)};
}

std::uint8_t Channel(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255 + 0.5f);
}

/// A disc, or a ring, with a straight stretch of two pixels between its quarters.
Bitmap DrawCorners(int radius, int thickness) {
    Bitmap bitmap(radius * 2 + 2, radius * 2 + 2);
    const auto fromCentre = [radius](int at) { return std::max(std::abs(at - radius - 0.5f) - 1, 0.0f); };
    for (int y = 0; y < bitmap.Height; ++y) {
        for (int x = 0; x < bitmap.Width; ++x) {
            const float depth = radius + 0.5f - Vec2{fromCentre(x), fromCentre(y)}.Length();
            const float hole = thickness > 0 ? std::clamp(depth - thickness, 0.0f, 1.0f) : 0;
            bitmap.At(x, y).A = Channel(std::min(depth, 1.0f) - hole);
        }
    }
    return bitmap;
}

}  // namespace

Painter::Painter(Atlas& atlas, DrawList& list, const Transform& screenToPixels, bool exact)
    : _atlas(atlas), _list(list), _screenToPixels(screenToPixels), _exact(exact) {}

void Painter::BeginNode(const PlacedNode& placed) {
    _toPixels = _screenToPixels * placed.ToScreen;
    _alpha = placed.Alpha;
    const Rect clip = _screenToPixels.Bounds(placed.Clip);
    _clip = {Snapped(clip.Min), Snapped(clip.Max)};
}

float Painter::Settle(SteadyZoom& zoom) const {
    const float now = Zoom();
    const float last = std::exchange(zoom.Last, now);
    const bool steady = last == now || _exact;
    const bool wasGrowing = std::exchange(zoom.Growing, last > 0 && now > last);
    if (!HasTime()) return zoom.Cached;
    if (steady || zoom.Cached == 0) zoom.Cached = steady ? now : ScreenZoom();
    if (!steady && now > zoom.Cached * GROWTH_BEFORE_NEW_PIXELS) {
        // What grows well beyond its pixels would show them blurred, so it gets new ones a step ahead of its growth.
        // What leaps to a larger size from rest, or shows larger from its first frame on, is most likely to rest
        // there: a step ahead would make a large picture at more than twice its pixels, only to make it again.
        zoom.Cached = wasGrowing ? now * GROWTH_AHEAD : now;
    }
    return zoom.Cached;
}

bool Painter::HasTime() const {
    return _exact || _timeMakingPixels < TIME_FOR_MAKING_PIXELS;
}

template <class Make>
const AtlasRegion& Painter::Cached(std::uint64_t key, Make make) {
    if (const AtlasRegion* region = _atlas.Find(key)) return *region;
    const auto start = std::chrono::steady_clock::now();
    const AtlasRegion& region = make();
    _timeMakingPixels += std::chrono::steady_clock::now() - start;
    return region;
}

void Painter::BeginSilhouette(Vec2 step, Color color) {
    _silhouette = true;
    _silhouetteColor = color;
    _silhouetteStep = Snapped(_toPixels.ApplyToStep(step));
    _toPixels.Origin += _silhouetteStep;
}

void Painter::EndSilhouette() {
    _silhouette = false;
    _toPixels.Origin += -_silhouetteStep;
}

void Painter::DrawPicture(const Picture& picture, const Rect& rect, Color tint, float zoom, float degrees) {
    const Transform toPixels = _toPixels * Transform::From(rect.Center(), degrees, {1, 1});
    const Rect centred = Rect::Around({}, rect.Size());
    if (!toPixels.Bounds(centred).Overlaps(_clip)) return;

    const int widest = Round(LARGEST_PICTURE * std::min(picture.Size().X / picture.Size().Y, 1.0f));
    const int width = picture.IsScalable() ? std::clamp(Round(std::abs(rect.Width()) * zoom), 1, widest) : 0;
    const Kind kind = _silhouette ? Kind::Silhouette : Kind::Picture;
    const auto key = KeyOf(kind, picture.Id(), width);
    const AtlasRegion& region = Cached(key, [&]() -> const AtlasRegion& {
        const auto rows = [&](int top, int count) {
            Bitmap bitmap = picture.Rasterize(width, top, count);
            if (_silhouette) {
                for (Rgba& pixel : bitmap.Pixels) pixel = {.A = pixel.A};
            }
            return bitmap;
        };
        const auto [wide, high] = picture.PixelSize(width);
        return _atlas.Add(key, wide, high, rows, KeyOf(kind, picture.Id(), 0), picture.MakesQuicklyInBands());
    });
    AddQuad(toPixels, centred, &region, region.Area, Tint(tint), Tint(tint), IsUpright() && degrees == 0);
}

void Painter::DrawGlyph(FontWeight weight, char32_t character, Vec2 pen, float fontSize, Color color, float zoom) {
    const int size = std::min(Round(fontSize * zoom * Fonts::PHASES), LARGEST_GLYPH * Fonts::PHASES);
    if (character <= ' ' || size < Fonts::PHASES) return;

    // From the glyph's own pixels, y upwards, to the window's. At rest that is a plain move by whole pixels.
    const float unit = fontSize * Fonts::PHASES / size;
    Transform toPixels = _toPixels * Transform::From(pen, 0, {unit, unit});
    const auto keyFor = [&](int phase) {
        return KeyOf(Kind::Glyph, character | static_cast<int>(weight) << 24 | phase << 28, size);
    };
    int phase = 0;
    if (IsUpright() && zoom == Zoom() && _toPixels.XAxis.X == zoom && size < LARGEST_GLYPH * Fonts::PHASES) {
        const float x = Round(toPixels.Origin.X * Fonts::PHASES) / float{Fonts::PHASES};
        const int exactPhase = Round((x - std::floor(x)) * Fonts::PHASES);
        if (HasTime() || _atlas.Find(keyFor(exactPhase))) {
            phase = exactPhase;
            toPixels = {{1, 0}, {0, -1}, {std::floor(x), Snapped(toPixels.Origin).Y}};
        }
    }

    const AtlasRegion& region = Cached(keyFor(phase), [&]() -> const AtlasRegion& {
        const GlyphBitmap glyph = Fonts::Render(weight, character, size, phase);
        return _atlas.Add(keyFor(phase), glyph.Pixels,
                          {static_cast<float>(glyph.Left), static_cast<float>(-glyph.Above)});
    });
    const Rect rect = Rect{{0, -region.Size.Y}, {region.Size.X, 0}}.Moved(region.Bearing * Vec2{1, -1});
    AddQuad(toPixels, rect, &region, region.Area, Tint(color), Tint(color), false);
}

void Painter::DrawRoundedRect(const Rect& rect, float radius, Color top, Color bottom, float zoom, float thickness) {
    if (rect.Width() <= 0 || rect.Height() <= 0 || !_toPixels.Bounds(rect).Overlaps(_clip)) return;
    radius = std::min({std::max(radius, thickness), rect.Width() / 2, rect.Height() / 2});
    const int pixels = std::min(Round(radius * zoom), LARGEST_PICTURE / 2);
    if (pixels == 0) return AddQuad(_toPixels, rect, nullptr, {}, Tint(top), Tint(bottom), IsUpright());

    // Nine slices: the corners as they are, and the straight stretch between them pulled out.
    const AtlasRegion& shape = CornerShape(pixels, thickness > 0 ? std::max(Round(thickness * zoom), 1) : 0);
    const float corner = pixels / shape.Size.X;
    const float reach = std::min({pixels / zoom, rect.Width() / 2, rect.Height() / 2});
    const std::array xs{rect.Min.X, rect.Min.X + reach, rect.Max.X - reach, rect.Max.X};
    const std::array ys{rect.Max.Y, rect.Max.Y - reach, rect.Min.Y + reach, rect.Min.Y};
    const std::array from{0.0f, corner, 1 - corner};
    const std::array to{corner, 1 - corner, 1.0f};
    const auto tintAt = [&](float y) { return Tint(Lerp(bottom, top, (y - rect.Min.Y) / rect.Height())); };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect slice{{xs[column], ys[row + 1]}, {xs[column + 1], ys[row]}};
            const bool hollow = thickness > 0 && row == 1 && column == 1;
            if (hollow || slice.Width() <= 0 || slice.Height() <= 0) continue;
            const Rect area{shape.Area.At({from[column], from[row]}), shape.Area.At({to[column], to[row]})};
            AddQuad(_toPixels, slice, &shape, area, tintAt(slice.Max.Y), tintAt(slice.Min.Y), IsUpright());
        }
    }
}

Rgba Painter::Tint(Color color) const {
    if (_silhouette) color = _silhouetteColor.WithAlpha(_silhouetteColor.A * color.A);
    return {Channel(color.R), Channel(color.G), Channel(color.B), Channel(color.A * _alpha)};
}

const AtlasRegion& Painter::CornerShape(int radius, int thickness) {
    const auto key = KeyOf(Kind::Corners, thickness, radius);
    return Cached(key, [&]() -> const AtlasRegion& { return _atlas.Add(key, DrawCorners(radius, thickness)); });
}

void Painter::AddQuad(const Transform& toPixels, const Rect& rect, const AtlasRegion* region, const Rect& area,
                      Rgba top, Rgba bottom, bool snap) {
    if ((region && !region->Texture) || (top.A == 0 && bottom.A == 0)) return;
    const auto corner = [&](Vec2 share, Rgba tint) {
        const Vec2 position = toPixels.Apply(rect.At(share));
        return Vertex{snap ? Snapped(position) : position, tint, area.At({share.X, 1 - share.Y})};
    };
    _list.Add(region ? region->Texture : nullptr, _clip,
              {corner(Anchor::TopLeft, top), corner(Anchor::TopRight, top), corner(Anchor::BottomRight, bottom),
               corner(Anchor::BottomLeft, bottom)});
}

}  // namespace Velmor
