#pragma once

#include "framework/container/register_extensions.h"

namespace VelmorContainer {

/// A scene component that registers services. It initialises in this order: the listed nodes' registrable components,
/// `Register`, the injection of ready instances, `Resolve`, the injection of the listed nodes' components.
///
///     void Register() override { DIService().Register<IAdService, AdService>(); }
///     void Resolve() override { DIContainer().Resolve<IAdService>(); }
class Container : public Velmor::Component {
public:
    /// Lists the views' nodes, whose `IRegistrable` components become ready instances.
    template <std::derived_from<IRegistrable>... Views>
    void AutoRegister(Views&... views) {
        (List(_autoRegisterObjects, views), ...);
    }

    /// Lists the components' nodes for injection. Name every component that has a `Construct`, as its own class and
    /// even if its node is listed already: this is how the container comes to know that class.
    template <class... Components>
    void AutoResolve(Components&... components) {
        (List(_autoResolveObjects, components), ...);
    }

protected:
    virtual void Register() {}
    virtual void Resolve() {}

    /// These two are there from the start of initialisation.
    virtual RegisterExtensions DIService() const = 0;
    IContainer& DIContainer() const { return *_container; }

    void Initialize(IContainer& container);

private:
    using NodeList = std::vector<Velmor::Handle<Velmor::Node>>;

    template <class T>
    static void List(NodeList& nodes, T& component) {
        List(nodes, component, ClassOf<T>());
    }
    static void List(NodeList& nodes, Velmor::Component& component, const ClassInfo& namedAs);

    void AutoRegisterAll();
    void AutoResolveAll();
    void RegisterSceneObject(const Velmor::Node& object);
    void ResolveSceneObject(const Velmor::Node& object);
    void DoRegister(Velmor::Component& registrable);

    NodeList _autoRegisterObjects;
    NodeList _autoResolveObjects;
    IContainer* _container = nullptr;
};

/// Registers services for the whole run. The composition root that lists it initialises it.
class RootContainer : public Container {
public:
    void Init(IDIService& diService, IContainer& container);

protected:
    RegisterExtensions DIService() const final { return RegisterExtensions(*_diService); }

    template <class T>
    void IgnoreType() {
        _diService->IgnoreType(TypeOf<T>());
    }

private:
    IDIService* _diService = nullptr;
};

/// Registers services that are released when any scene unloads. It initialises when it wakes.
class SubContainer : public Container {
public:
    void Init(IBaseDIService& diService, IContainer& container);

protected:
    void Awake() override;
    RegisterExtensions DIService() const final { return RegisterExtensions(*_diService); }

private:
    IBaseDIService* _diService = nullptr;
};

}  // namespace VelmorContainer
