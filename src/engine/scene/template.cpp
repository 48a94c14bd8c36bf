/*
 * Builds a recipe's tree outside the scene, lets the caller prepare its first component, and only
 * then adds the tree to its parent.
 */
#include "engine/scene/template.h"

#include "base/type_name.h"
#include "engine/scene/scenes.h"

namespace Velmor {

std::unique_ptr<Node> AnyTemplate::Build() const {
    auto root = std::make_unique<Node>(ShortTypeName(*_type));
    _build(*root);
    return root;
}

Component& AnyTemplate::Instantiate(Node* parent, const std::function<void(Component&)>& prepare) const {
    auto root = Build();
    // The recipe must have given the root a component, as `front` needs one.
    Component& component = *root->Components().front();
    if (prepare) prepare(component);
    (parent ? *parent : Scenes::Root()).Add(std::move(root));
    return component;
}

}  // namespace Velmor
