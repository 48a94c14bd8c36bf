/*
 * Queues input events and, on Dispatch, hands them on in order of arrival. A press looks for the
 * front-most node at its position and climbs from there to the nearest handler. Keys and text go
 * to the focused field; a key that finds no such field is listed for KeyDown until the next
 * Dispatch. One shared state holds the queue, those keys and the single pointer, and moves and
 * releases act on what the press left there.
 */
#include "engine/input/input.h"

#include <deque>

#include "base/log.h"
#include "engine/application.h"
#include "engine/input/pointer_handler.h"
#include "engine/scene/scene_walk.h"
#include "engine/scene/scenes.h"
#include "engine/ui/text_field.h"

namespace Velmor {
namespace {

using Kind = InputEvent::Kind;

// In screen units, measured from where the press began, so slow moves add up: 9 across and 12 up
// is a distance of 15 and starts a drag.
constexpr float DRAG_THRESHOLD = 14;

struct State {
    std::deque<InputEvent> Queue;
    std::vector<Key> KeysDown;
    PointerEvent Pointer;
    bool IsDown = false;
    bool IsDragging = false;
    Handle<PointerHandler> Pressed;
    Handle<PointerHandler> Dragged;
};

State state;

// Takes the first running handler in component order; a second one on the same node is not
// reached.
PointerHandler* HandlerOn(const Node& node) {
    for (const auto& component : node.Components()) {
        auto* handler = dynamic_cast<PointerHandler*>(component.get());
        if (handler && handler->IsRunning()) return handler;
    }
    return nullptr;
}

template <class Accepts>
PointerHandler* NearestHandler(const Node* node, Accepts accepts) {
    // Asked of the starting node alone; the parents climbed through below are not tested.
    if (node && !node->Interactable()) return nullptr;
    for (; node; node = node->Parent()) {
        PointerHandler* handler = HandlerOn(*node);
        if (handler && accepts(*handler)) return handler;
    }
    return nullptr;
}

void Tell(const Handle<PointerHandler>& handler, void (PointerHandler::*method)(const PointerEvent&)) {
    if (handler) LogExceptions([&] { (*handler.*method)(state.Pointer); });
}

/// What a press here would reach if everything took presses.
PointerHandler* HandlerUnder(Vec2 position) {
    for (const Node* node = Input::NodeAt(position); node; node = node->Parent()) {
        if (PointerHandler* handler = HandlerOn(*node)) return handler;
    }
    return nullptr;
}

void Release(bool mayClick) {
    if (!std::exchange(state.IsDown, false)) return;
    const auto pressed = std::exchange(state.Pressed, nullptr);
    // A press that was taken ends in a click over its control, also when the press has begun to hide the control's
    // view.
    const bool clicked = mayClick && !state.IsDragging && pressed && pressed == HandlerUnder(state.Pointer.Position);
    // Whether this is a click was settled above, before OnPointerUp gets a chance to change the
    // scene.
    Tell(pressed, &PointerHandler::OnPointerUp);
    if (clicked) Tell(pressed, &PointerHandler::OnPointerClick);
    Tell(std::exchange(state.Dragged, nullptr), &PointerHandler::OnEndDrag);
}

void Press(Vec2 position) {
    // A press that comes while another is still down ends that one first, without a click.
    Release(false);
    state.Pointer = {position, position, {}};
    state.IsDown = true;
    state.IsDragging = false;
    state.Pressed = Input::HandlerAt(position);
    // The old field loses its focus before the new handler hears of the press; pressing the
    // focused field itself leaves the focus alone.
    if (TextField* field = TextField::Focused(); field && state.Pressed != field) field->Unfocus();
    Tell(state.Pressed, &PointerHandler::OnPointerDown);
}

void BeginDrag() {
    const auto takesDrags = [](const PointerHandler& handler) { return handler.TakesDrags(); };
    state.Dragged = NearestHandler(&state.Pressed->GetNode(), takesDrags);
    // With no taker the press stays as it was: it can still end in a click, and the next move that
    // is far enough asks again.
    if (!state.Dragged) return;
    state.IsDragging = true;
    if (state.Dragged != state.Pressed) Tell(std::exchange(state.Pressed, nullptr), &PointerHandler::OnPointerUp);
    Tell(state.Dragged, &PointerHandler::OnBeginDrag);
}

void Move(Vec2 position) {
    if (!state.IsDown) return;
    // Must come before the position is overwritten, or the step would be zero.
    state.Pointer.Step = position - state.Pointer.Position;
    state.Pointer.Position = position;
    const bool farEnough = (position - state.Pointer.PressPosition).Length() >= DRAG_THRESHOLD;
    if (!state.IsDragging && state.Pressed && farEnough) BeginDrag();
    // The move that starts a drag is also its first OnDrag, straight after OnBeginDrag.
    Tell(state.Dragged, &PointerHandler::OnDrag);
}

void Deliver(const InputEvent& event) {
    // What covers the game keeps the pointer from it by lying on top, but keys have no place on the screen.
    if (Application::IsPaused() && (event.What == Kind::KeyDown || event.What == Kind::Text)) return;

    TextField* field = TextField::Focused();
    switch (event.What) {
        case Kind::PointerDown: return Press(event.Position);
        case Kind::PointerMove: return Move(event.Position);
        case Kind::PointerUp: return Release(true);
        case Kind::PointerLost: return Release(false);
        case Kind::KeyDown: return field ? field->OnKey(event.Pressed) : state.KeysDown.push_back(event.Pressed);
        case Kind::Text: return field ? field->OnTyped(event.Typed) : void();
        case Kind::Scroll:
            // The test itself delivers the scroll, so the climb ends at the first handler that
            // reports having used it.
            NearestHandler(Input::NodeAt(event.Position),
                           [&](PointerHandler& handler) { return handler.OnScroll(event.Notches); });
    }
}

}  // namespace

void Input::Push(InputEvent event) {
    state.Queue.push_back(std::move(event));
}

bool Input::KeyDown(Key key) {
    return std::ranges::find(state.KeysDown, key) != state.KeysDown.end();
}

Node* Input::NodeAt(Vec2 position) {
    static SceneWalk walk;
    const auto& nodes = walk.BackToFront(Scenes::World());
    // The list runs from back to front, so it is read backwards to meet the front-most node first.
    for (auto placed = nodes.rbegin(); placed != nodes.rend(); ++placed) {
        if (placed->SeeThrough || !placed->Clip.Contains(position)) continue;
        if (!placed->ToScreen.Bounds(placed->LocalRect).Contains(position)) continue;
        Node& node = *placed->Target;
        // A blocking node ends the search even without a handler of its own; a node with neither
        // is passed over for what lies behind it.
        if (node.GetPointerRole() == PointerRole::Blocks || HandlerOn(node)) return &node;
    }
    return nullptr;
}

PointerHandler* Input::HandlerAt(Vec2 position) {
    return NearestHandler(NodeAt(position), [](const PointerHandler&) { return true; });
}

void Input::Dispatch() {
    state.KeysDown.clear();
    bool dragged = false;
    while (!state.Queue.empty()) {
        // A release waits for the next frame after a drag, so that the triggers see the last position before the drop.
        if (dragged && state.Queue.front().What == Kind::PointerUp) return;
        const InputEvent event = std::move(state.Queue.front());
        // Removed before delivery, so handlers may push new events meanwhile, and these are still
        // delivered by this loop unless a release is held back.
        state.Queue.pop_front();
        LogExceptions([&] { Deliver(event); });
        dragged = dragged || (event.What == Kind::PointerMove && state.Dragged);
    }
}

void Input::Reset() {
    state = {};
}

}  // namespace Velmor
