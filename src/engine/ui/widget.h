#pragma once

#include <functional>

#include "engine/scene/node.h"
#include "engine/ui/stack.h"

namespace Velmor {

/// A description of a node and all below it, which `Node::Add` makes real. It is a value: each method returns the
/// description with one more step, and the steps are taken in that order.
///
/// A widget follows the size of its content, and lies where its row or column puts it or else in the middle of its
/// parent, until it is told otherwise.
class Widget {
public:
    using Step = std::function<void(Node&)>;

    /// Takes the steps on a node that exists already, such as a template's root.
    void ApplyTo(Node& node) const;

    Widget Do(Step step) const;
    Widget Named(std::string name) const;
    Widget Holding(std::vector<Widget> children) const;

    /// Adds a `T` unless the node has one, and hands it to `configure`.
    template <class T, class Configure>
    Widget With(Configure configure) const {
        return Do([configure](Node& node) { configure(node.GetOrAddComponent<T>()); });
    }

    template <class T>
    Widget With() const {
        return Do([](Node& node) { node.GetOrAddComponent<T>(); });
    }

    /// Puts the node, or the first `T` on or below it, into a view's field, which must be there when the node is made.
    template <class T>
    Widget Into(Handle<T>& field) const {
        return Do([&field](Node& node) { field = &Pick<T>(node); });
    }

    /// The same for a list, which gets one more.
    template <class T>
    Widget Into(std::vector<Handle<T>>& list) const {
        return Do([&list](Node& node) { list.emplace_back(Pick<T>(node)); });
    }

    // --- Size

    Widget Size(float width, float height) const;
    Widget Size(float side) const { return Size(side, side); }
    Widget Width(float width) const;
    Widget Height(float height) const;
    Widget MinSize(float width, float height = 0) const;
    Widget MaxWidth(float width) const;

    /// Takes a share of the room left in its row or column.
    Widget Grow(float share = 1) const;

    // --- Place; each of these takes it out of its parent's row or column

    /// Puts its own `anchor` point, or its `pivot`, at `offset` from the parent's `anchor` point.
    Widget At(Vec2 anchor, Vec2 offset = {}) const { return At(anchor, offset, anchor); }
    Widget At(Vec2 anchor, Vec2 offset, Vec2 pivot) const;
    Widget Stretch(Margins margins = {}) const;

    /// As wide as the parent less `side` on each side, and `inset` from its top or bottom edge.
    Widget DockTop(float inset = 0, float side = 0) const;
    Widget DockBottom(float inset = 0, float side = 0) const;

    // --- Rows and columns

    Widget Gap(float gap) const;
    Widget Pad(Margins padding) const;
    Widget Pad(float horizontal, float vertical) const { return Pad({horizontal, vertical, horizontal, vertical}); }
    Widget Pad(float all) const { return Pad(all, all); }
    Widget Across(Align align) const;
    Widget Along(Align align) const;

    // --- Looks

    /// The colour of the first graphic on or below it.
    Widget Tint(Color color) const;
    Widget Alpha(float alpha) const;
    Widget Scaled(float scale) const;
    Widget Rotated(float degrees) const;
    Widget Inactive() const;
    Widget Clipped() const;
    Widget Pointer(PointerRole role) const;

    /// Makes it a `Canvas` of that order.
    Widget Layer(int order) const;

private:
    /// Steps are linked from the last to the first, so that a longer description shares the shorter one.
    struct Link {
        std::shared_ptr<const Link> Before;
        Step Action;
    };

    template <class T>
    static T& Pick(Node& node) {
        if constexpr (std::is_same_v<T, Node>) {
            return node;
        } else {
            return *Handle<T>(node.FindBelow<T>());
        }
    }

    static void Apply(const Link* link, Node& node);
    Widget Dock(float edge, float y, float side) const;

    std::shared_ptr<const Link> _last;
};

/// Children that place themselves.
Widget Group(std::vector<Widget> children = {});

Widget Row(std::vector<Widget> children);
Widget Column(std::vector<Widget> children);

/// Children on top of one another, in the size of the largest.
Widget Pile(std::vector<Widget> children);

/// Empty room in a row or column: so much, or all there is.
Widget Space(float length);
Widget Spring();

}  // namespace Velmor
