/*
 * Draws graphics into their nodes' rectangles. `Graphic::Draw` settles the zoom, paints the
 * silhouettes of an enabled outline, and then the graphic itself on top, both through the `Paint`
 * of the image or panel. An outline attaches itself to its node's graphics when it awakes.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/node.h"

namespace Velmor {

void Outline::Awake() {
    // Reaches only the graphics that the node has at this moment.
    for (Element* element : GetNode().Elements()) {
        if (auto* graphic = dynamic_cast<Graphic*>(element)) graphic->_outline = this;
    }
}

void Graphic::Draw(Painter& painter, const Rect& rect) {
    const float zoom = painter.Settle(_zoom);
    if (zoom == 0) return;
    if (const Outline* outline = _outline.Get(); outline && outline->Enabled()) {
        // Eight copies, 45 degrees apart, make a ring. Without thickness they would all fall on
        // one spot, so one is enough for a shadow.
        const int copies = outline->Thickness > 0 ? 8 : 1;
        for (int i = 0; i < copies; ++i) {
            const Vec2 step = Transform::From(outline->Offset, i * 45.0f, {1, 1}).Apply({outline->Thickness, 0});
            painter.BeginSilhouette(step, outline->Tint);
            Paint(painter, rect, zoom);
            painter.EndSilhouette();
        }
    }
    Paint(painter, rect, zoom);
}

void Image::SetSprite(Sprite sprite) {
    // Only the sprite's size counts in `ContentSize`, so one of equal size needs no new layout.
    if (sprite.Size() != _sprite.Size()) GetNode().InvalidateLayout();
    _sprite = std::move(sprite);
}

void Image::SetNativeSize() {
    GetNode().SetSize(_sprite.Size());
}

Vec2 Image::ContentSize(float maxWidth) {
    const Vec2 size = _sprite.Size();
    // At a `maxWidth` of 100, a sprite of 200 by 100 asks for 100 by 50.
    return size.X > maxWidth && Fitting == Fit::Inside ? size * (maxWidth / size.X) : size;
}

void Image::Paint(Painter& painter, const Rect& rect, float zoom) {
    if (!_sprite) return;
    const Vec2 room{rect.Width() / _sprite.Size().X, rect.Height() / _sprite.Size().Y};
    switch (Fitting) {
        case Fit::Stretch: return PaintOnce(painter, rect, zoom);
        case Fit::Inside:
            return PaintOnce(painter, Rect::Around(rect.Center(), _sprite.Size() * std::min(room.X, room.Y)), zoom);
        case Fit::Repeat:
            // A width of 240 and a sprite of 100 give 2.4, so two tiles of 120; there is at least
            // one each way.
            const Vec2 count{std::max(std::round(room.X), 1.0f), std::max(std::round(room.Y), 1.0f)};
            const Vec2 tile{rect.Width() / count.X, rect.Height() / count.Y};
            for (float y = 0; y < count.Y; ++y) {
                for (float x = 0; x < count.X; ++x) {
                    PaintOnce(painter, Rect{{}, tile}.Moved(rect.Min + tile * Vec2{x, y}), zoom);
                }
            }
    }
}

void Image::PaintOnce(Painter& painter, const Rect& rect, float zoom) const {
    const Vec2 axis = KeepsUpright ? GetNode().ToWorld().XAxis : Vec2{1, 0};
    // Turns the picture back by as much as the node is turned in the world.
    const float degrees = -std::atan2(axis.Y, axis.X) / RADIANS_PER_DEGREE;
    for (const Rect& piece : _sprite.Pieces()) {
        painter.DrawPicture(_sprite.GetPicture(), {rect.At(piece.Min), rect.At(piece.Max)}, GetColor(), zoom, degrees);
    }
}

void Panel::Paint(Painter& painter, const Rect& rect, float zoom) {
    const Color top = GetColor();
    // Takes on the top colour's alpha, so that fading the graphic fades both ends.
    const Color bottom = BottomColor ? BottomColor->WithAlpha(BottomColor->A * top.A) : top;
    // A height of 60 with a lip of 6 leaves a face of 54; the edge is the same shape 6 lower,
    // drawn first.
    const Rect face = Margins{.Bottom = Lip}.Inside(rect);
    if (Lip > 0) {
        const Color edge = bottom.Darker(0.25f);
        painter.DrawRoundedRect(face.Moved({0, -Lip}), Radius, edge, edge, zoom);
    }
    painter.DrawRoundedRect(face, Radius, top, bottom, zoom);
    if (BorderWidth > 0) painter.DrawRoundedRect(face, Radius, BorderColor, BorderColor, zoom, BorderWidth);
}

}  // namespace Velmor
