/*
 * Queues jobs from any thread and runs them in batches wherever `Pump` is called. One mutex guards
 * the queue, `closed` and the done flag of each `Invoke`. `jobAdded` wakes the thread in
 * `WaitForJobs`, `jobDone` the callers blocked in `Invoke`.
 */
#include "base/main_thread.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "base/log.h"

namespace Velmor {
namespace {

std::atomic<std::thread::id> mainThread = std::this_thread::get_id();

std::mutex mutex;
std::condition_variable jobAdded;
std::condition_variable_any jobDone;
std::vector<std::function<void()>> jobs;
bool closed = false;

// Hands out the whole queue, so that jobs run and are destroyed with the mutex free; one that
// calls `Post` would otherwise deadlock.
std::vector<std::function<void()>> TakeJobs() {
    const std::scoped_lock lock(mutex);
    return std::exchange(jobs, {});
}

}  // namespace

bool MainThread::IsCurrent() {
    return std::this_thread::get_id() == mainThread.load();
}

void MainThread::Post(std::function<void()> job) {
    const std::scoped_lock lock(mutex);
    jobs.push_back(std::move(job));
    jobAdded.notify_one();
}

bool MainThread::Invoke(std::function<void()> job, std::stop_token stop) {
    if (stop.stop_requested()) return false;
    if (IsCurrent()) {
        job();
        return true;
    }

    // Shared, because after a stop the caller may return while the job still runs and later writes
    // the flag.
    const auto done = std::make_shared<bool>(false);
    Post([job = std::move(job), stop, done] {
        if (stop.stop_requested()) return;
        LogExceptions(job);
        const std::scoped_lock lock(mutex);
        *done = true;
        jobDone.notify_all();
    });

    std::unique_lock lock(mutex);
    jobDone.wait(lock, stop, [&] { return *done || closed; });
    return *done;
}

void MainThread::Pump() {
    for (const auto& job : TakeJobs()) LogExceptions(job);
}

bool MainThread::WaitForJobs(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(mutex);
    return jobAdded.wait_until(lock, deadline, [] { return !jobs.empty(); });
}

void MainThread::Open() {
    mainThread = std::this_thread::get_id();
    const std::scoped_lock lock(mutex);
    closed = false;
}

void MainThread::ReleaseWorkers() {
    const std::scoped_lock lock(mutex);
    closed = true;
    jobDone.notify_all();
}

void MainThread::DropJobs() {
    // Destroying a job can post another, so this repeats until a batch comes back empty.
    while (!TakeJobs().empty()) {
    }
}

}  // namespace Velmor
