#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <utility>
#include <variant>

#include "base/object.h"

namespace Velmor {

class TaskState;

/// The right to resume a waiting coroutine, once. Dropping it unused ends the coroutine. Main thread only.
class Continuation {
public:
    Continuation() = default;
    Continuation(Continuation&& other) noexcept = default;
    Continuation& operator=(Continuation&& other) noexcept;
    ~Continuation();

    /// Takes over a coroutine in `await_suspend`. One that has cancelled itself is freed here, its awaiter with it.
    template <class Promise>
    explicit Continuation(std::coroutine_handle<Promise> waiting) : Continuation(waiting.promise().State) {}

    /// False once resumed, and when the coroutine has been cancelled or its owner is gone.
    explicit operator bool() const;

    void Resume();

private:
    explicit Continuation(std::shared_ptr<TaskState> task);

    std::shared_ptr<TaskState> _task;
};

/// One coroutine's progress, shared by its frame, its `Task` and whoever is to resume it.
class TaskState : public std::enable_shared_from_this<TaskState> {
public:
    TaskState() = default;
    TaskState(const TaskState&) = delete;
    ~TaskState();

    void Start(std::coroutine_handle<> frame, const Object* owner);
    void Fail(std::exception_ptr error) { _error = std::move(error); }
    void Finish();
    void Cancel();

    bool Running() const { return _frame && !_cancelled && (!_owner || _owner->Alive()); }
    bool Finished() const { return _finished; }

    void ContinueWith(Continuation next);
    void RethrowIfFailed();

private:
    friend class Continuation;

    void Resume();
    void LogFailure();

    std::coroutine_handle<> _frame;
    std::shared_ptr<Life> _owner;
    std::vector<Continuation> _waiters;
    std::exception_ptr _error;
    bool _executing = true;
    bool _waited = false;
    bool _cancelled = false;
    bool _finished = false;
    bool _errorSeen = false;
};

template <class T>
struct TaskResult : TaskState {
    std::optional<T> Value;
};

template <>
struct TaskResult<void> : TaskState {};

template <class T>
struct TaskPromiseBase {
    void return_value(T value) { State->Value.emplace(std::move(value)); }

    std::shared_ptr<TaskResult<T>> State = std::make_shared<TaskResult<T>>();
};

template <>
struct TaskPromiseBase<void> {
    void return_void() {}

    std::shared_ptr<TaskResult<void>> State = std::make_shared<TaskResult<void>>();
};

/// A coroutine on the main thread. It starts at once and runs to its first wait; the returned value may be awaited,
/// kept to cancel it, or dropped.
///
/// Its owner is the `Object` whose method it is, or a free function's first parameter if that is an `Object&`. It is
/// never resumed after the owner is gone and never freed while it runs. A cancelled coroutine takes those that await
/// it along. An exception goes to whoever awaits, and to the log when nobody does.
///
/// Take parameters by value, and do not write a capturing lambda as a coroutine: both would dangle at the first wait.
template <class T>
class TaskOf {
public:
    class promise_type : public TaskPromiseBase<T> {
    public:
        promise_type() = default;

        template <class First, class... Rest>
        promise_type(const First& first, const Rest&...) {
            // For a method, GCC deduces `First` as a reference.
            if constexpr (std::derived_from<std::remove_cvref_t<First>, Object>) _owner = &first;
        }

        TaskOf get_return_object() {
            this->State->Start(std::coroutine_handle<promise_type>::from_promise(*this), _owner);
            return TaskOf(this->State);
        }

        std::suspend_never initial_suspend() { return {}; }
        void unhandled_exception() { this->State->Fail(std::current_exception()); }

        auto final_suspend() noexcept {
            struct Finish : std::suspend_always {
                void await_suspend(std::coroutine_handle<promise_type> frame) noexcept {
                    const auto state = frame.promise().State;
                    state->Finish();
                }
            };
            return Finish{};
        }

    private:
        const Object* _owner = nullptr;
    };

    /// No coroutine; awaiting a `Task` like this goes straight on.
    TaskOf() = default;

    bool Running() const { return _state && _state->Running(); }

    /// Ends the coroutine at its present wait, or at its next one if it is the caller.
    void Cancel() const {
        if (const auto state = _state) state->Cancel();
    }

    bool await_ready() const { return !_state || _state->Finished(); }

    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> waiting) const {
        const auto state = _state;
        state->ContinueWith(Continuation(waiting));
    }

    T await_resume() const {
        if (_state) _state->RethrowIfFailed();
        if constexpr (!std::is_void_v<T>) return std::move(*_state->Value);
    }

private:
    explicit TaskOf(std::shared_ptr<TaskResult<T>> state) : _state(std::move(state)) {}

    std::shared_ptr<TaskResult<T>> _state;
};

using Task = TaskOf<void>;

/// Turns a callback into a wait: hand a copy to the callback, which calls `Set`, and `co_await` another.
template <class T = std::monostate>
class Completion {
public:
    /// Resumes the waiting coroutine inside this call. Only the first value counts.
    void Set(T value = {}) const {
        const auto shared = _shared;
        if (shared->Value) return;
        shared->Value.emplace(std::move(value));
        shared->Waiter.Resume();
    }

    bool await_ready() const { return _shared->Value.has_value(); }

    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> waiting) const {
        const auto shared = _shared;
        shared->Waiter = Continuation(waiting);
    }

    T await_resume() const { return std::move(*_shared->Value); }

private:
    struct Shared {
        std::optional<T> Value;
        Continuation Waiter;
    };

    std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
};

}  // namespace Velmor
