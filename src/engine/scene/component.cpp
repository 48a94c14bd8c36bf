/*
 * Runs the life of components. `Refresh` compares a component's state with what its node and
 * switch call for, makes the calls that are due and enters it in the lists that `StartNew` and
 * `Update` work through. Flags in the component keep `Awake` and `Start` to one call each.
 */
#include "engine/scene/component.h"

#include "base/log.h"
#include "engine/scene/scenes.h"

namespace Velmor {
namespace {

std::vector<Handle<Component>> starting;
std::vector<Handle<Component>> updating;

template <class Call>
void ForEachRunning(Call call) {
    const auto found = Scenes::FindAll<Component>();
    // Copied into handles, since a call may create, stop or destroy other components.
    for (const auto& component : std::vector<Handle<Component>>(found.begin(), found.end())) {
        if (component && component->IsRunning()) LogExceptions([&] { call(*component); });
    }
}

}  // namespace

void Component::SetEnabled(bool enabled) {
    _enabled = enabled;
    // Before it has a node, only the wish is kept.
    if (_node) Refresh();
}

void Component::Refresh() {
    if (!_awake && _node->ActiveInScene()) {
        _awake = true;
        LogExceptions([this] { Awake(); });
    }

    // Read after `Awake`, which may itself disable the component or its node.
    const bool run = _enabled && _node->ActiveInScene();
    if (run == _running) return;
    // Set before the calls, so that a `Refresh` from within them compares with the new state.
    _running = run;
    if (run && !_started) starting.emplace_back(this);
    // `_listed` prevents a second entry, and so two updates a frame, when it is disabled and
    // enabled again between updates.
    if (run && _updates && !std::exchange(_listed, true)) updating.emplace_back(this);
    LogExceptions([&] { run ? OnEnable() : OnDisable(); });
}

void Component::Retire() {
    if (std::exchange(_awake, false)) LogExceptions([this] { OnDestroy(); });
}

void Element::OnEnable() {
    GetNode().InvalidateLayout();
}

void Element::OnDisable() {
    GetNode().InvalidateLayout();
}

void ComponentLoop::StartNew() {
    // A `Start` can bring in new components, which go on the emptied list and get their turn in
    // the next round.
    while (!starting.empty()) {
        for (const auto& component : std::exchange(starting, {})) {
            // One that was stopped before its turn stays unstarted, and is listed again when it
            // next runs.
            if (!component || !component->_running || std::exchange(component->_started, true)) continue;
            LogExceptions([&] { component->Start(); });
        }
    }
}

void ComponentLoop::Update() {
    // By index, as an update can add to the list. Those wait for their `Start`, and so for the next frame.
    for (std::size_t i = 0, count = updating.size(); i < count; ++i) {
        Component* component = updating[i].Get();
        if (component && component->_running && component->_started) LogExceptions([&] { component->Update(); });
    }
    // Removal waits until the loop is over, so that the indices hold. A component without its own
    // `Update` leaves after one call, as the base version clears `_updates`.
    std::erase_if(updating, [](const Handle<Component>& component) {
        return !component || !(component->_listed = component->_running && component->_updates);
    });
}

void ComponentLoop::NotifyPause(bool paused) {
    ForEachRunning([paused](Component& component) { component.OnApplicationPause(paused); });
}

void ComponentLoop::NotifyFocus(bool focused) {
    ForEachRunning([focused](Component& component) { component.OnApplicationFocus(focused); });
}

void ComponentLoop::NotifyQuit() {
    ForEachRunning([](Component& component) { component.OnApplicationQuit(); });
}

}  // namespace Velmor
