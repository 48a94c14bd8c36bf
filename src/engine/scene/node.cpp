/*
 * Keeps the scene tree, in which a node owns its children and components. `Add` links a child
 * before it refreshes activity, so components are called only once the child has its parent;
 * `Detach` cuts the link and hands ownership back. Activity is cached in `_activeInScene`, and
 * only components of nodes where that flag flips are refreshed. `Destroy` just queues the node
 * with `Scenes`, which calls `DestroyNow` later.
 */
#include "engine/scene/node.h"

#include <stdexcept>

#include "engine/scene/canvas.h"
#include "engine/scene/scenes.h"

namespace Velmor {

Node::Node(std::string name) : _name(std::move(name)) {}

Node::~Node() {
    EndLife();
    // Freeing a component can run any destructor, which must not call back into one that is half gone.
    for (const auto& component : _components) component->EndLife();
}

Node& Node::Add(std::unique_ptr<Node> child) {
    Node& added = *_children.emplace_back(std::move(child));
    added._parent = this;
    added.InvalidateLayout();
    added.RefreshActivity();
    return added;
}

Node& Node::AddChild(std::string name, bool active) {
    auto child = std::make_unique<Node>(std::move(name));
    child->_active = active;
    return Add(std::move(child));
}

void Node::SetParent(Node& parent) {
    // `IsWithin` counts the node itself, so a move under itself or a descendant throws instead of
    // making a cycle. A node without a parent throws too, as `Detach` needs one.
    if (!_parent || parent.IsWithin(*this)) throw std::logic_error("\"" + _name + "\" cannot be moved there");
    const Vec2 position = Position();
    parent.Add(Detach());
    SetPosition(position);
}

void Node::SetSiblingIndex(std::size_t index) {
    if (!_parent) return;
    Node& parent = *_parent;
    // Taken out first, so the index counts the remaining siblings: of A, B and C, moving A to 1
    // gives B, A, C. The parent is then restored directly and not through `Add`, so a reorder
    // refreshes no component.
    auto self = Detach();
    parent._children.insert(parent._children.begin() + std::min(index, parent._children.size()), std::move(self));
    _parent = &parent;
}

Node* Node::Find(std::string_view name) {
    for (const auto& child : _children) {
        if (Node* found = child->_name == name ? child.get() : child->Find(name)) return found;
    }
    return nullptr;
}

bool Node::IsWithin(const Node& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsWithin(ancestor));
}

void Node::Destroy() {
    if (!std::exchange(_doomed, true)) Scenes::DestroyLater(*this);
}

void Node::SetActive(bool active) {
    if (active == _active) return;
    _active = active;
    InvalidateLayout();
    RefreshActivity();
}

Component& Node::Attach(std::unique_ptr<Component> component) {
    Component& added = *_components.emplace_back(std::move(component));
    added._node = this;
    if (auto* element = dynamic_cast<Element*>(&added)) _elements.push_back(element);
    if (auto* canvas = dynamic_cast<Canvas*>(&added)) _canvas = canvas;
    added.Refresh();
    return added;
}

std::vector<Component*> Node::AllComponents() const {
    std::vector<Component*> found;
    CollectComponents(found);
    return found;
}

void Node::CollectComponents(std::vector<Component*>& found) const {
    for (const auto& component : _components) found.push_back(component.get());
    for (const auto& child : _children) child->CollectComponents(found);
}

std::unique_ptr<Node> Node::Detach() {
    // Must come before the parent link is cut, or the dirty flags would not reach the old
    // ancestors.
    InvalidateLayout();
    _sizedByParent = false;
    auto& siblings = std::exchange(_parent, nullptr)->_children;
    const auto place = std::ranges::find(siblings, this, &std::unique_ptr<Node>::get);
    auto self = std::move(*place);
    siblings.erase(place);
    return self;
}

void Node::RefreshActivity() {
    // All the flags first and then the calls, which may change the tree again.
    std::vector<Handle<Component>> changed;
    MarkActivity(changed);
    for (const auto& component : changed) {
        if (component) component->Refresh();
    }
}

void Node::MarkActivity(std::vector<Handle<Component>>& changed) {
    const bool active = _active && (_parent ? _parent->_activeInScene : _isWorldRoot);
    // Descendants derive their flag from this one, so if it stays the same the whole branch can be
    // skipped.
    if (active == _activeInScene) return;
    _activeInScene = active;
    for (const auto& component : _components) changed.emplace_back(component.get());
    for (const auto& child : _children) child->MarkActivity(changed);
}

void Node::DestroyNow() {
    SetActive(false);
    for (Component* component : AllComponents()) component->Retire();
    // The returned pointer is dropped, which frees this node: nothing may touch it afterwards.
    if (_parent) Detach();
}

}  // namespace Velmor
