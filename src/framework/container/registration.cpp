/*
 * Wraps instances for storage and gathers the types that a registration answers for.
 */
#include "framework/container/registration.h"

#include <algorithm>

#include "base/format.h"

namespace VelmorContainer {

// A pointer from `Unowned` has an object but a use count of 0, so the share stays empty and the
// instance counts as a scene component.
StoredInstance::StoredInstance(const Instance& instance)
    : _object(instance.get()), _share(instance.use_count() > 0 ? instance : nullptr) {}

Registration Registration::As(const std::vector<TypeKey>& interfaceTypes) {
    for (const TypeKey& type : interfaceTypes) AddInterfaceType(type);
    return *this;
}

Registration Registration::AsSelf() {
    return As({ImplementationType.Type});
}

Registration Registration::AsImplementedInterfaces() {
    std::ranges::copy(ImplementationType.Interfaces, std::back_inserter(*InterfaceTypes));
    return *this;
}

void Registration::AddInterfaceType(TypeKey interfaceType) {
    if (!interfaceType.IsAssignableFrom(ImplementationType.Type)) {
        throw ContainerError(
            Velmor::Format("{0} is not assignable from {1}", ImplementationType.Type.Name(), interfaceType.Name()));
    }
    // Repeats are dropped: `AsSelf` on a service registered as itself leaves one entry, where two
    // would make `Take` fail.
    if (std::ranges::count(*InterfaceTypes, interfaceType) == 0) InterfaceTypes->push_back(interfaceType);
}

}  // namespace VelmorContainer
