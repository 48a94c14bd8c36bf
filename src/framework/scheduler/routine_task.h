#pragma once

#include <string>

#include "base/callback.h"
#include "framework/scheduler/routine.h"

enum class RoutineState { Ready, Running, Paused, Finished };

/// The handle of one scheduled routine, always held by `std::shared_ptr`. Dropping it does not stop the routine; the
/// end of the routine's owner does.
class RoutineTask : public std::enable_shared_from_this<RoutineTask> {
public:
    /// `callback` is told the id when the task finishes, either way.
    RoutineTask(Velmor::Routine routine, std::string id, Velmor::Callback<const std::string&> callback);

    RoutineState State() const { return _state; }

    /// Takes the first step at once, and the others for as long as `host` lets its coroutines run.
    void Start(Velmor::Object& host, Velmor::Callback<> onComplete = {});

    /// The routine takes no further step, and `onComplete` is not called. It may stop itself.
    void Stop();

    /// A wait that has begun still ends on time; the routine then holds until `Resume`.
    void Pause();
    void Resume();

    /// To wait for. A stopped routine ends when the wait that it was in does.
    Velmor::Task Ended() const { return _driver; }

private:
    static Velmor::Task Drive(Velmor::Object& host, std::shared_ptr<RoutineTask> task, Velmor::Callback<> onComplete);

    Velmor::Routine _routine;
    std::string _id;
    Velmor::Callback<const std::string&> _callback;
    RoutineState _state = RoutineState::Ready;
    Velmor::Task _driver;
};
