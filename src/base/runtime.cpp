/*
 * Opens the main-thread queue, and at the end releases blocked workers before the pool shuts down.
 */
#include "base/runtime.h"

#include "base/clock.h"
#include "base/main_thread.h"
#include "base/worker.h"

namespace Velmor {

Runtime::Runtime() {
    MainThread::Open();
}

Runtime::~Runtime() {
    MainThread::ReleaseWorkers();
    Clock::Reset();
    WorkerPool::Shutdown();
    MainThread::DropJobs();
}

}  // namespace Velmor
