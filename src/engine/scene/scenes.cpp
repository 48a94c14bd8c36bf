/*
 * Holds the world in one file-wide `state`: a root node with the kept nodes and the current scene
 * side by side. A load takes at least two calls of `AdvanceLoad`, one to build the tree outside
 * the world and a later one to swap it in through `Activate`. Nodes doomed by `Node::Destroy` wait
 * in a list until `DestroyDoomed` empties it.
 */
#include "engine/scene/scenes.h"

#include <stdexcept>

#include "base/log.h"

namespace Velmor {
namespace {

struct State {
    std::vector<SceneBuilder> Builders;
    std::unique_ptr<Node> World;
    Handle<Node> Kept;
    Handle<Node> Current;
    int CurrentIndex = -1;
    std::shared_ptr<SceneLoad> Loading;
    std::vector<Handle<Node>> Doomed;
};

State state;

std::unique_ptr<Node> ScreenNode(std::string name) {
    auto node = std::make_unique<Node>(std::move(name));
    node->Stretch();
    return node;
}

std::unique_ptr<Node> Build(int index) {
    auto root = ScreenNode("Scene");
    state.Builders.at(index)(*root);
    return root;
}

void Report(const Signal<int>& signal, int index) {
    signal.RaiseCatching(Log::Exception, index);
}

}  // namespace

std::shared_ptr<SceneLoad> Scenes::Load(int index) {
    if (index < 0 || index >= std::ssize(state.Builders))
        throw std::out_of_range(Format("There is no scene {0}", index));
    // Replaces a load still waiting here, which then never advances.
    state.Loading = std::make_shared<SceneLoad>();
    state.Loading->_index = index;
    return state.Loading;
}

int Scenes::CurrentIndex() {
    return state.CurrentIndex;
}

Node& Scenes::Root() {
    // Between two scenes, what is made has nowhere to go but among the kept nodes.
    return state.Current ? *state.Current : *state.Kept;
}

Node& Scenes::World() {
    if (!state.World) throw std::logic_error("There is no world without an engine");
    return *state.World;
}

void Scenes::KeepAcrossLoads(Node& node) {
    // Kept nodes sit beside the scene and not in it, so destroying the current scene spares them.
    if (node.Parent() != state.Kept.Get()) node.SetParent(*state.Kept);
}

void Scenes::Open(std::vector<SceneBuilder> scenes) {
    state.Builders = std::move(scenes);
    if (state.Builders.empty()) state.Builders.emplace_back([](Node&) {});
    state.World = ScreenNode("World");
    // A node without a parent is active only with this flag. It is set before anything is added,
    // so that `Add` wakes what comes in.
    state.World->_isWorldRoot = true;
    state.World->RefreshActivity();
    state.Kept = state.World->Add(ScreenNode("Kept"));
    Activate(0, Build(0));
}

void Scenes::Close() {
    if (state.Current) state.Current->DestroyNow();
    if (state.World) state.World->DestroyNow();
    state = {};
    Unloaded.Clear();
    Loaded.Clear();
}

void Scenes::AdvanceLoad() {
    const auto load = state.Loading;
    if (!load) return;
    if (!load->_root) {
        // Cleared while the builder runs, so a builder that throws is not tried again at the next
        // call.
        state.Loading.reset();
        load->_root = Build(load->_index);
        state.Loading = load;
    } else if (load->AllowActivation) {
        // Cleared first, so that a `Load` called by a waking component or a `Loaded` handler is
        // not lost.
        state.Loading.reset();
        Activate(load->_index, std::move(load->_root));
        load->_done = true;
    }
}

void Scenes::Activate(int index, std::unique_ptr<Node> root) {
    if (state.Current) {
        state.Current->DestroyNow();
        Report(Unloaded, state.CurrentIndex);
    }
    // Set before `Add` wakes the components, so `Root` already gives them the new scene.
    state.Current = root.get();
    state.CurrentIndex = index;
    // Laid out while still asleep, so components find sizes in place when they wake.
    root->UpdateLayout();
    // First among the siblings, so that kept nodes of the same layer are drawn over the scene.
    state.World->Add(std::move(root)).SetSiblingIndex(0);
    Report(Loaded, index);
}

void Scenes::DestroyLater(Node& node) {
    state.Doomed.emplace_back(node);
}

void Scenes::DestroyDoomed() {
    while (!state.Doomed.empty()) {
        // The list is swapped out because destroying a node may doom more, which the outer loop
        // picks up. Handles of nodes already freed along with an ancestor are empty and skipped.
        for (const auto& node : std::exchange(state.Doomed, {})) {
            if (node) node->DestroyNow();
        }
    }
}

}  // namespace Velmor
