/*
 * Checks how jobs pass between worker threads and the main thread, and how a wait ends when the
 * runtime, the worker or the coroutine's owner goes away. The test body plays the main thread and
 * pumps the queued jobs itself. Inner scopes decide when destructors run, so results written by
 * other threads are checked after them.
 */
#include <atomic>

#include <gtest/gtest.h>

#include "base/run_on_worker.h"
#include "base/runtime.h"
#include "support/sandbox.h"

namespace Velmor {
namespace {

using namespace Testing;

bool JobArrives() {
    // Reports that a job is queued without running it; some callers queue jobs that would fail the
    // test if they ran.
    return MainThread::WaitForJobs(std::chrono::steady_clock::now() + 20s);
}

TEST(HandOff, ShutdownReleasesAWorkerThatWaitsForTheMainThread) {
    std::atomic<bool> released = false;
    {
        const Runtime runtime;
        // The empty stop token can never ask for a stop, so nothing but the end of the runtime can
        // release this wait. Invoke then returns false, which sets the flag.
        WorkerPool::Run([&](std::stop_token) { released = !MainThread::Invoke([] { ADD_FAILURE(); }, {}); });
        ASSERT_TRUE(JobArrives());
    }
    EXPECT_TRUE(released);
    MainThread::Pump();
}

TEST(HandOff, AJobMayJoinTheWorkerThatWaitsForItAndAnAbandonedJobNeverRuns) {
    Worker first, second;
    bool ran = false;
    // The job empties the very Worker whose thread waits for it. Joining would deadlock unless the
    // stop request ended the wait, so Invoke returns false although its job has begun.
    first =
        Worker([&](std::stop_token stop) { EXPECT_FALSE(MainThread::Invoke([&] { first = {}, ran = true; }, stop)); });
    ASSERT_TRUE(PumpUntil([&] { return ran; }));

    second = Worker([](std::stop_token stop) { MainThread::Invoke([] { ADD_FAILURE(); }, stop); });
    ASSERT_TRUE(JobArrives());
    second = {};
    MainThread::Pump();
}

Task Compute(Object&, std::function<int(std::stop_token)> work, int* result) {
    *result = co_await RunOnWorker(std::move(work));
    EXPECT_TRUE(MainThread::IsCurrent());
}

TEST(Workers, WorkComesBackToItsOwnerAndIsStoppedWithoutOne) {
    auto owner = std::make_unique<Object>();
    int result = 0;
    Compute(
        *owner, [](std::stop_token) { return MainThread::IsCurrent() ? -1 : 7; }, &result);
    ASSERT_TRUE(PumpUntil([&] { return result != 0; }));

    std::atomic<bool> stopped = false;
    // Were the coroutine resumed, it would store the bool as 1 in the result. The 7 left from the
    // first run proves that it was not.
    Compute(
        *owner, [&](std::stop_token stop) -> int { return stopped = !SleepFor(stop, 1h); }, &result);
    owner.reset();
    ASSERT_TRUE(JobArrives());
    MainThread::Pump();
    EXPECT_TRUE(stopped);
    EXPECT_EQ(result, 7);
}

Task WaitWithNoOwner([[maybe_unused]] std::shared_ptr<int> held) {
    co_await RunOnWorker([](std::stop_token stop) { SleepFor(stop, 1h); });
    ADD_FAILURE();
}

TEST(Workers, ShutdownFreesACoroutineThatHasNoOwner) {
    const auto held = std::make_shared<int>();
    {
        const Runtime runtime;
        // The coroutine's frame holds a copy of the pointer, so a count of 1 after the scope shows
        // that the frame was destroyed.
        WaitWithNoOwner(held);
    }
    EXPECT_EQ(held.use_count(), 1);
}

TEST(Workers, ASerialQueueKeepsOrderAndFinishesBeforeItGoes) {
    std::string done;
    {
        SerialQueue queue;
        queue.Post([] { throw std::runtime_error("one job failed"); });
        for (const char letter : std::string("abcdef")) queue.Post([&done, letter] { done += letter; });
    }
    // The queue's destructor has finished the posted jobs by now, so the string can be read
    // without a lock.
    EXPECT_EQ(done, "abcdef");
    EXPECT_EQ(Sandbox::Logged("one job failed"), 1);
}

TEST(Workers, AMainThreadLogHookHearsNeitherWorkersNorItself) {
    std::string heard;
    // The hook logs from within itself: if it heard its own record, it would call itself without
    // end.
    const LogHook hook(LogHook::Threads::Main, [&](const LogRecord& record) {
        heard += record.Message;
        Log::Info("echo");
    });
    const Worker timer = Worker::Periodic(1ms, [](std::stop_token) { Log::Info("tick"); });
    ASSERT_TRUE(PumpUntil([] { return Sandbox::Logged("tick") >= 3; }));
    Log::Warning("{0} of {1}", 1, "two");
    EXPECT_EQ(heard, "1 of two");
}

}  // namespace
}  // namespace Velmor
