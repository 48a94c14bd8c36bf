#include "framework/scheduler/routine_controller.h"

#include <algorithm>
#include <deque>
#include <map>

#include "base/log.h"
#include "engine/scene/scenes.h"
#include "framework/scheduler/routine_manager.h"

using namespace Velmor;

namespace {

using TaskPointer = std::shared_ptr<RoutineTask>;

struct QueuedGroup {
    std::deque<Routine> Waiting;
    TaskPointer Running;
};

struct PackedGroup {
    std::vector<TaskPointer> Members;
    TaskPointer Supervisor;
};

/// Groups keep their own tasks, so that stopping one reaches all its members and nothing else.
struct Tables {
    Handle<RoutineManager> Host = Scenes::Root().AddChild("RoutineManager").AddComponent<RoutineManager>();
    std::map<std::string, TaskPointer> Routines;
    std::map<std::string, std::shared_ptr<QueuedGroup>> QueuedRoutines;
    std::map<std::string, std::shared_ptr<PackedGroup>> PackedRoutines;
};

Tables& State() {
    static Tables tables;
    return tables;
}

void Remove(const std::string& id) {
    State().Routines.erase(id);
}

TaskPointer CreateTask(Routine routine, const std::string& id = {}) {
    if (routine) return std::make_shared<RoutineTask>(std::move(routine), id, Remove);
    Log::Error("Routine is null");
    return nullptr;
}

Task ProcessQueuedRoutines(Object& host, std::shared_ptr<QueuedGroup> group) {
    while (!group->Waiting.empty()) {
        const TaskPointer task = group->Running = CreateTask(std::move(group->Waiting.front()));
        group->Waiting.pop_front();
        if (!task) continue;

        task->Start(host);
        const Task ended = task->Ended();
        try {
            co_await ended;
        } catch (const std::exception& error) {
            Log::Exception(error);
        }
    }
    // By the group and not by its name, which may have gone to a new one since this was stopped.
    std::erase_if(State().QueuedRoutines, [&](const auto& entry) { return entry.second == group; });
}

Routine ProcessPackedRoutines(Object& host, std::string name, std::shared_ptr<PackedGroup> group,
                              Callback<const std::string&> onComplete) {
    const auto finished = [](const TaskPointer& task) { return task->State() == RoutineState::Finished; };
    for (const TaskPointer& member : group->Members) {
        if (!finished(member)) member->Start(host);
    }
    while (!std::ranges::all_of(group->Members, finished)) co_await NextFrame();
    if (!finished(group->Supervisor)) onComplete(name);
    co_await NextFrame();
}

void Stop(QueuedGroup& group) {
    if (group.Running) group.Running->Stop();
    group.Waiting.clear();
}

}  // namespace

TaskPointer RoutineController::StartRoutine(Routine routine, const std::string& id, Callback<> onComplete) {
    if (!State().Host) return nullptr;
    TaskPointer task = CreateTask(std::move(routine), id);
    if (!task) return nullptr;

    if (!id.empty()) {
        if (const TaskPointer running = State().Routines[id]) running->Stop();
        State().Routines[id] = task;
    }
    task->Start(*State().Host, std::move(onComplete));
    return task;
}

void RoutineController::StopAllRoutines() {
    if (!State().Host) return;
    StopQueuedGroups();
    StopWhenAllGroups();
    State().Routines.clear();
    State().Host->CancelTasks();
    Log::Error("All routines are stopped");
}

void RoutineController::WhenAll(std::vector<Routine> routines, const std::string& group,
                                Callback<const std::string&> onComplete) {
    if (!State().Host || State().PackedRoutines.contains(group)) return;

    const auto packed = State().PackedRoutines[group] = std::make_shared<PackedGroup>();
    for (Routine& routine : routines) {
        if (TaskPointer member = CreateTask(std::move(routine))) packed->Members.push_back(std::move(member));
    }
    packed->Supervisor = CreateTask(ProcessPackedRoutines(*State().Host, group, packed, std::move(onComplete)));
    packed->Supervisor->Start(*State().Host);
}

void RoutineController::StopWhenAllGroup(const std::string& group) {
    const auto found = State().PackedRoutines.find(group);
    if (found == State().PackedRoutines.end()) return;

    found->second->Supervisor->Stop();
    for (const TaskPointer& member : found->second->Members) member->Stop();
    Log::Error("Packed routines are stopped");
}

void RoutineController::StopWhenAllGroups() {
    for (const auto& [name, group] : State().PackedRoutines) StopWhenAllGroup(name);
    State().PackedRoutines.clear();
    Log::Error("All packed routines are stopped");
}

void RoutineController::AddRoutineToQueue(Routine routine, const std::string& group) {
    if (group.empty() || !State().Host) return;

    const auto [entry, isNew] = State().QueuedRoutines.try_emplace(group, std::make_shared<QueuedGroup>());
    entry->second->Waiting.push_back(std::move(routine));
    if (isNew) ProcessQueuedRoutines(*State().Host, entry->second);
}

void RoutineController::StopQueuedGroup(const std::string& group) {
    const auto found = State().QueuedRoutines.find(group);
    if (found == State().QueuedRoutines.end()) return;

    Stop(*found->second);
    Log::Error("Queued routines are stopped");
}

void RoutineController::StopQueuedGroups() {
    for (const auto& [name, group] : std::exchange(State().QueuedRoutines, {})) Stop(*group);
    Log::Error("All queued routines are stopped");
}
