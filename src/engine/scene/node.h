#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/component.h"

namespace Velmor {

class Canvas;
class Widget;

/// What a node asks of layout.
struct LayoutHints {
    /// Whether that side follows the content instead of `SizeDelta`. A side between stretched anchors never does.
    bool FitWidth = false;
    bool FitHeight = false;
    /// Limits for the sides that follow the content.
    Vec2 MinSize;
    float MaxWidth = std::numeric_limits<float>::infinity();
    /// Its share of the room that the other children of a row or column leave.
    float Grow = 0;
    /// It keeps its own anchors and position in a row or column, and takes no room there.
    bool Ignore = false;
};

/// How a node and its descendants answer the pointer, apart from their `PointerHandler`s.
enum class PointerRole {
    Normal,      ///< Only handlers are hit.
    Blocks,      ///< The node's rectangle is hit too, which hides what lies behind it.
    SeeThrough,  ///< Nothing in it is ever hit.
};

/// An anchored rectangle in the scene tree, with the components that give it looks and behaviour.
///
/// A parent owns its children; everyone else keeps a `Handle`. A tree that is built outside the scene sleeps until it
/// is added to it. The node's own space has its origin at the pivot.
class Node final : public Object {
public:
    explicit Node(std::string name = {});
    ~Node() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // --- The tree

    Node* Parent() const { return _parent; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return _children; }

    Node& Add(std::unique_ptr<Node> child);
    Node& Add(const Widget& widget);
    Node& AddChild(std::string name = {}, bool active = true);

    /// Becomes the last child of `parent`, keeping its position in the world.
    void SetParent(Node& parent);

    /// Later siblings are drawn over earlier ones. An index past the end means last.
    void SetSiblingIndex(std::size_t index);

    /// The first descendant of that name, depth first.
    Node* Find(std::string_view name);
    bool IsWithin(const Node& ancestor) const;

    /// Takes effect at the end of the frame; until then the node and its handles work as before.
    void Destroy();

    /// An inactive node and its descendants do not run, are not drawn and take no room.
    bool Active() const { return _active; }
    void SetActive(bool active);
    bool ActiveInScene() const { return _activeInScene; }

    // --- Components

    template <std::derived_from<Component> T, class... Args>
    T& AddComponent(Args&&... args) {
        return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    const std::vector<Element*>& Elements() const { return _elements; }

    /// The first component that is a `T`, which may be an interface.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (T* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }

    template <std::derived_from<Component> T>
    T& GetOrAddComponent() {
        T* found = GetComponent<T>();
        return found ? *found : AddComponent<T>();
    }

    /// On this node or the nearest ancestor.
    template <class T>
    T* FindAbove() const {
        T* found = GetComponent<T>();
        return found || !_parent ? found : _parent->FindAbove<T>();
    }

    /// On this node or the first descendant, active or not.
    template <class T>
    T* FindBelow() const {
        T* found = GetComponent<T>();
        for (auto child = _children.begin(); !found && child != _children.end(); ++child) {
            found = (*child)->template FindBelow<T>();
        }
        return found;
    }

    template <class T>
    std::vector<T*> FindAllBelow() const {
        std::vector<T*> found;
        for (Component* component : AllComponents()) {
            if (T* match = dynamic_cast<T*>(component)) found.push_back(match);
        }
        return found;
    }

    // --- The rectangle

    /// Shares of the parent's rectangle. Apart, they stretch the node with its parent. Both start at the centre.
    void SetAnchors(Vec2 min, Vec2 max);

    Vec2 Pivot() const { return _pivot; }
    void SetPivot(Vec2 pivot);

    /// The pivot's distance from the anchors.
    Vec2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vec2 position) { _anchoredPosition = position; }

    /// How much larger the node is than the span of its anchors: its size, unless they are apart.
    Vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vec2 size);

    /// Sets `SizeDelta` and stops following the content.
    void SetSize(Vec2 size);

    /// The lower left and upper right corners' distances from their anchors.
    void SetCornerOffsets(Vec2 min, Vec2 max);

    /// Fills the parent.
    void Stretch(const Margins& margins = {});

    /// What follows the content or a row or column is as of the last layout: see `UpdateLayout`.
    Vec2 Size() const;
    Rect LocalRect() const;

    // --- The place in the world

    /// The pivot in the parent's space.
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 position);

    /// A displacement for animations, on top of the position. Layout leaves it alone.
    Vec2 Offset() const { return _offset; }
    void SetOffset(Vec2 offset) { _offset = offset; }

    Vec2 Scale() const { return _scale; }
    void SetScale(Vec2 scale) { _scale = scale; }
    void SetScale(float scale) { _scale = {scale, scale}; }

    /// In degrees, anticlockwise.
    float Rotation() const { return _rotation; }
    void SetRotation(float degrees) { _rotation = degrees; }

    /// In degrees about the vertical axis, like a spinning coin.
    float Spin() const { return _spin; }
    void SetSpin(float degrees) { _spin = degrees; }

    /// The world is the screen, except under a `Canvas` that has a camera.
    Transform ToWorld() const;
    Vec2 Position() const { return ToWorld().Origin; }
    void SetPosition(Vec2 position);
    Rect WorldRect() const { return ToWorld().Bounds(LocalRect()); }

    /// Where the player sees the node, through its canvas's camera if there is one.
    Transform ToScreen() const;
    Vec2 ScreenPosition() const { return ToScreen().Origin; }
    void SetScreenPosition(Vec2 position);
    Rect ScreenRect() const { return ToScreen().Bounds(LocalRect()); }

    // --- Drawing and the pointer; each of these holds for the descendants too

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }

    /// Nothing outside the node's rectangle is drawn or hit.
    void SetClips(bool clips) { _clips = clips; }

    /// A promise that nothing shows outside the node's rectangle, so that all of it is skipped while off screen.
    void SetCulled(bool culled) { _culled = culled; }

    PointerRole GetPointerRole() const { return _pointerRole; }
    void SetPointerRole(PointerRole role) { _pointerRole = role; }

    /// While off, handlers still hide what is behind them but hear no new press.
    bool Interactable() const { return _interactable && (!_parent || _parent->Interactable()); }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    // --- Layout

    const LayoutHints& Hints() const { return _hints; }
    LayoutHints& EditHints();

    /// For an element whose content size has changed.
    void InvalidateLayout();

    /// Lays the whole tree out now instead of at the end of the frame.
    void UpdateLayout();

    /// For rows and columns: the size the node would like, its height at a width, and the size it gets.
    Vec2 PreferredSize(float maxWidth);
    float HeightAt(float width);
    void SetLaidOutSize(Vec2 size);

private:
    friend class Scenes;
    friend class SceneWalk;

    Component& Attach(std::unique_ptr<Component> component);
    std::vector<Component*> AllComponents() const;
    void CollectComponents(std::vector<Component*>& found) const;
    std::unique_ptr<Node> Detach();
    void RefreshActivity();
    void MarkActivity(std::vector<Handle<Component>>& changed);
    void DestroyNow();

    Rect ParentRect() const;
    Vec2 SizeIn(Vec2 parentSize) const;
    Vec2 AnchorIn(const Rect& parentRect) const;
    Transform ToParent(const Rect& parentRect) const;
    Vec2 ContentSize(float maxWidth);
    void LayOut(Vec2 parentSize);

    std::string _name;
    Node* _parent = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<Element*> _elements;
    Canvas* _canvas = nullptr;

    Vec2 _anchorMin = Anchor::Center;
    Vec2 _anchorMax = Anchor::Center;
    Vec2 _pivot = Anchor::Center;
    Vec2 _anchoredPosition;
    Vec2 _sizeDelta;
    Vec2 _offset;
    Vec2 _scale{1, 1};
    float _rotation = 0;
    float _spin = 0;
    float _alpha = 1;

    LayoutHints _hints;
    Vec2 _laidOutSize;
    Vec2 _arrangedSize;
    bool _sizedByParent = false;
    bool _layoutDirty = true;

    PointerRole _pointerRole = PointerRole::Normal;
    bool _interactable = true;
    bool _clips = false;
    bool _culled = false;
    bool _active = true;
    bool _activeInScene = false;
    bool _isWorldRoot = false;
    bool _doomed = false;
};

}  // namespace Velmor
