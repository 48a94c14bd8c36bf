#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace Velmor {

/// A row runs from the left and a column from the top. In a pile the children lie on one another.
enum class Axis { Row, Column, Pile };

/// `Fill` stretches the children across the stack, where they follow their content; along it, it spreads them out.
enum class Align { Start, Center, End, Fill };

/// Lays out its node's active children one after another, and asks for the size that they need. When a row is short of
/// room, its widest children that follow their content give way.
class Stack : public Element {
public:
    explicit Stack(Axis axis = Axis::Column) : Direction(axis) {}

    Axis Direction;
    float Gap = 0;
    Margins Padding;
    Align Across = Align::Center;
    Align Along = Align::Center;

    Vec2 ContentSize(float maxWidth) override;
    void Arrange(const Rect& rect) override;

protected:
    /// `position` is in this node's space.
    virtual void Position(Node& child, Vec2 position);

private:
    struct Item {
        Node* Child;
        Vec2 Size;
    };

    /// Sizes the children for `room`, within the padding; growing ones take it all only when `fill` is set.
    std::vector<Item> Measure(Vec2 room, bool fill) const;
    void ShareWidth(std::vector<Item>& items, float room, bool fill) const;
    float Length(const std::vector<Item>& items) const;
    void Grow(std::vector<Item>& items, float room) const;
    float& Main(Vec2& size) const { return Direction == Axis::Row ? size.X : size.Y; }
};

/// A row whose children glide sideways to their places instead of jumping there. Put a child anywhere and it comes
/// back.
class SlidingRow : public Stack {
public:
    SlidingRow() : Stack(Axis::Row) {}

    /// The scaled time in which a child covers about two thirds of the way.
    float SmoothingSeconds = 0.07f;

    void Arrange(const Rect& rect) override;

private:
    void Position(Node& child, Vec2 position) override;
    void Update() override;

    std::vector<std::pair<Handle<Node>, float>> _places;
};

}  // namespace Velmor
