#pragma once

#include "engine/scene/component.h"

namespace Velmor {

/// Positions on the screen.
struct PointerEvent {
    Vec2 Position;
    Vec2 PressPosition;
    /// Since the last event.
    Vec2 Step;
};

/// A component that hears the pointer within its node's rectangle, and on descendants that block it.
///
/// A press goes to the front-most handler. Once the pointer has moved a little, the nearest handler that takes drags
/// gets the drag; if that is another one, the first gets its `OnPointerUp` there and then, and no click. A release
/// gives up, click and drag end in that order. Every down gets its up and every drag its end, unless the handler is
/// destroyed first.
class PointerHandler : public Component {
public:
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}

    /// Released over the handler that was pressed, with no drag between.
    virtual void OnPointerClick(const PointerEvent&) {}

    virtual bool TakesDrags() const { return false; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}

    /// The mouse wheel, upwards positive. Returns whether it was used; if not, the next handler above is asked.
    virtual bool OnScroll(float /*notches*/) { return false; }
};

}  // namespace Velmor
