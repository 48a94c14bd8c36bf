/*
 * Looks after built objects until they go: notes which can be disposed or called back, passes on
 * update, scene and application events, and releases records newest first. `Build` hands each new
 * object to `CheckInterfaces`, whose slots `CallListeners` reads later. The release methods choose
 * records and leave the work to `ReleaseRecords`. Slots and disposables are weak, so this
 * bookkeeping keeps no object alive.
 */
#include <algorithm>

#include "framework/container/dependency_object.h"
#include "framework/container/di_container.h"

namespace VelmorContainer {
namespace {

// A failed cast leaves the slot null and returns false, which lets a chain of calls try the next
// kind.
template <class Listener>
bool Fill(Listener*& slot, const Instance& implementation) {
    slot = dynamic_cast<Listener*>(implementation.get());
    return slot != nullptr;
}

// False for an empty record and for a scene component, which belongs to its node.
bool HoldsService(const DependencyObject& record) {
    return record.Implementation && !record.Implementation.IsSceneComponent();
}

// Numbers 3 and 4 come out as 4, 3; records with equal numbers keep their order in the map.
template <class Record>
void SortNewestFirst(std::vector<Record>& records) {
    std::ranges::stable_sort(records, std::greater(), [](const Record& record) { return record->BuildNumber; });
}

}  // namespace

DIContainer::~DIContainer() {
    // Must come first: `Records` would otherwise take these, and a throw from `Take` would leave a
    // destructor.
    _pending->Registrations.clear();
    std::vector<Record> records = Records();
    SortNewestFirst(records);
    for (const Record& record : records) record->Implementation = {};
}

void DIContainer::CheckInterfaces(const Instance& implementation, DependencyObject& record) {
    // For a transient this follows the newest object. Nothing is stored in its record, so
    // `HoldsService` keeps `ReleaseRecords` from disposing it.
    record.Disposable = std::dynamic_pointer_cast<IDisposable>(implementation);

    Listeners slots{.Target = implementation};
    // Kept out of the chain below, so updates combine with one other kind: an object that
    // implements update, focus and pause gets update and focus.
    const bool updates = Fill(slots.ContainerUpdate, implementation);
    // Only the first kind that the object implements is ever called.
    const bool listens =
        Fill(slots.ContainerSceneLoaded, implementation) || Fill(slots.ContainerSceneUnloaded, implementation) ||
        Fill(slots.ContainerApplicationFocus, implementation) || Fill(slots.ContainerApplicationPause, implementation);
    if (updates || listens) record.ListenersMap.push_back(slots);
}

void DIContainer::Release(TypeKey type) {
    const Record record = FindRecord(type);
    // With nothing stored, the call does nothing and the type stays registered.
    if (record && record->Implementation) ReleaseRecords({record});
}

void DIContainer::ReleaseScene() {
    std::vector<Record> records = Records();
    std::erase_if(records,
                  [](const Record& record) { return !record->OnSceneDestroyRelease || !HoldsService(*record); });
    ReleaseRecords(std::move(records));
}

void DIContainer::ReleaseAll() {
    ReleaseRecords(Records());
    // A `Dispose` may have registered more; this call takes those registrations too, so that they
    // are cleared with the rest.
    ServiceDictionary().Clear();
    _objectGraph.clear();
}

void DIContainer::ReleaseRecords(std::vector<Record> records) {
    SortNewestFirst(records);
    for (const Record& record : records) {
        // The field is emptied before the call, so a `Dispose` that releases its own type does not
        // run twice. The locked pointer keeps the object alive until `Dispose` returns.
        if (const auto disposable = std::exchange(record->Disposable, {}).lock(); disposable && HoldsService(*record)) {
            disposable->Dispose();
        }
        // Forgotten right after its own turn, so the `Dispose` of an older service can no longer
        // look it up.
        _serviceDictionary.Remove(record->ServiceType.Index());
    }
    // Only now, so that a `Dispose` may still use any other service.
    for (const Record& record : records) record->Implementation = {};
}

template <class Listener, class... Args>
void DIContainer::CallListeners(Listener* Listeners::*slot, void (Listener::*method)(Args...), Args... args) {
    // Gathered first, as a listener may build or release services.
    std::vector<Listeners> listening;
    for (const auto& [type, record] : ServiceDictionary()) {
        std::ranges::copy_if(record->ListenersMap, std::back_inserter(listening),
                             [slot](const Listeners& slots) { return slots.*slot != nullptr; });
    }
    for (const Listeners& slots : listening) {
        // A listener destroyed by an earlier one is skipped, and the lock holds this one through
        // its own call.
        if (const Instance alive = slots.Target.lock()) (slots.*slot->*method)(args...);
    }
}

void DIContainer::RunUpdate() {
    for (const auto& [type, record] : ServiceDictionary()) {
        // A transient adds a slot for each listening object built, so dead slots are dropped here,
        // once per update; the other events just skip them.
        std::erase_if(record->ListenersMap, [](const Listeners& slots) { return slots.Target.expired(); });
    }
    CallListeners(&Listeners::ContainerUpdate, &IContainerUpdateListener::Update);
}

void DIContainer::RunSceneLoaded(int scene) {
    CallListeners(&Listeners::ContainerSceneLoaded, &IContainerSceneLoadedListener::OnSceneLoaded, scene);
}

void DIContainer::RunSceneUnloaded(int scene) {
    CallListeners(&Listeners::ContainerSceneUnloaded, &IContainerSceneUnloadedListener::OnSceneUnloaded, scene);
}

void DIContainer::RunApplicationFocus(bool focus) {
    CallListeners(&Listeners::ContainerApplicationFocus, &IContainerApplicationFocusListener::OnApplicationFocus,
                  focus);
}

// Pause is tried last in `CheckInterfaces`, so this reaches only objects without the scene and
// focus interfaces.
void DIContainer::RunApplicationPause(bool pause) {
    CallListeners(&Listeners::ContainerApplicationPause, &IContainerApplicationPauseListener::OnApplicationPause,
                  pause);
}

}  // namespace VelmorContainer
