/*
 * Records what happens to the window and passes it on later. The setters only write to `state`;
 * `DeliverChanges`, called by the engine in each step and while minimised, compares it with what
 * was last told and notifies on a difference. A change undone before the next delivery is
 * therefore never heard of.
 */
#include "engine/application.h"

#include <optional>

#include "base/log.h"
#include "engine/input/input.h"
#include "engine/scene/component.h"
#include "platform/storage/data_folder.h"

namespace Velmor {
namespace {

struct State {
    bool Covered = false;
    bool Minimised = false;
    bool WindowFocused = true;
    bool Quitting = false;
    bool ToldPaused = false;
    // Empty until the first delivery, and empty equals neither true nor false, so the initial
    // focus is always told.
    std::optional<bool> ToldFocused;
    Application::DisplaySettings Display;
};

State state;

void TellFocus(bool focused) {
    if (std::exchange(state.ToldFocused, focused) == focused) return;
    if (!focused) Input::Push({InputEvent::Kind::PointerLost});
    ComponentLoop::NotifyFocus(focused);
    Application::FocusChanged.RaiseCatching(Log::Exception, focused);
}

void TellPause(bool paused) {
    if (std::exchange(state.ToldPaused, paused) == paused) return;
    ComponentLoop::NotifyPause(paused);
    if (paused) DataFolder::Flush();
}

}  // namespace

bool Application::IsPaused() {
    return state.Covered || state.Minimised;
}

bool Application::IsFocused() {
    return state.WindowFocused && !IsPaused();
}

void Application::SetCovered(bool covered) {
    state.Covered = covered;
}

void Application::SetMinimised(bool minimised) {
    state.Minimised = minimised;
}

void Application::SetWindowFocused(bool focused) {
    state.WindowFocused = focused;
}

bool Application::IsMinimised() {
    return state.Minimised;
}

void Application::Quit() {
    state.Quitting = true;
}

bool Application::IsQuitting() {
    return state.Quitting;
}

Application::DisplaySettings& Application::Display() {
    return state.Display;
}

// When a focused window is minimised, this tells focus lost, then paused, and the last call finds
// nothing new. On return the first call is skipped, and the pause ends before focus is told.
void Application::DeliverChanges() {
    // Focus is lost before a pause and regained after it.
    if (!IsFocused()) TellFocus(false);
    TellPause(IsPaused());
    TellFocus(IsFocused());
}

void Application::Reset() {
    // Also forgets what was told, so the next delivery announces focus afresh.
    state = {};
    FocusChanged.Clear();
    Quitting.Clear();
}

}  // namespace Velmor
