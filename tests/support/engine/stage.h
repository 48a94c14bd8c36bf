#pragma once

#include <optional>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "support/sandbox.h"

namespace Velmor::Testing {

/// An engine with no display, and a player to work it: through the same frame loop and the same input events as in the
/// window. A test fails if an exception has reached the log when its stage goes, unless `AllowExceptions` was called.
///
/// Nodes are found by a path of names, "ShopPopupView/Close", in which each name is a descendant of the one before.
/// Only active nodes count, and of several the last in the tree.
class Stage {
public:
    explicit Stage(GameSetup setup = {});
    ~Stage();

    /// For the benchmark: stages open a real window from now on, and `frame` steps and draws each of their frames.
    static void UseWindow(std::function<void(Engine&)> frame);

    Engine& GetEngine() { return _engine; }
    void AllowExceptions() { _allowExceptions = true; }

    void Step(int frames = 1);
    void StepFor(Duration length);

    /// Steps until `done` answers true; false if it has not within `limit` of the game's time.
    [[nodiscard]] bool StepUntil(const std::function<bool()>& done, Duration limit = 30s);

    /// The same for what waits on workers: the frames come no faster than in real time.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& done, Duration limit = 30s);

    static Node* TryFind(std::string_view path);
    static bool Has(std::string_view path) { return TryFind(path) != nullptr; }

    /// Throws when there is none.
    static Node& Find(std::string_view path);

    /// The first text on or below the node.
    static std::string TextOf(std::string_view path);

    /// Every active text, and whether one of them contains `text`.
    static std::vector<std::string> Texts();
    static bool Shows(std::string_view text);

    /// What is wrong with the active texts: cut off, beyond the screen's sides or with a character that no font has.
    static std::vector<std::string> TextFaults();

    /// Whether a press on the node's middle would reach it, or a handler within it.
    static bool CanPress(const Node& node);

    /// Whether both are drawn, and `upper` after `lower`, so over it where they meet.
    static bool IsDrawnOver(const Node& upper, const Node& lower);

    /// Waits up to five seconds until the node is there and can be pressed, then taps it; throws if it never can be.
    void Press(std::string_view path);

    /// Each of these takes at least a frame.
    void Tap(Vec2 position);
    void PointerDown(Vec2 position);
    void PointerMove(Vec2 position, int frames = 1);
    void PointerUp();
    void Drag(Vec2 from, Vec2 to);
    void PressKey(Key key);
    void Type(std::string text);

    /// Saves "<name>.png" in the folder that STOREYS_SHOTS names; without that variable it does nothing.
    void Shot(std::string_view name);

private:
    void Send(InputEvent event);

    Engine _engine;
    Vec2 _pointer;
    bool _allowExceptions = false;
};

}  // namespace Velmor::Testing
