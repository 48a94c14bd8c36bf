#pragma once

#include "framework/container/class_info.h"

namespace VelmorContainer {

enum class RegistrationType {
    Base,       ///< The container constructs the implementation type.
    Component,  ///< Every resolve makes a new scene component.
    Instance,   ///< A ready object.
};

enum class ServiceLifeTime {
    Singleton,  ///< One instance, kept by the container.
    Transient,  ///< A new one for every resolve, which lives as long as its users hold it.
};

/// An instance that the container keeps: a service by a share in it, a scene component while its node keeps it.
class StoredInstance {
public:
    StoredInstance() = default;
    StoredInstance(const Instance& instance);

    Instance Get() const { return _share ? _share : Unowned(_object.Get()); }
    explicit operator bool() const { return static_cast<bool>(_object); }
    bool IsSceneComponent() const { return _object && !_share; }

private:
    Velmor::Handle<Velmor::Object> _object;
    Instance _share;
};

/// What the container reads of a registration.
struct IRegistration {
    VelmorContainer::RegistrationType RegistrationType = VelmorContainer::RegistrationType::Base;
    Velmor::AnyTemplate Template;
    Velmor::Handle<Velmor::Node> Parent;
    std::string ObjectName;
    ClassInfo ImplementationType;
    StoredInstance Implementation;
    /// The service types. Every copy of a registration shares this list, so types can be added to the copy that
    /// `Register` returns, until the container is next used.
    std::shared_ptr<std::vector<TypeKey>> InterfaceTypes = std::make_shared<std::vector<TypeKey>>();
    ServiceLifeTime LifeTime = ServiceLifeTime::Singleton;
    bool OnSceneDestroyRelease = false;
};

/// One service's description, with the calls that add the types it answers for.
struct Registration : IRegistration {
    template <class... Interfaces>
    Registration As() {
        return As({TypeOf<Interfaces>()...});
    }

    Registration As(const std::vector<TypeKey>& interfaceTypes);
    Registration AsSelf();

    /// Adds the class's `Interfaces`, also those that are there already.
    Registration AsImplementedInterfaces();

    /// Throws `ContainerError` if the implementation is not an `interfaceType`.
    void AddInterfaceType(TypeKey interfaceType);
};

}  // namespace VelmorContainer
