#pragma once

#include <functional>
#include <typeinfo>

#include "engine/scene/node.h"

namespace Velmor {

/// A recipe for a node tree whose root carries one component, of a type that is known only at run time.
class AnyTemplate {
public:
    AnyTemplate() = default;

    explicit operator bool() const { return static_cast<bool>(_build); }

    /// A new copy outside the scene, where nothing of it wakes. Its first component is the template's own.
    std::unique_ptr<Node> Build() const;

    /// A new copy under `parent`, or at the top of the scene without one. `prepare` runs before it wakes.
    Component& Instantiate(Node* parent = nullptr, const std::function<void(Component&)>& prepare = {}) const;

protected:
    AnyTemplate(const std::type_info& type, std::function<void(Node&)> build)
        : _type(&type), _build(std::move(build)) {}

private:
    const std::type_info* _type = &typeid(void);
    std::function<void(Node&)> _build;
};

/// A recipe for a `View` and its widgets. The root is named after the view's class.
template <class View>
class Template : public AnyTemplate {
public:
    Template() = default;

    /// `build(Node& root, View& view)` adds the widgets and hands them to the view.
    template <std::invocable<Node&, View&> Builder>
    Template(Builder build)
        : AnyTemplate(typeid(View), [build](Node& root) { build(root, root.AddComponent<View>()); }) {}

    View& Instantiate(Node* parent = nullptr) const { return static_cast<View&>(AnyTemplate::Instantiate(parent)); }
    View& Instantiate(Node& parent) const { return Instantiate(&parent); }
};

}  // namespace Velmor
