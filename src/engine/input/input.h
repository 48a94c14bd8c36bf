#pragma once

#include <string>

#include "engine/geometry.h"

namespace Velmor {

class Node;
class PointerHandler;

/// The keys that anything listens to. Escape is the back key.
enum class Key { Escape, Enter, Backspace, Delete, Left, Right, Home, End, A, F, S };

/// What the window, or a test, tells the engine. Positions are on the screen.
struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, PointerLost, Scroll, KeyDown, Text };

    Kind What;
    Vec2 Position;
    float Notches = 0;
    Key Pressed = Key::Escape;
    std::string Typed;
};

/// Turns input events into calls on `PointerHandler`s and the focused text field, at the start of each frame.
class Input {
public:
    static void Push(InputEvent event);

    /// Whether the key went down in this frame. A focused text field takes the keys for itself, and a paused
    /// application hears none.
    static bool KeyDown(Key key);

    /// The node that a press at that point would hit, and the handler that would hear it.
    static Node* NodeAt(Vec2 position);
    static PointerHandler* HandlerAt(Vec2 position);

private:
    friend class Engine;

    static void Dispatch();
    static void Reset();
};

}  // namespace Velmor
