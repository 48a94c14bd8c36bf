#include "framework/scheduler/routine_task.h"

#include "base/log.h"

using namespace Velmor;

RoutineTask::RoutineTask(Routine routine, std::string id, Callback<const std::string&> callback)
    : _routine(std::move(routine)), _id(std::move(id)), _callback(std::move(callback)) {}

void RoutineTask::Start(Object& host, Callback<> onComplete) {
    if (_state != RoutineState::Ready) {
        constexpr std::array NAMES{"Ready", "Running", "Paused", "Finished"};
        return Log::Error("Unable to start routine in state: {0}", NAMES.at(static_cast<std::size_t>(_state)));
    }
    _state = RoutineState::Running;

    // A driver that fails within its first step logs the failure when it is let go.
    const Task driver = Drive(host, shared_from_this(), std::move(onComplete));
    if (driver.Running()) _driver = driver;
}

Task RoutineTask::Drive(Object&, std::shared_ptr<RoutineTask> task, Callback<> onComplete) {
    // The driver owns the routine, which is thus never freed while it runs.
    Routine routine = std::move(task->_routine);

    while (task->_state != RoutineState::Finished) {
        if (routine.IsOrphaned()) {
            task->Stop();
        } else if (task->_state == RoutineState::Paused) {
            co_await NextFrame();
        } else if (const auto wait = routine.Step(); !wait) {
            if (task->_state == RoutineState::Finished) break;
            task->Stop();
            onComplete();
        } else if (const auto* clockWait = std::get_if<ClockWait>(&*wait)) {
            co_await *clockWait;
        } else {
            co_await std::get<Task>(*wait);
        }
    }
}

void RoutineTask::Stop() {
    if (std::exchange(_state, RoutineState::Finished) == RoutineState::Finished) return;
    // The callback may drop the last share in this task.
    const auto self = shared_from_this();
    _callback(_id);
}

void RoutineTask::Pause() {
    if (_state == RoutineState::Running) _state = RoutineState::Paused;
}

void RoutineTask::Resume() {
    if (_state == RoutineState::Paused) _state = RoutineState::Running;
}
