#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Velmor {

/// A point, a size or a step. Everywhere in the scene x grows to the right and y grows upwards.
struct Vec2 {
    float X = 0;
    float Y = 0;

    constexpr Vec2 operator+(Vec2 other) const { return {X + other.X, Y + other.Y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {X - other.X, Y - other.Y}; }
    constexpr Vec2 operator*(Vec2 other) const { return {X * other.X, Y * other.Y}; }
    constexpr Vec2 operator*(float factor) const { return {X * factor, Y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {X / divisor, Y / divisor}; }
    constexpr Vec2 operator-() const { return {-X, -Y}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(X * X + Y * Y); }
};

/// The screen as the game sees it, whatever the window's size: (0, 0) is its lower left corner.
inline constexpr Vec2 SCREEN_SIZE{1080, 1920};

inline constexpr float RADIANS_PER_DEGREE = 0.017453292519943295f;

/// Not held between `from` and `to`, so that an easing may overshoot.
template <class T>
constexpr T Lerp(T from, T to, float share) {
    return from + (to - from) * share;
}

/// An upright rectangle, by its lower left and upper right corners.
struct Rect {
    Vec2 Min;
    Vec2 Max;

    static constexpr Rect Around(Vec2 center, Vec2 size) { return {center - size / 2, center + size / 2}; }

    constexpr Vec2 Size() const { return Max - Min; }
    constexpr float Width() const { return Max.X - Min.X; }
    constexpr float Height() const { return Max.Y - Min.Y; }
    constexpr Vec2 Center() const { return (Min + Max) / 2; }

    /// The point at `share` of the width and height.
    constexpr Vec2 At(Vec2 share) const { return Min + Size() * share; }

    constexpr bool Contains(Vec2 p) const { return p.X >= Min.X && p.X < Max.X && p.Y >= Min.Y && p.Y < Max.Y; }
    constexpr bool Overlaps(const Rect& other) const {
        return Min.X < other.Max.X && other.Min.X < Max.X && Min.Y < other.Max.Y && other.Min.Y < Max.Y;
    }

    constexpr Rect Moved(Vec2 step) const { return {Min + step, Max + step}; }
    constexpr Rect Union(const Rect& other) const {
        return {{std::min(Min.X, other.Min.X), std::min(Min.Y, other.Min.Y)},
                {std::max(Max.X, other.Max.X), std::max(Max.Y, other.Max.Y)}};
    }
    /// Has no area, or a negative one, when the two do not overlap.
    constexpr Rect Intersection(const Rect& other) const {
        return {{std::max(Min.X, other.Min.X), std::max(Min.Y, other.Min.Y)},
                {std::min(Max.X, other.Max.X), std::min(Max.Y, other.Max.Y)}};
    }

    constexpr bool operator==(const Rect&) const = default;
};

inline constexpr Rect SCREEN_RECT{{}, SCREEN_SIZE};

/// Distances inwards from a rectangle's four edges.
struct Margins {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;

    constexpr Vec2 Total() const { return {Left + Right, Top + Bottom}; }
    constexpr Rect Inside(const Rect& rect) const {
        return {rect.Min + Vec2{Left, Bottom}, rect.Max - Vec2{Right, Top}};
    }
};

/// Where one space's axes and origin lie in another.
struct Transform {
    Vec2 XAxis{1, 0};
    Vec2 YAxis{0, 1};
    Vec2 Origin;

    /// Scales, then turns anticlockwise, then moves.
    static Transform From(Vec2 position, float degrees, Vec2 scale);

    constexpr Vec2 ApplyToStep(Vec2 step) const { return XAxis * step.X + YAxis * step.Y; }
    constexpr Vec2 Apply(Vec2 point) const { return Origin + ApplyToStep(point); }

    /// The upright box around the transformed rectangle.
    Rect Bounds(const Rect& rect) const;

    /// `inner` first, then this.
    constexpr Transform operator*(const Transform& inner) const {
        return {ApplyToStep(inner.XAxis), ApplyToStep(inner.YAxis), Apply(inner.Origin)};
    }

    /// A transform that flattens its space has no inverse, and gives one that maps everything to (0, 0).
    Transform Inverse() const;
};

/// Red, green, blue and opacity, each from 0 to 1.
struct Color {
    float R = 1;
    float G = 1;
    float B = 1;
    float A = 1;

    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1) {
        return {(rgb >> 16 & 255) / 255.0f, (rgb >> 8 & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
    }

    constexpr Color WithAlpha(float alpha) const { return {R, G, B, alpha}; }
    constexpr Color Darker(float share) const { return {R * (1 - share), G * (1 - share), B * (1 - share), A}; }

    constexpr bool operator==(const Color&) const = default;
};

constexpr Color Lerp(Color from, Color to, float share) {
    return {Lerp(from.R, to.R, share), Lerp(from.G, to.G, share), Lerp(from.B, to.B, share), Lerp(from.A, to.A, share)};
}

/// Points of a rectangle as shares of its size, for anchors and pivots.
namespace Anchor {
inline constexpr Vec2 TopLeft{0, 1}, Top{0.5f, 1}, TopRight{1, 1};
inline constexpr Vec2 Left{0, 0.5f}, Center{0.5f, 0.5f}, Right{1, 0.5f};
inline constexpr Vec2 BottomLeft{0, 0}, Bottom{0.5f, 0}, BottomRight{1, 0};
}  // namespace Anchor

}  // namespace Velmor
