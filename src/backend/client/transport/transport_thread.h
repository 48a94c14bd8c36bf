#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <utility>

#include "base/worker.h"

namespace Velmor::Dravo {

/// A thread that runs jobs one at a time as they fall due, in real time. State that only its jobs touch needs no lock.
class TransportThread {
public:
    using Timer = std::pair<std::chrono::steady_clock::time_point, std::uint64_t>;

    TransportThread();

    void Post(std::function<void()> job) { PostAfter({}, std::move(job)); }
    Timer PostAfter(std::chrono::nanoseconds delay, std::function<void()> job);
    /// Does nothing for a job that has begun.
    void Cancel(const Timer& timer);

    /// For jobs: runs `job` on the main thread and waits for it. Once this thread is stopped, `job` does not begin;
    /// and `job` itself may stop it.
    void RunOnMainThread(std::function<void()> job) const;

    /// For jobs that block.
    std::stop_token StopToken() const { return _stop.get_token(); }

    /// Returns when the running job has ended; no other will run. Not for the jobs themselves to call.
    void Stop() { _worker = {}; }

private:
    void Run(const std::stop_token& stop);
    std::function<void()> WaitForJob(const std::stop_token& stop);

    std::mutex _mutex;
    std::condition_variable_any _changed;
    std::map<Timer, std::function<void()>> _jobs;
    std::uint64_t _posted = 0;
    std::stop_source _stop;
    Worker _worker;
};

}  // namespace Velmor::Dravo
