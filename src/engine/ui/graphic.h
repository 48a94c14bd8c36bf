#pragma once

#include <optional>

#include "engine/render/painter.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace Velmor {

/// A line round the shape of its node's graphics, or with an offset their shadow. It shows while it is enabled.
class Outline : public Component {
public:
    Color Tint{0, 0, 0, 1};
    float Thickness = 0;
    Vec2 Offset;

private:
    void Awake() override;
};

/// Something drawn in its node's rectangle, in a colour.
class Graphic : public Element {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    void SetAlpha(float alpha) { _color.A = alpha; }

    void Draw(Painter& painter, const Rect& rect) final;

protected:
    /// `zoom` is to be handed on to the painter.
    virtual void Paint(Painter& painter, const Rect& rect, float zoom) = 0;

private:
    friend class Outline;

    Color _color;
    Handle<Outline> _outline;
    SteadyZoom _zoom;
};

/// Shows a sprite, tinted by the colour. Its content size is the sprite's.
class Image : public Graphic {
public:
    enum class Fit {
        Inside,   ///< As large as fits, in the middle, in proportion.
        Stretch,  ///< Over the whole rectangle.
        Repeat,   ///< Whole copies as near their own size as fills the rectangle.
    };

    Fit Fitting = Fit::Inside;
    /// The tiles of a turned sprite go round with it but stay upright, so that their light still comes from above.
    bool KeepsUpright = false;

    const Sprite& GetSprite() const { return _sprite; }
    void SetSprite(Sprite sprite);

    /// Gives the node the sprite's own size.
    void SetNativeSize();

    Vec2 ContentSize(float maxWidth) override;

private:
    void Paint(Painter& painter, const Rect& rect, float zoom) override;
    void PaintOnce(Painter& painter, const Rect& rect, float zoom) const;

    Sprite _sprite;
};

/// A rectangle with round corners, drawn in nine slices so that they stay sharp at any size.
class Panel : public Graphic {
public:
    /// Anything from half the shorter side up makes a pill or a disc.
    float Radius = 0;
    /// The height of a darker lower edge, within the rectangle.
    float Lip = 0;
    /// A line along the inside of the edge.
    float BorderWidth = 0;
    Color BorderColor;
    /// With this, the colour runs from the graphic's at the top to this one at the bottom.
    std::optional<Color> BottomColor;

private:
    void Paint(Painter& painter, const Rect& rect, float zoom) override;
};

}  // namespace Velmor
