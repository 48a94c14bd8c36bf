/*
 * Registers and injects scene components in the order set by `Initialize`. A root container is
 * handed its services from outside, while a sub-container asks the composition root for them when
 * it wakes; both then take the same steps. Each node list is read in its own step, so an entry
 * added after that step is not seen by it.
 */
#include "framework/container/container.h"

#include <algorithm>

#include "base/format.h"
#include "framework/container/composition_root.h"
#include "framework/container/object_list_buffer.h"

namespace VelmorContainer {
namespace {

using Velmor::Component;
using Velmor::Handle;

/// A copy, because an injected component may add others to its node.
const std::vector<Handle<Component>>& ComponentsOf(const Velmor::Node& object) {
    auto& components = ObjectListBuffer<Handle<Component>>::Get();
    for (const auto& component : object.Components()) components.emplace_back(*component);
    return components;
}

}  // namespace

// The exact run-time class is required, since `ClassInfo::Find` does not look at bases: a derived
// view passed through a base reference throws. Two components of one node list that node once, yet
// both classes become known.
void Container::List(NodeList& nodes, Component& component, const ClassInfo& namedAs) {
    if (const TypeKey actual(typeid(component)); actual != namedAs.Type) {
        throw ContainerError(Velmor::Format("{0} is listed as {1}", actual.Name(), namedAs.Type.Name()));
    }
    if (std::ranges::count(nodes, Handle(component.GetNode())) == 0) nodes.emplace_back(component.GetNode());
}

void Container::Initialize(IContainer& container) {
    _container = &container;
    AutoRegisterAll();
    Register();
    container.ResolveInstanceRegistered(DIService().OnSceneDestroyRelease());
    Resolve();
    AutoResolveAll();
}

void Container::AutoRegisterAll() {
    for (const auto& object : _autoRegisterObjects) {
        if (object) RegisterSceneObject(*object);
    }
}

void Container::AutoResolveAll() {
    for (const auto& object : _autoResolveObjects) {
        if (object) ResolveSceneObject(*object);
    }
}

void Container::RegisterSceneObject(const Velmor::Node& object) {
    for (const auto& component : ComponentsOf(object)) {
        if (dynamic_cast<IRegistrable*>(component.Get())) DoRegister(*component);
    }
}

void Container::ResolveSceneObject(const Velmor::Node& object) {
    for (const auto& component : ComponentsOf(object)) {
        // Tested at its turn, because injecting an earlier component may have destroyed this one.
        if (component) _container->ResolveObject(*component);
    }
}

void Container::DoRegister(Component& registrable) {
    DIService().RegisterInstanceAsSelf(Unowned(&registrable));
}

void RootContainer::Init(IDIService& diService, IContainer& container) {
    // Must precede `Initialize`, whose steps dereference it through `DIService`.
    _diService = &diService;
    Initialize(container);
}

void SubContainer::Init(IBaseDIService& diService, IContainer& container) {
    _diService = &diService;
    Initialize(container);
}

// Needs a composition root that has already woken: its `Awake` sets `Instance`, and
// `SubContainerInit` throws while the root has no container.
void SubContainer::Awake() {
    CompositionRoot::Instance->SubContainerInit(*this);
}

}  // namespace VelmorContainer
