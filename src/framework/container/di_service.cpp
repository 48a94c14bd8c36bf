/*
 * Queues registrations and ignored types in lists shared with the generated container, so
 * additions made after `GenerateContainer` still reach it.
 */
#include "framework/container/di_service.h"

#include "framework/container/di_container.h"

namespace VelmorContainer {

DIService::DIService() {
    // Many services implement these for the container's own use; they must not become keys.
    _pending->IgnoreTypeList = {
        TypeOf<IContainerUpdateListener>(),           TypeOf<IContainerSceneLoadedListener>(),
        TypeOf<IContainerSceneUnloadedListener>(),    TypeOf<IContainerApplicationFocusListener>(),
        TypeOf<IContainerApplicationPauseListener>(), TypeOf<IDisposable>(),
    };
}

Registration DIService::Register(Registration registration) {
    // The queued and returned copies share only the list of service types; changing another field
    // of the returned one has no effect here.
    _pending->Registrations.push_back(registration);
    return registration;
}

void DIService::IgnoreType(TypeKey type) {
    _pending->IgnoreTypeList.push_back(type);
}

std::unique_ptr<DIContainer> DIService::GenerateContainer() {
    return std::make_unique<DIContainer>(_pending);
}

}  // namespace VelmorContainer
