#pragma once

#include <variant>

#include "base/clock.h"

namespace Velmor {

/// A coroutine for `RoutineController`, written like a `Task` and under the same rules. Unlike a task it does nothing
/// until the controller steps it, which is what lets it be queued and paused.
///
///     Routine Energy::Countdown() {
///         for (; _secondsLeft > 0; --_secondsLeft) co_await ScaledDelay(1s);
///     }
///
/// It can wait for the clock, for a `Task`, and for another routine's `Ended()`. To wait for a condition, loop on
/// `NextFrame()`.
class Routine {
public:
    using Wait = std::variant<ClockWait, Task>;

    class promise_type {
    public:
        promise_type() = default;

        template <class First, class... Rest>
        promise_type(const First& first, const Rest&...) {
            if constexpr (std::derived_from<std::remove_cvref_t<First>, Object>) _owner = first.GetLife();
        }

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { _error = std::current_exception(); }

        std::suspend_always await_transform(const ClockWait& wait) { return Request(wait); }
        std::suspend_always await_transform(const Task& wait) { return Request(wait); }

    private:
        friend class Routine;

        std::suspend_always Request(Wait wait) {
            _wait = std::move(wait);
            return {};
        }

        std::shared_ptr<Life> _owner;
        Wait _wait;
        std::exception_ptr _error;
    };

    /// No routine.
    Routine() = default;
    Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, {})) {}
    Routine& operator=(Routine other) noexcept;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(_frame); }

    /// Whether the object whose method it is has gone, so that it must take no further step.
    bool IsOrphaned() const;

    /// Runs to the next wait and returns it; none at the end. What the routine throws passes through.
    std::optional<Wait> Step();

private:
    using Frame = std::coroutine_handle<promise_type>;

    explicit Routine(Frame frame) : _frame(frame) {}

    Frame _frame;
};

}  // namespace Velmor
