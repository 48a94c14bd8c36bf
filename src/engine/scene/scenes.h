#pragma once

#include <functional>

#include "base/signal.h"
#include "engine/scene/node.h"

namespace Velmor {

/// Fills a scene's root node, which covers the screen and is not yet in the world.
using SceneBuilder = std::function<void(Node& root)>;

/// A scene on its way in.
class SceneLoad {
public:
    /// While this is false the scene is built but not shown, and progress stays at 0.9.
    bool AllowActivation = true;

    float Progress() const { return _done ? 1 : _root ? 0.9f : 0; }
    bool IsDone() const { return _done; }

private:
    friend class Scenes;

    int _index = 0;
    std::unique_ptr<Node> _root;
    bool _done = false;
};

/// The world: the current scene's tree, and beside it the nodes that outlast scenes. It exists while an `Engine` does.
class Scenes {
public:
    /// With the scene's index. The old scene is destroyed and reported before the new one's components wake, and
    /// `Loaded` comes between their `Awake` and `Start`.
    static inline Signal<int> Unloaded;
    static inline Signal<int> Loaded;

    /// Builds the scene in the next frame, and puts it in place of the current one in a later frame.
    static std::shared_ptr<SceneLoad> Load(int index);

    static int CurrentIndex();

    /// The parent of the current scene's nodes.
    static Node& Root();
    static Node& World();

    static void KeepAcrossLoads(Node& node);

    /// Every component in the world that is a `T`, active or not, in the order of the tree.
    template <class T>
    static std::vector<T*> FindAll() {
        return World().FindAllBelow<T>();
    }

    template <class T>
    static T* Find() {
        return World().FindBelow<T>();
    }

private:
    friend class Engine;
    friend class Node;

    /// Makes the world, with the first of `scenes` in it.
    static void Open(std::vector<SceneBuilder> scenes);
    static void Close();

    static void AdvanceLoad();
    static void Activate(int index, std::unique_ptr<Node> root);
    static void DestroyLater(Node& node);
    static void DestroyDoomed();
};

}  // namespace Velmor
