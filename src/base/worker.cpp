/*
 * Runs jobs on other threads, handed over through `JobQueue`. The pool lets up to 16 threads serve
 * one queue, while a `SerialQueue` has a queue and a single thread to itself, which keeps its jobs
 * in order. Stopping a serving thread does not discard work: it leaves `Serve` only when the queue
 * is empty.
 */
#include "base/worker.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

#include "base/log.h"

namespace Velmor {
namespace {

/// Jobs for any number of threads to take in order.
class JobQueue {
public:
    /// Returns the number of jobs that are waiting or running.
    std::size_t Add(Job job) {
        const std::scoped_lock lock(_mutex);
        _jobs.push_back(std::move(job));
        _changed.notify_all();
        return ++_unfinished;
    }

    /// Runs jobs until `stop` is requested and none is left.
    void Serve(const std::stop_token& stop) {
        while (Job job = Take(stop)) {
            LogExceptions([&] { job(stop); });
            // Destroys what the job captured before it counts as finished, and outside the lock,
            // so nothing of it is left when `WaitUntilIdle` returns.
            job = nullptr;
            const std::scoped_lock lock(_mutex);
            --_unfinished;
            _changed.notify_all();
        }
    }

    // Must not be called from one of the queue's own jobs: that job counts as unfinished, so the
    // wait would not end.
    void WaitUntilIdle() {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return _unfinished == 0; });
    }

private:
    Job Take(const std::stop_token& stop) {
        std::unique_lock lock(_mutex);
        // After a stop this still returns true while jobs are queued, so they are drained first;
        // the null job then ends `Serve`.
        if (!_changed.wait(lock, stop, [this] { return !_jobs.empty(); })) return nullptr;
        Job job = std::move(_jobs.front());
        _jobs.pop_front();
        return job;
    }

    std::mutex _mutex;
    std::condition_variable_any _changed;
    std::deque<Job> _jobs;
    std::size_t _unfinished = 0;
};

// Jobs mostly wait for the network or the disk, so the pool grows with demand and not with the number of cores.
constexpr std::size_t MAX_POOL_THREADS = 16;

JobQueue poolJobs;
std::mutex poolMutex;
// Declared after `poolJobs` and so destroyed before it, as the threads use that queue until they
// are joined.
std::vector<Worker> poolThreads;

std::vector<Worker> TakePoolThreads() {
    const std::scoped_lock lock(poolMutex);
    return std::exchange(poolThreads, {});
}

}  // namespace

bool SleepFor(const std::stop_token& stop, std::chrono::nanoseconds length) {
    std::mutex mutex;
    std::unique_lock lock(mutex);
    // The predicate is never true, so a spurious wake does not cut the sleep short.
    std::condition_variable_any().wait_for(lock, stop, length, [] { return false; });
    return !stop.stop_requested();
}

Worker::Worker(Job job)
    : _thread([job = std::move(job)](std::stop_token stop) { LogExceptions([&] { job(std::move(stop)); }); }) {}

Worker Worker::Periodic(std::chrono::nanoseconds period, Job tick) {
    return Worker([period, tick = std::move(tick)](std::stop_token stop) {
        while (SleepFor(stop, period)) LogExceptions([&] { tick(stop); });
    });
}

void WorkerPool::Run(Job job) {
    const std::size_t demand = poolJobs.Add(std::move(job));
    const std::scoped_lock lock(poolMutex);
    // Running jobs count as demand: with 2 threads and 3 unfinished jobs a third is started, while
    // 20 jobs stay at 16 threads.
    if (poolThreads.size() < std::min(demand, MAX_POOL_THREADS)) {
        poolThreads.emplace_back([](std::stop_token stop) { poolJobs.Serve(stop); });
    }
}

void WorkerPool::Shutdown() {
    // Joins without holding `poolMutex`, which a running job may need to call `Run`. Threads added
    // that way are picked up by the next round.
    for (auto threads = TakePoolThreads(); !threads.empty(); threads = TakePoolThreads()) {
        for (Worker& thread : threads) thread.RequestStop();
        threads.clear();
    }
}

struct SerialQueue::Shared : JobQueue {};

// `_worker` is declared after `_shared`, so it is joined before the queue it points to is freed.
SerialQueue::SerialQueue()
    : _shared(std::make_unique<Shared>()),
      _worker([jobs = _shared.get()](std::stop_token stop) { jobs->Serve(stop); }) {}

SerialQueue::~SerialQueue() = default;

void SerialQueue::Post(std::function<void()> job) {
    _shared->Add([job = std::move(job)](std::stop_token) { job(); });
}

void SerialQueue::Flush() {
    _shared->WaitUntilIdle();
}

}  // namespace Velmor
