/*
 * Fills in the fields for each kind of registration and sends them through `Add`, which marks
 * whether they end with the scene and queues them.
 */
#include "framework/container/register_extensions.h"

namespace VelmorContainer {

Registration RegisterExtensions::Register(const ClassInfo& type, ServiceLifeTime lifeTime) {
    return Add({.ImplementationType = type, .LifeTime = lifeTime}, type.Type);
}

Registration RegisterExtensions::RegisterInstanceAsSelf(const Instance& implementation) {
    // The object must not be null. Its `typeid` gives the run-time class, whatever type it was
    // passed as.
    const Velmor::Object& object = *implementation;
    const ClassInfo* known = ClassInfo::Find(object);
    // A bare key knows no bases, so for an unknown class `As` accepts only that class itself.
    const ClassInfo type = known ? *known : ClassInfo{.Type = TypeKey(typeid(object))};
    return AddInstance(type, implementation, type.Type);
}

Registration RegisterExtensions::RegisterComponentInNewTemplate(const ComponentTemplate& recipe, Velmor::Node* parent) {
    if (!recipe) throw ContainerError("An empty template cannot be registered");
    return AddComponent(*recipe.Class, recipe.Recipe, parent, {});
}

Registration RegisterExtensions::Add(IRegistration fields, TypeKey serviceType) {
    Registration registration{std::move(fields)};
    registration.OnSceneDestroyRelease = _onSceneDestroyRelease;
    // Checked before queuing, so a service type that does not fit throws and leaves the collector
    // unchanged.
    registration.AddInterfaceType(serviceType);
    return _diService.Register(std::move(registration));
}

Registration RegisterExtensions::AddInstance(const ClassInfo& type, const Instance& implementation,
                                             TypeKey serviceType) {
    // The lifetime stays at its default, singleton, so `Resolve` injects the object only the first
    // time.
    return Add(
        {.RegistrationType = RegistrationType::Instance, .ImplementationType = type, .Implementation = implementation},
        serviceType);
}

Registration RegisterExtensions::AddComponent(const ClassInfo& type, Velmor::AnyTemplate recipe, Velmor::Node* parent,
                                              std::string objectName) {
    // An empty `recipe` makes `BuildComponent` add a new node; otherwise it copies the template.
    return Add({.RegistrationType = RegistrationType::Component,
                .Template = std::move(recipe),
                .Parent = parent,
                .ObjectName = std::move(objectName),
                .ImplementationType = type,
                .LifeTime = ServiceLifeTime::Transient},
               type.Type);
}

}  // namespace VelmorContainer
