#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <stop_token>
#include <thread>

namespace Velmor {

/// Work for another thread. It should end soon after its token is stopped.
using Job = std::function<void(std::stop_token)>;

/// Sleeps on a worker for real time. Returns false at once when `stop` is requested.
bool SleepFor(const std::stop_token& stop, std::chrono::nanoseconds length);

/// Makes a token that is stopped when either of two others is, for as long as this lives.
class EitherStop {
public:
    EitherStop(const std::stop_token& first, const std::stop_token& second)
        : _first(first, Forward{_source}), _second(second, Forward{_source}) {}

    std::stop_token Token() const { return _source.get_token(); }

private:
    struct Forward {
        std::stop_source Source;
        void operator()() { Source.request_stop(); }
    };

    std::stop_source _source;
    std::stop_callback<Forward> _first;
    std::stop_callback<Forward> _second;
};

/// A thread of its own for one long job, such as a network loop. Destroying or replacing it stops and joins it, which
/// the job itself therefore must not do. An exception that leaves the job is logged.
class Worker {
public:
    Worker() = default;
    explicit Worker(Job job);

    /// A timer: calls `tick` every `period` of real time, the first time after one period.
    static Worker Periodic(std::chrono::nanoseconds period, Job tick);

    void RequestStop() { _thread.request_stop(); }

private:
    std::jthread _thread;
};

/// Shared threads for jobs that end by themselves. They are stopped and joined when the application shuts down.
class WorkerPool {
public:
    static void Run(Job job);

private:
    friend class Runtime;

    static void Shutdown();
};

/// Runs jobs off the calling thread, one at a time and in order: the way to write files. None is ever dropped, as the
/// destructor waits for them all; so a job must not wait for the main thread.
class SerialQueue {
public:
    SerialQueue();
    ~SerialQueue();

    void Post(std::function<void()> job);

    /// Waits until everything posted so far has run.
    void Flush();

private:
    struct Shared;

    std::unique_ptr<Shared> _shared;
    Worker _worker;
};

}  // namespace Velmor
