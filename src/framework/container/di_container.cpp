/*
 * Turns queued registrations into one record per service type and answers requests from those
 * records. Lookups go through `ServiceDictionary`, which first takes whatever is pending, so a
 * late registration counts from the next use. `Resolve` gets the object from `Provide`, which
 * shares, returns or builds it, and then injects it; `Create` and `InjectMembers` receive the
 * container itself and can come back for more services while `_objectGraph` tracks the classes
 * under construction. Taking and building draw on one counter, whose numbers later decide the
 * order of release.
 */
#include "framework/container/di_container.h"

#include <algorithm>

#include "base/format.h"
#include "engine/scene/scenes.h"
#include "framework/container/dependency_object.h"

namespace VelmorContainer {
namespace {

// The name of each type fills the placeholder of its position. Since this cannot return,
// `RequireRecord` needs no value after its last call.
template <class... Types>
[[noreturn]] void Fail(std::string_view message, const Types&... types) {
    throw ContainerError(Velmor::Format(message, types.Name()...));
}

/// Keeps a class in the chain of constructions for a scope, however that ends.
class ChainLink {
public:
    ChainLink(std::vector<TypeKey>& chain, TypeKey type) : _chain(chain), _type(type) { chain.push_back(type); }
    ChainLink(const ChainLink&) = delete;
    // Erasing by value removes just this link, because `Build` refuses a class that is already in
    // the chain.
    ~ChainLink() { std::erase(_chain, _type); }

private:
    std::vector<TypeKey>& _chain;
    TypeKey _type;
};

}  // namespace

DIContainer::ServiceMap& DIContainer::ServiceDictionary() {
    for (const IRegistration& registration : _pending->Registrations) Take(registration);
    _pending->Registrations.clear();
    return _serviceDictionary;
}

void DIContainer::Take(const IRegistration& registration) {
    // The list is shared with the copy that the caller holds, so the ignored types vanish there
    // too. Were `IDisposable` left in, the second service to list it would fail below as already
    // existing.
    std::erase_if(*registration.InterfaceTypes,
                  [this](const TypeKey& type) { return std::ranges::count(_pending->IgnoreTypeList, type) > 0; });

    // One number for the whole registration, so ready objects rank by the order in which they were
    // registered. `Build` replaces it with a later one.
    const int buildNumber = ++_buildCount;
    for (const TypeKey& type : *registration.InterfaceTypes) {
        // This also catches a type listed twice by one registration, as the first round has
        // already set its key.
        if (_serviceDictionary.Contains(type.Index())) Fail("Already exist {0}", type);
        // The fields are copied, but `InterfaceTypes` still points to the same list, and
        // `ShareSingleton` knows records of one registration by that pointer.
        const auto record = std::make_shared<DependencyObject>(DependencyObject{registration, type});
        record->BuildNumber = buildNumber;
        _serviceDictionary.Set(type.Index(), record);
    }
}

// A snapshot of shared pointers, so callers can inject or release while the map changes under
// them.
std::vector<DIContainer::Record> DIContainer::Records() {
    std::vector<Record> records;
    for (const auto& [type, record] : ServiceDictionary()) records.push_back(record);
    return records;
}

DIContainer::Record DIContainer::FindRecord(TypeKey serviceType) {
    const Record* record = ServiceDictionary().Find(serviceType.Index());
    return record ? *record : nullptr;
}

DIContainer::Record DIContainer::RequireRecord(TypeKey serviceType) {
    if (Record record = FindRecord(serviceType)) return record;
    // An empty chain means that no constructor is running. Injection comes after the link is
    // dropped, so a member missing from a service resolved at the top gets this message, not the
    // one that names the asking class.
    if (_objectGraph.empty()) Fail("There is no such a service {0} registered", serviceType);
    Fail("{0} tried to find {1} but dependency is not found.", _objectGraph.back(), serviceType);
}

Instance DIContainer::Resolve(TypeKey serviceType) {
    const Record record = RequireRecord(serviceType);
    // The pointer owns nothing, and the record does not store the component.
    if (record->RegistrationType == RegistrationType::Component) return Unowned(&BuildComponent(*record));

    Instance instance = Provide(*record);
    if (instance && !record->IsResolved) ResolveObject(*instance);
    // Stays false for a transient, so each new object is injected.
    record->IsResolved = record->IsSingleton();
    return instance;
}

// Reads this record alone. A singleton built through another of its types shows up here only once
// `Provide` has run for this type or `ShareSingleton` has filled it in.
Instance DIContainer::GetInstance(TypeKey serviceType) {
    const Record record = FindRecord(serviceType);
    return record ? record->Implementation.Get() : nullptr;
}

void DIContainer::ResolveObject(Velmor::Object& implementation) {
    const ClassInfo* type = ClassInfo::Find(implementation);
    if (type && type->InjectMembers) type->InjectMembers(implementation, *this);
}

void DIContainer::ResolveInstanceRegistered(bool onSceneDestroyRelease) {
    for (const Record& record : Records()) {
        if (record->RegistrationType != RegistrationType::Instance) continue;
        if (record->OnSceneDestroyRelease != onSceneDestroyRelease) continue;
        if (const Instance instance = record->Implementation.Get()) ResolveObject(*instance);
    }
}

// Hands the object over without injecting it. `IsResolved` is left as it was, so a singleton first
// built as an argument is injected when it is itself resolved. The temporary record pointer lives
// until `Provide` returns, even if the record is released meanwhile.
Instance DIContainer::GetArgument(TypeKey type) {
    return Provide(*RequireRecord(type));
}

/// A component is built only when it is resolved itself; as an argument it is nothing.
Instance DIContainer::Provide(DependencyObject& record) {
    // Must come before the build. With a singleton registered for two types, resolving the first
    // builds it; the second record is still empty, and without this step would build another.
    if (record.IsSingleton() && !record.Implementation) ShareSingleton(record);
    if (record.Implementation || record.RegistrationType != RegistrationType::Base) return record.Implementation.Get();
    return Build(record);
}

void DIContainer::ShareSingleton(DependencyObject& record) {
    std::vector<Record> siblings;
    for (const TypeKey& type : *record.InterfaceTypes) {
        const Record sibling = FindRecord(type);
        // A key may have been released and registered anew, so the type alone does not prove that
        // the record belongs here.
        if (sibling && sibling->InterfaceTypes == record.InterfaceTypes) siblings.push_back(sibling);
    }

    const auto holder = std::ranges::find_if(siblings, [](const Record& other) { return !!other->Implementation; });
    if (holder == siblings.end()) return;
    for (const Record& sibling : siblings) {
        sibling->Implementation = (*holder)->Implementation;
        // Equal numbers keep the records of one object together when they are sorted for release.
        sibling->BuildNumber = (*holder)->BuildNumber;
    }
}

Instance DIContainer::Build(DependencyObject& record) {
    const ClassInfo& type = record.ImplementationType;
    if (type.IsAbstract) Fail("Cannot instantiate abstract classes or interfaces {0}", type.Type);
    if (!type.Create) Fail("{0} has no public constructors ", type.Type);
    // If A needs B and B needs A, the chain holds A and B when A comes up again, and the build
    // stops here. A singleton is stored only after `Create` returns, so a cycle cannot pick up a
    // half-built one.
    if (std::ranges::count(_objectGraph, type.Type) > 0) Fail("{0} has circular dependency!", type.Type);

    // Unlinks on a throw too, so a failed build does not make the next attempt look circular.
    const ChainLink link(_objectGraph, type.Type);
    Instance instance = type.Create(*this);
    if (record.IsSingleton()) record.Implementation = instance;
    // Numbered after `Create`, so arguments built inside it get lower numbers. With two
    // registrations taken as 1 and 2, building A first builds its argument B as 3, then A becomes
    // 4, and A is released before B.
    record.BuildNumber = ++_buildCount;
    CheckInterfaces(instance, record);
    return instance;
}

/// The component is injected before it wakes.
Velmor::Component& DIContainer::BuildComponent(const DependencyObject& record) {
    if (record.Template) {
        return record.Template.Instantiate(record.Parent.Get(),
                                           [this](Velmor::Component& copy) { ResolveObject(copy); });
    }

    // Without a live parent the new node goes to the scene root. It is switched on only after
    // injection.
    Velmor::Node& parent = record.Parent ? *record.Parent : Velmor::Scenes::Root();
    Velmor::Node& node =
        parent.AddChild(record.ObjectName.empty() ? record.ServiceType.ShortName() : record.ObjectName, false);
    Velmor::Component& component = record.ImplementationType.AddTo(node);
    ResolveObject(component);
    node.SetActive(true);
    return component;
}

}  // namespace VelmorContainer
