#pragma once

#include <chrono>

#include "app/player/app.h"
#include "base/callback.h"
#include "framework/scheduler/routine.h"

class RoutineTask;

namespace App {

/// Now, in the form in which the game stores a time: Unix seconds.
int NowStamp();

/// How long ago a stored time was; negative when the clock has been set back.
std::chrono::milliseconds TimeSince(int stamp);

/// Waits out a period that began at a stored time. It reads the clock once and then counts seconds of game time, so it
/// falls behind while the game is stopped.
class Countdown : public Object {
public:
    struct Wait {
        int Since;
        /// In seconds; asked at every step, as the configuration may change.
        std::function<int()> Period;
        /// With the time that is left, once a second.
        Callback<std::chrono::seconds> Tick;
        Callback<> Ended;
    };

    /// In place of any wait that is running.
    void Start(Wait wait);
    void Stop();

private:
    Routine ChangeTimer(Wait wait);

    std::shared_ptr<RoutineTask> _task;
};

}  // namespace App
