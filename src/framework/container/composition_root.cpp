/*
 * Builds the run's container, initialises the root containers with it and forwards engine
 * notifications to it. `Awake` leads to `InitSystem`, which subscribes to scene events last;
 * sub-containers come in through `SubContainerInit` and share the same container. `OnDestroy`
 * unsubscribes before it releases everything.
 */
#include "framework/container/composition_root.h"

#include "engine/scene/scenes.h"
#include "framework/container/di_container.h"

namespace VelmorContainer {

using Velmor::Scenes;

void CompositionRoot::Awake() {
    if (!Instance) Instance = this;
    // A duplicate stops here with `_container` still null, which is why `Update`, the pause and
    // focus handlers and `OnDestroy` test it.
    if (Scenes::FindAll<CompositionRoot>().size() > 1) return GetNode().Destroy();

    Scenes::KeepAcrossLoads(GetNode());
    InitSystem();
}

void CompositionRoot::InitSystem() {
    _diService = std::make_unique<DIService>();
    _container = _diService->GenerateContainer();
    for (const auto& root : RootContainers) {
        if (!root) throw ContainerError("Root container should not be null! Check CompositionRoot in the inspector!");
        root->Init(*_diService, *_container);
    }
    // The scene handlers use `_container` unchecked, so they are subscribed only once it exists.
    Scenes::Loaded.Add(this, &CompositionRoot::OnSceneLoaded);
    Scenes::Unloaded.Add(this, &CompositionRoot::OnSceneUnloaded);
}

void CompositionRoot::SubContainerInit(SubContainer& subContainer) {
    if (!_container) throw ContainerError("The composition root has no container");
    subContainer.Init(*_diService, *_container);
}

void CompositionRoot::Update() {
    if (_container) _container->RunUpdate();
}

void CompositionRoot::OnApplicationPause(bool pause) {
    if (_container) _container->RunApplicationPause(pause);
}

void CompositionRoot::OnApplicationFocus(bool focus) {
    if (_container) _container->RunApplicationFocus(focus);
}

void CompositionRoot::OnSceneLoaded(int scene) {
    _container->RunSceneLoaded(scene);
}

void CompositionRoot::OnSceneUnloaded(int scene) {
    // Listeners are told first, ahead of the release of the scene's services.
    _container->RunSceneUnloaded(scene);
    _container->ReleaseScene();
}

void CompositionRoot::OnDestroy() {
    if (!_container) return;
    Scenes::Loaded.Remove(this, &CompositionRoot::OnSceneLoaded);
    Scenes::Unloaded.Remove(this, &CompositionRoot::OnSceneUnloaded);
    _container->ReleaseAll();
}

}  // namespace VelmorContainer
