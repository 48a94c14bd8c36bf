#pragma once

#include <vector>

#include "framework/scheduler/routine_task.h"

/// Runs frame-stepped routines for services, singly or in named groups, on the main thread.
///
///     if (_timer) _timer->Stop();
///     _timer = RoutineController::StartRoutine(Countdown());
class RoutineController {
public:
    /// The first step runs inside this call. An `id` stops the routine that runs under it. Gives nothing for an empty
    /// routine, and once the engine has closed.
    static std::shared_ptr<RoutineTask> StartRoutine(Velmor::Routine routine, const std::string& id = {},
                                                     Velmor::Callback<> onComplete = {});

    /// Ends every routine where it is, with no callbacks.
    static void StopAllRoutines();

    /// Runs the routines side by side and calls back when all have finished. A group's name stays taken afterwards,
    /// and is ignored here, until the groups are all stopped.
    static void WhenAll(std::vector<Velmor::Routine> routines, const std::string& group,
                        Velmor::Callback<const std::string&> onComplete = {});
    static void StopWhenAllGroup(const std::string& group);
    static void StopWhenAllGroups();

    /// The routines of a queued group run one after another.
    static void AddRoutineToQueue(Velmor::Routine routine, const std::string& group);
    static void StopQueuedGroup(const std::string& group);
    static void StopQueuedGroups();
};
