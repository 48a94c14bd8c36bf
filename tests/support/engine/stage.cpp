/*
 * Runs an engine frame by frame and acts as its player. Input events are queued and then a frame
 * is stepped, so their effect is there to look at when the call returns. The lookups walk the
 * world as the last frame left it, and skip what is inactive. Waiting is done by stepping, with
 * the condition asked before each frame, and pressing by name builds on all three: it waits, tests
 * what the press would hit, then taps.
 */
#include "support/engine/stage.h"

#include <cstdlib>
#include <span>

#include <gtest/gtest.h>

#include "base/main_thread.h"
#include "base/text.h"
#include "engine/input/pointer_handler.h"
#include "engine/scene/scene_walk.h"
#include "engine/scene/scenes.h"
#include "engine/ui/text.h"

namespace Velmor::Testing {
namespace {

using Kind = InputEvent::Kind;

// Shared by all stages, and empty for headless ones. A stage takes its mode from it when
// constructed but reads it again at each frame, so it has to be set before the stage is made.
std::function<void(Engine&)> frameInWindow;

// Children are tried from last to first. One that bears the first name uses it up, and any other
// passes the whole list down. For "A/B", an A without a B below it does not end the search: an
// earlier A is tried next. The names must not be empty.
Node* FindLast(Node& node, std::span<const std::string> names) {
    const auto& children = node.Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (!(*child)->Active()) continue;
        const auto rest = names.subspan((*child)->Name() == names.front() ? 1 : 0);
        if (Node* found = rest.empty() ? child->get() : FindLast(**child, rest)) return found;
    }
    return nullptr;
}

std::vector<Text*> RunningTexts(const Node& root) {
    auto texts = root.FindAllBelow<Text>();
    std::erase_if(texts, [](const Text* text) { return !text->IsRunning(); });
    return texts;
}

}  // namespace

Stage::Stage(GameSetup setup)
    : _engine(std::move(setup), frameInWindow ? Engine::Mode::Windowed : Engine::Mode::Headless) {}

void Stage::UseWindow(std::function<void(Engine&)> frame) {
    frameInWindow = std::move(frame);
}

Stage::~Stage() {
    for (const LogRecord& record : Sandbox::LogRecords()) {
        // Added as a failure and not thrown, since an exception must not leave a destructor.
        if (record.Level == LogLevel::Exception && !_allowExceptions) ADD_FAILURE() << "Logged: " << record.Message;
    }
}

void Stage::Step(int frames) {
    for (int i = 0; i < frames; ++i) frameInWindow ? frameInWindow(_engine) : _engine.Step(FRAME);
}

void Stage::StepFor(Duration length) {
    // Rounds up to whole frames: a length one nanosecond over a frame takes two steps, exactly one
    // frame takes one, and zero takes none.
    Step(static_cast<int>((length + FRAME - 1ns) / FRAME));
}

bool Stage::StepUntil(const std::function<bool()>& done, Duration limit) {
    // A condition that already holds costs no frame, and one that comes true on the last frame
    // still counts, because the limit is looked at only after it.
    for (const Duration end = Clock::RealTime() + limit; !done(); Step()) {
        if (Clock::RealTime() >= end) return false;
    }
    return true;
}

bool Stage::RunUntil(const std::function<bool()>& done, Duration limit) {
    // The wait sits inside the condition, so it comes before each step. Jobs for the main thread
    // are run while waiting, and their outcome is judged only after the frame that follows.
    return StepUntil(
        [&] {
            if (done()) return true;
            const auto next = std::chrono::steady_clock::now() + FRAME;
            while (std::chrono::steady_clock::now() < next && MainThread::WaitForJobs(next)) MainThread::Pump();
            return false;
        },
        limit);
}

Node* Stage::TryFind(std::string_view path) {
    return FindLast(Scenes::World(), Split(path, '/'));
}

Node& Stage::Find(std::string_view path) {
    Node* node = TryFind(path);
    if (!node) throw std::runtime_error(Format("Nothing on the screen is called {0}", path));
    return *node;
}

std::string Stage::TextOf(std::string_view path) {
    const auto texts = RunningTexts(Find(path));
    if (texts.empty()) throw std::runtime_error(Format("{0} shows no text", path));
    return texts.front()->GetText();
}

std::vector<std::string> Stage::Texts() {
    std::vector<std::string> texts;
    for (const Text* text : RunningTexts(Scenes::World())) texts.push_back(text->GetText());
    return texts;
}

bool Stage::Shows(std::string_view text) {
    // Each text is searched by itself, so a phrase that is split between two texts is not found.
    return std::ranges::any_of(Texts(), [text](const std::string& shown) { return shown.find(text) != shown.npos; });
}

std::vector<std::string> Stage::TextFaults() {
    std::vector<std::string> faults;
    for (Text* text : RunningTexts(Scenes::World())) {
        const auto report = [&](std::string_view fault) {
            faults.push_back(Format("\"{0}\" {1}", text->GetText(), fault));
        };
        const Rect place = text->GetNode().ScreenRect();
        const auto missing = [](char32_t character) { return character > ' ' && !Fonts::HasGlyph(character); };
        if (text->IsCut()) report("is cut");
        // One unit of overhang is allowed at the left and right, and top and bottom are not
        // tested. A text wholly off the screen does not overlap it and is passed over.
        if (place.Overlaps(SCREEN_RECT) && (place.Min.X < -1 || place.Max.X > SCREEN_SIZE.X + 1)) report("sticks out");
        if (std::ranges::any_of(DecodeUtf8(text->GetText()), missing)) report("has a character with no glyph");
    }
    return faults;
}

bool Stage::CanPress(const Node& node) {
    const PointerHandler* handler = Input::HandlerAt(node.ScreenRect().Center());
    // The second case is a label in a button: the handler hit lies above the node, and counts if
    // it is the nearest one above. A handler of something that covers the node fits neither case.
    return handler && (handler->GetNode().IsWithin(node) || handler == node.FindAbove<PointerHandler>());
}

bool Stage::IsDrawnOver(const Node& upper, const Node& lower) {
    static SceneWalk walk;
    const auto& nodes = walk.BackToFront(Scenes::World());
    const auto place = [&nodes](const Node& node) {
        // A node that is not drawn gets the index past the end, which the tests below turn into
        // false.
        return std::ranges::find(nodes, &node, &PlacedNode::Target) - nodes.begin();
    };
    const auto end = std::ssize(nodes);
    return place(upper) < end && place(lower) < end && place(upper) > place(lower);
}

void Stage::Press(std::string_view path) {
    const auto ready = [path] {
        const Node* node = TryFind(path);
        return node && CanPress(*node);
    };
    if (!StepUntil(ready, 5s)) {
        // Find throws its own error if the node never appeared, so the message below is only for
        // one that is there but out of reach.
        const Node* hit = Input::NodeAt(Find(path).ScreenRect().Center());
        throw std::runtime_error(
            Format("{0} cannot be pressed: the press hits \"{1}\"", path, hit ? hit->Name() : "nothing"));
    }
    // The place is looked up again, as the node may have moved during the wait.
    Tap(Find(path).ScreenRect().Center());
}

void Stage::Tap(Vec2 position) {
    // In one frame, so that a control that is still sliding in is hit by both.
    Input::Push({Kind::PointerDown, _pointer = position});
    PointerUp();
}

void Stage::PointerDown(Vec2 position) {
    Send({Kind::PointerDown, _pointer = position});
}

void Stage::PointerMove(Vec2 position, int frames) {
    const Vec2 from = _pointer;
    // Each point is measured from the start, which is copied because _pointer changes in the loop.
    // From 0 to 60 in 6 frames the pointer stops at 10, 20 and so on to 60. The float factor keeps
    // i / frames from being cut to a whole number.
    for (int i = 1; i <= frames; ++i) Send({Kind::PointerMove, _pointer = Lerp(from, position, 1.0f * i / frames)});
}

void Stage::PointerUp() {
    Send({Kind::PointerUp, _pointer});
}

void Stage::Drag(Vec2 from, Vec2 to) {
    PointerDown(from);
    PointerMove(to, 6);
    PointerUp();
}

void Stage::PressKey(Key key) {
    Send({.What = Kind::KeyDown, .Pressed = key});
}

void Stage::Type(std::string text) {
    Send({.What = Kind::Text, .Typed = std::move(text)});
}

void Stage::Shot(std::string_view name) {
    const char* folder = std::getenv("STOREYS_SHOTS");
    if (!folder) return;
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(_engine.SavePng(FilePath(folder) / Format("{0}.png", name)));
}

void Stage::Send(InputEvent event) {
    Input::Push(std::move(event));
    Step();
}

}  // namespace Velmor::Testing
