#pragma once

#include <chrono>
#include <cstdint>

#include "base/task.h"

namespace Velmor {

using namespace std::chrono_literals;

using Duration = std::chrono::nanoseconds;

constexpr float ToSeconds(Duration duration) {
    return std::chrono::duration<float>(duration).count();
}

/// Rounded to microseconds, which takes the noise out of values like 0.1f, and held within a century.
Duration FromSeconds(double seconds);

/// The main thread's time. It moves only when the frame loop or a test advances it, and stands still within a frame.
class Clock {
public:
    /// Begins the next frame, `elapsed` of real time after the last, and fires the waits that fall due in it in the
    /// order they fell due. A wait begun meanwhile lasts at least until the next frame.
    static void Advance(Duration elapsed);

    static std::int64_t Frame();

    /// Since the start, and since the last frame.
    static Duration RealTime();
    static Duration RealDelta();

    /// The same under the time scale.
    static Duration ScaledTime();
    static Duration ScaledDelta();

    static float TimeScale();
    static void SetTimeScale(float scale);

    /// Ends every waiting coroutine and starts again from zero.
    static void Reset();
};

/// Something on the clock to `co_await`; made by the functions below.
struct ClockWait {
    Duration Length{};
    bool Scaled = false;

    bool await_ready() const { return false; }
    void await_resume() const {}

    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> waiting) const {
        const ClockWait wait = *this;
        Schedule(wait, Continuation(waiting));
    }

private:
    static void Schedule(ClockWait wait, Continuation next);
};

inline ClockWait NextFrame() {
    return {};
}

/// Real time: it passes while the time scale is 0.
inline ClockWait Delay(Duration length) {
    return {length, false};
}

inline ClockWait ScaledDelay(Duration length) {
    return {length, true};
}

}  // namespace Velmor
