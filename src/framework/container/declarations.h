#pragma once

#include "base/object.h"

// How a class makes itself known to the container. It derives from `Object`, and declares what it needs of:
//
//     using Inject = Dependencies<AppConfig, IAdService>;   // its constructor's parameters; none without this
//     using Interfaces = Implements<IAdAnalyticsTracker>;   // what `AsImplementedInterfaces` adds
//     void Construct(LobbyView& view);                      // public; called when the object itself is resolved
//
// Parameters are resolved left to right. A plain `T` among the dependencies arrives as `T&`. Ask for `Handle<T>` where
// the service may be released first, and for `std::shared_ptr<T>` where it is transient.

namespace VelmorContainer {

template <class... Parameters>
struct Dependencies {};

template <class... Interfaces>
struct Implements {};

/// Public members to inject ahead of `Construct`, the fields before the methods:
/// `using Injected = ResolveAttribute<&Shop::Config, &Shop::SetAds>;`
template <auto... Members>
struct ResolveAttribute {};

/// Marks a scene component that its container registers as a ready instance.
class IRegistrable {
public:
    virtual ~IRegistrable() = default;
};

/// Called when the container releases a service that it built, before any of those released with it is destroyed.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

/// Like the four below, this counts only for objects that the container built.
class IContainerUpdateListener {
public:
    virtual ~IContainerUpdateListener() = default;
    virtual void Update() = 0;
};

// Of the following four, an object is called through the first that it implements and no other.

class IContainerSceneLoadedListener {
public:
    virtual ~IContainerSceneLoadedListener() = default;
    virtual void OnSceneLoaded(int scene) = 0;
};

class IContainerSceneUnloadedListener {
public:
    virtual ~IContainerSceneUnloadedListener() = default;
    virtual void OnSceneUnloaded(int scene) = 0;
};

class IContainerApplicationFocusListener {
public:
    virtual ~IContainerApplicationFocusListener() = default;
    virtual void OnApplicationFocus(bool focus) = 0;
};

class IContainerApplicationPauseListener {
public:
    virtual ~IContainerApplicationPauseListener() = default;
    virtual void OnApplicationPause(bool pause) = 0;
};

}  // namespace VelmorContainer
