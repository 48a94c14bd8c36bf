#pragma once

#include <type_traits>

#include "base/main_thread.h"
#include "base/task.h"
#include "base/worker.h"

namespace Velmor {

/// Runs `work(std::stop_token)` in the worker pool; awaiting gives its result or exception on the main thread. The
/// token is stopped when the awaiting coroutine is cancelled or loses its owner, and at shutdown.
///
/// Make `work` a named local and move it in: GCC 12 destroys a capturing lambda twice when it is written inside a
/// `co_await` expression.
template <std::invocable<std::stop_token> Work>
class RunOnWorker {
public:
    using Result = std::invoke_result_t<Work, std::stop_token>;

    explicit RunOnWorker(Work work) : _shared(std::make_shared<Shared>(std::move(work))) {}
    RunOnWorker(const RunOnWorker&) = delete;
    ~RunOnWorker() { _shared->Stop.request_stop(); }

    bool await_ready() const { return false; }

    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> waiting) {
        auto shared = _shared;
        // The jobs hold the continuation, so that one dropped at shutdown also ends a coroutine that has no owner.
        auto waiter = std::make_shared<Continuation>(waiting);
        WorkerPool::Run([shared = std::move(shared), waiter = std::move(waiter)](std::stop_token shutdown) mutable {
            shared->Run(shutdown);
            MainThread::Post([shared = std::move(shared), waiter = std::move(waiter)] { waiter->Resume(); });
        });
    }

    Result await_resume() {
        if (_shared->Error) std::rethrow_exception(_shared->Error);
        if constexpr (!std::is_void_v<Result>) return std::move(*_shared->Value);
    }

private:
    struct Shared {
        explicit Shared(Work work) : Function(std::move(work)) {}

        void Run(const std::stop_token& shutdown) {
            const std::stop_callback forward(shutdown, [this] { Stop.request_stop(); });
            try {
                if constexpr (std::is_void_v<Result>) {
                    Function(Stop.get_token());
                } else {
                    Value.emplace(Function(Stop.get_token()));
                }
            } catch (...) {
                Error = std::current_exception();
            }
        }

        Work Function;
        std::stop_source Stop;
        std::optional<std::conditional_t<std::is_void_v<Result>, std::monostate, Result>> Value;
        std::exception_ptr Error;
    };

    std::shared_ptr<Shared> _shared;
};

}  // namespace Velmor
