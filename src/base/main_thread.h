#pragma once

#include <chrono>
#include <functional>
#include <stop_token>

namespace Velmor {

/// The way from any thread to the main one. Jobs run there one at a time, in the order they were handed over.
class MainThread {
public:
    static bool IsCurrent();

    /// Runs `job` at the next `Pump`, never inside this call.
    static void Post(std::function<void()> job);

    /// Runs `job` on the main thread and waits for it; on the main thread itself it just runs.
    ///
    /// Returns false as soon as `stop` is requested or the application shuts down. A job that has not begun is then
    /// dropped, but one that has goes on without the caller: it must own what it uses.
    static bool Invoke(std::function<void()> job, std::stop_token stop);

    /// Runs the jobs handed over so far. Their exceptions are logged.
    static void Pump();

    /// Sleeps until there is a job to pump, which gives true, or until `deadline`.
    static bool WaitForJobs(std::chrono::steady_clock::time_point deadline);

private:
    friend class Runtime;

    static void Open();
    static void ReleaseWorkers();
    static void DropJobs();
};

}  // namespace Velmor
