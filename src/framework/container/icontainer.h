#pragma once

#include <memory>

#include "framework/container/declarations.h"
#include "framework/container/type_key.h"

namespace VelmorContainer {

/// What the container answers with. A scene component belongs to its node, so a pointer to one owns nothing: keep a
/// `Handle` to it.
using Instance = std::shared_ptr<Velmor::Object>;

inline Instance Unowned(Velmor::Object* object) {
    return Instance(Instance(), object);
}

/// Nothing stays nothing; an object of another type throws `std::bad_cast`.
template <class T>
std::shared_ptr<T> InstanceAs(const Instance& instance) {
    return instance ? std::shared_ptr<T>(instance, &dynamic_cast<T&>(*instance)) : nullptr;
}

/// Builds, injects and releases the services, on the main thread.
class IContainer {
public:
    virtual ~IContainer() = default;

    /// Builds what is needed, and injects the service: a singleton once, a transient or a component every time.
    virtual Instance Resolve(TypeKey serviceType) = 0;

    /// The stored instance, if there is one. Never builds.
    virtual Instance GetInstance(TypeKey serviceType) = 0;

    /// Injects an object that the container did not build. Its class must be known: see `ClassOf`.
    virtual void ResolveObject(Velmor::Object& implementation) = 0;

    /// Injects the ready instances of the scene containers, or those of the root containers.
    virtual void ResolveInstanceRegistered(bool onSceneDestroyRelease) = 0;

    /// Disposes a stored instance and forgets its type. Handles to it then read as none; references dangle.
    virtual void Release(TypeKey type) = 0;

    /// These dispose and then destroy in the reverse order of building, so a service outlives those built on it.
    virtual void ReleaseAll() = 0;
    virtual void ReleaseScene() = 0;

    virtual void RunUpdate() = 0;
    virtual void RunSceneLoaded(int scene) = 0;
    virtual void RunSceneUnloaded(int scene) = 0;
    virtual void RunApplicationFocus(bool focus) = 0;
    virtual void RunApplicationPause(bool pause) = 0;

    template <class T>
    std::shared_ptr<T> Resolve() {
        return InstanceAs<T>(Resolve(TypeOf<T>()));
    }

    template <class T>
    std::shared_ptr<T> GetOrResolve() {
        const Instance stored = GetInstance(TypeOf<T>());
        return stored ? InstanceAs<T>(stored) : Resolve<T>();
    }

    template <class T>
    void Release() {
        Release(TypeOf<T>());
    }
};

}  // namespace VelmorContainer
