#pragma once

#include "framework/container/container.h"

namespace VelmorContainer {

/// Owns the run's one container. It sits in the first scene and outlasts it, initialises the root containers when it
/// wakes, and passes the engine's notifications on. A second one removes itself.
class CompositionRoot : public Velmor::Component {
public:
    static inline Velmor::Handle<CompositionRoot> Instance;

    /// In the order of initialisation.
    std::vector<Velmor::Handle<RootContainer>> RootContainers;

    void SubContainerInit(SubContainer& subContainer);

    /// For tests and tools; services are given what they need.
    IContainer& GetContainer() const { return *_container; }

private:
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationFocus(bool focus) override;
    void OnDestroy() override;

    void InitSystem();
    void OnSceneLoaded(int scene);
    void OnSceneUnloaded(int scene);

    std::unique_ptr<IDIService> _diService;
    std::unique_ptr<IContainer> _container;
};

}  // namespace VelmorContainer
