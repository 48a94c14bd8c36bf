/*
 * Builds, measures and inverts the maps that place one space inside another.
 */
#include "engine/geometry.h"

namespace Velmor {

Transform Transform::From(Vec2 position, float degrees, Vec2 scale) {
    if (degrees == 0) return {{scale.X, 0}, {0, scale.Y}, position};
    const float sin = std::sin(degrees * RADIANS_PER_DEGREE);
    const float cos = std::cos(degrees * RADIANS_PER_DEGREE);
    return {Vec2{cos, sin} * scale.X, Vec2{-sin, cos} * scale.Y, position};
}

Rect Transform::Bounds(const Rect& rect) const {
    // Each axis adds its reach whatever its sign, so a 100 by 40 rectangle turned by 90 degrees
    // gets a box 40 wide and 100 high.
    const Vec2 across = XAxis * rect.Width();
    const Vec2 up = YAxis * rect.Height();
    return Rect::Around(Apply(rect.Center()),
                        {std::abs(across.X) + std::abs(up.X), std::abs(across.Y) + std::abs(up.Y)});
}

Transform Transform::Inverse() const {
    const float determinant = XAxis.X * YAxis.Y - XAxis.Y * YAxis.X;
    if (determinant == 0) return {{}, {}, {}};
    Transform inverse{Vec2{YAxis.Y, -XAxis.Y} / determinant, Vec2{-YAxis.X, XAxis.X} / determinant, {}};
    // Needs the inverted axes in place, since the old origin is sent back through them.
    inverse.Origin = -inverse.ApplyToStep(Origin);
    return inverse;
}

}  // namespace Velmor
