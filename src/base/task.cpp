/*
 * Drives a coroutine from wait to wait. A suspended one is held by a `Continuation`, which resumes
 * it once or, dropped unused, cancels it. Finishing resumes the waiters, while cancelling drops
 * them and so cancels them too.
 */
#include "base/task.h"

#include "base/log.h"

namespace Velmor {

Continuation::Continuation(std::shared_ptr<TaskState> task) : _task(std::move(task)) {
    _task->_executing = false;
    _task->_waited = true;
    // A cancel during execution only set the flag; now that the coroutine is suspended, its frame
    // can be freed.
    if (_task->_cancelled) _task->Cancel();
}

Continuation& Continuation::operator=(Continuation&& other) noexcept {
    const Continuation old = std::move(*this);
    _task = std::move(other._task);
    return *this;
}

Continuation::~Continuation() {
    if (_task) _task->Cancel();
}

Continuation::operator bool() const {
    return _task && _task->Running();
}

void Continuation::Resume() {
    if (const auto task = std::move(_task)) task->Resume();
}

TaskState::~TaskState() {
    LogFailure();
}

void TaskState::Start(std::coroutine_handle<> frame, const Object* owner) {
    _frame = frame;
    if (!owner) return;
    _owner = owner->GetLife();
    _cancelled = !_owner->Alive();

    auto& tasks = _owner->_tasks;
    std::erase_if(tasks, [](const std::weak_ptr<TaskState>& task) { return task.expired(); });
    tasks.push_back(weak_from_this());
}

void TaskState::Resume() {
    if (!Running()) return;
    // Keeps an owner held by `shared_ptr` alive until the coroutine suspends or ends.
    const auto pin = _owner ? _owner->Pin() : nullptr;
    _executing = true;
    _frame.resume();
}

void TaskState::Finish() {
    _finished = true;
    std::exchange(_frame, {}).destroy();
    for (Continuation& waiter : std::exchange(_waiters, {})) waiter.Resume();
    // One that fails before its first wait may yet be awaited by its caller.
    if (_waited) LogFailure();
}

void TaskState::Cancel() {
    if (!_frame) return;
    _cancelled = true;
    if (_executing) return;

    // Destroying the frame may release the last other share in this state, so `self` holds it; the
    // emptied `_frame` makes a nested `Cancel` return at once.
    const auto self = shared_from_this();
    std::exchange(_frame, {}).destroy();
    const auto waiters = std::exchange(_waiters, {});
}

void TaskState::ContinueWith(Continuation next) {
    // Without a frame, `next` is dropped unused, which cancels the coroutine that awaits.
    if (_frame) _waiters.push_back(std::move(next));
}

void TaskState::RethrowIfFailed() {
    if (!_error) return;
    _errorSeen = true;
    std::rethrow_exception(_error);
}

void TaskState::LogFailure() {
    LogExceptions([this] {
        if (!_errorSeen) RethrowIfFailed();
    });
}

}  // namespace Velmor
