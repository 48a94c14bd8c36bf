#pragma once

#include "framework/container/di_service.h"
#include "framework/container/lazy_service.h"

namespace VelmorContainer {

/// The ways to register. Made over an `IDIService` they register for the whole run; over an `IBaseDIService`, until
/// a scene unloads.
class RegisterExtensions {
public:
    explicit RegisterExtensions(IDIService& diService) : _diService(diService), _onSceneDestroyRelease(false) {}
    explicit RegisterExtensions(IBaseDIService& diService) : _diService(diService), _onSceneDestroyRelease(true) {}

    bool OnSceneDestroyRelease() const { return _onSceneDestroyRelease; }

    /// Answers for `Service` only.
    template <class Service, class Implementation = Service>
    Registration Register(ServiceLifeTime lifeTime = ServiceLifeTime::Singleton) {
        return Add({.ImplementationType = ClassOf<Implementation>(), .LifeTime = lifeTime}, TypeOf<Service>());
    }

    Registration Register(const ClassInfo& type, ServiceLifeTime lifeTime = ServiceLifeTime::Singleton);

    template <class Service, std::derived_from<Service> Implementation>
    Registration RegisterInstance(std::shared_ptr<Implementation> implementation) {
        const ClassInfo& actual = ClassOf<Implementation>();
        const TypeKey declared = TypeOf<Service>();
        return AddInstance(actual.Type == declared ? actual : ClassInfo{.Type = declared}, implementation, declared);
    }

    /// Answers for the object's run-time type.
    Registration RegisterInstanceAsSelf(const Instance& implementation);

    /// Every resolve of the template's view type makes a new copy, under `parent` or at the top of the scene.
    Registration RegisterComponentInNewTemplate(const ComponentTemplate& recipe, Velmor::Node* parent = nullptr);

    template <std::derived_from<Velmor::Component> Service>
    requires std::default_initializable<Service> Registration
    RegisterComponentOnNewObject(Velmor::Node* parent = nullptr, std::string newObjectName = {}) {
        return AddComponent(ClassOf<Service>(), {}, parent, std::move(newObjectName));
    }

    /// Registers the service, and for the whole run an `ILazyService` of it, whose registration is returned.
    template <class Service, class Implementation = Service>
    Registration RegisterLazy(IContainer& container, ServiceLifeTime lifeTime = ServiceLifeTime::Singleton) {
        Register<Service, Implementation>(lifeTime);
        RegisterExtensions lasting = *this;
        lasting._onSceneDestroyRelease = false;
        return lasting.AddInstance(ClassOf<LazyService<Service>>(), std::make_shared<LazyService<Service>>(container),
                                   TypeOf<ILazyService<Service>>());
    }

private:
    Registration Add(IRegistration fields, TypeKey serviceType);
    Registration AddInstance(const ClassInfo& type, const Instance& implementation, TypeKey serviceType);
    Registration AddComponent(const ClassInfo& type, Velmor::AnyTemplate recipe, Velmor::Node* parent,
                              std::string objectName);

    IBaseDIService& _diService;
    bool _onSceneDestroyRelease;
};

}  // namespace VelmorContainer
