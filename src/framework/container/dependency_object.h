#pragma once

#include "framework/container/registration.h"

namespace VelmorContainer {

/// The listener slots of one instance that the container built. They never keep it alive.
struct Listeners {
    std::weak_ptr<Velmor::Object> Target;
    IContainerUpdateListener* ContainerUpdate = nullptr;
    IContainerSceneLoadedListener* ContainerSceneLoaded = nullptr;
    IContainerSceneUnloadedListener* ContainerSceneUnloaded = nullptr;
    IContainerApplicationFocusListener* ContainerApplicationFocus = nullptr;
    IContainerApplicationPauseListener* ContainerApplicationPause = nullptr;
};

/// The container's record of one service type: its registration, whose `Implementation` is the stored instance, and
/// what has become of it.
struct DependencyObject : IRegistration {
    TypeKey ServiceType;

    /// The stored instance has been injected through this record.
    bool IsResolved = false;

    /// Where the stored instance comes in the order of building.
    int BuildNumber = 0;

    /// Set only in the record that built the instance, so that one shared by several is disposed once.
    std::weak_ptr<IDisposable> Disposable;
    std::vector<Listeners> ListenersMap;

    bool IsSingleton() const { return LifeTime == ServiceLifeTime::Singleton; }
};

}  // namespace VelmorContainer
