#pragma once

#include "base/ordered_map.h"
#include "framework/container/di_service.h"

namespace VelmorContainer {

struct DependencyObject;
struct Listeners;

/// The container proper: one record for each service type, made from the pending registrations whenever it is used.
class DIContainer final : public IContainer, private IArgumentSource {
public:
    explicit DIContainer(std::shared_ptr<PendingRegistrations> pending) : _pending(std::move(pending)) {}
    ~DIContainer() override;

    using IContainer::Release;
    using IContainer::Resolve;

    Instance Resolve(TypeKey serviceType) override;
    Instance GetInstance(TypeKey serviceType) override;
    void ResolveObject(Velmor::Object& implementation) override;
    void ResolveInstanceRegistered(bool onSceneDestroyRelease) override;

    void Release(TypeKey type) override;
    void ReleaseAll() override;
    void ReleaseScene() override;

    void RunUpdate() override;
    void RunSceneLoaded(int scene) override;
    void RunSceneUnloaded(int scene) override;
    void RunApplicationFocus(bool focus) override;
    void RunApplicationPause(bool pause) override;

private:
    /// Shared, because a service that is being called may release the record that it came from.
    using Record = std::shared_ptr<DependencyObject>;
    using ServiceMap = Velmor::OrderedMap<std::type_index, Record>;

    ServiceMap& ServiceDictionary();
    void Take(const IRegistration& registration);
    std::vector<Record> Records();
    Record FindRecord(TypeKey serviceType);
    Record RequireRecord(TypeKey serviceType);

    Instance GetArgument(TypeKey type) override;
    Instance Provide(DependencyObject& record);
    void ShareSingleton(DependencyObject& record);
    Instance Build(DependencyObject& record);
    Velmor::Component& BuildComponent(const DependencyObject& record);

    static void CheckInterfaces(const Instance& implementation, DependencyObject& record);
    void ReleaseRecords(std::vector<Record> records);

    template <class Listener, class... Args>
    void CallListeners(Listener* Listeners::*slot, void (Listener::*method)(Args...), Args... args);

    std::shared_ptr<PendingRegistrations> _pending;
    ServiceMap _serviceDictionary;
    /// The classes under construction, innermost last.
    std::vector<TypeKey> _objectGraph;
    int _buildCount = 0;
};

}  // namespace VelmorContainer
