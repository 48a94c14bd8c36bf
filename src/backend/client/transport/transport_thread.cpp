/*
 * Keeps jobs in a map ordered by due time and runs them one by one on a worker thread. Posting
 * wakes the worker, which takes out the earliest job once it is due and runs it without the lock,
 * so a job may itself post others.
 */
#include "backend/client/transport/transport_thread.h"

#include "base/log.h"
#include "base/main_thread.h"

namespace Velmor::Dravo {

using std::chrono::steady_clock;

TransportThread::TransportThread() : _worker([this](const std::stop_token& stop) { Run(stop); }) {}

TransportThread::Timer TransportThread::PostAfter(std::chrono::nanoseconds delay, std::function<void()> job) {
    const std::scoped_lock lock(_mutex);
    // The counter splits equal times and keeps keys unique: of two jobs due at the same instant,
    // numbers 7 and 8, number 7 runs first.
    const Timer timer{steady_clock::now() + delay, ++_posted};
    _jobs.emplace(timer, std::move(job));
    _changed.notify_one();
    return timer;
}

void TransportThread::Cancel(const Timer& timer) {
    const std::scoped_lock lock(_mutex);
    _jobs.erase(timer);
}

void TransportThread::RunOnMainThread(std::function<void()> job) const {
    MainThread::Invoke(std::move(job), StopToken());
}

void TransportThread::Run(const std::stop_token& stop) {
    // Passes the worker's stop on to the token that blocking jobs hold.
    const std::stop_callback forward(stop, [this] { _stop.request_stop(); });
    while (const std::function<void()> job = WaitForJob(stop)) LogExceptions(job);
}

std::function<void()> TransportThread::WaitForJob(const std::stop_token& stop) {
    std::unique_lock lock(_mutex);
    while (!stop.stop_requested()) {
        // A newly posted job may be due before the one waited for, so it ends the wait and the
        // loop looks again.
        const auto newJob = [this, seen = _posted] { return _posted != seen; };
        if (_jobs.empty()) {
            _changed.wait(lock, stop, newJob);
        } else if (const auto due = _jobs.begin()->first.first; due > steady_clock::now()) {
            _changed.wait_until(lock, stop, due, newJob);
        } else {
            return std::move(_jobs.extract(_jobs.begin()).mapped());
        }
    }
    // The empty function ends the loop in Run; jobs still in the map are not run.
    return nullptr;
}

}  // namespace Velmor::Dravo
