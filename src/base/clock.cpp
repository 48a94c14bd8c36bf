/*
 * Keeps the frame's time and the coroutines that wait on it. Scheduling turns a wait into an
 * absolute due time on the real or the scaled clock; advancing moves both clocks, takes out what
 * has fallen due and resumes it. All of this shares one state without a lock, so it has to stay on
 * one thread.
 */
#include "base/clock.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/wall_clock.h"

namespace Velmor {
namespace {

struct Waiter {
    Duration Due;
    bool Scaled;
    Continuation Next;
};

struct State {
    std::int64_t Frame = 0;
    Duration RealTime{}, RealDelta{}, ScaledTime{}, ScaledDelta{};
    float TimeScale = 1;
    std::vector<Waiter> Waiters;
};

State state;

/// How far into the frame just begun a wait fell due, in real time.
Duration OffsetInFrame(const Waiter& waiter) {
    if (!waiter.Scaled) return waiter.Due - (state.RealTime - state.RealDelta);
    // Scaled time stood still, so the wait counts as due at the frame's start, and a scale of 0
    // never becomes a divisor.
    if (state.ScaledDelta == Duration::zero()) return {};
    const Duration offset = waiter.Due - (state.ScaledTime - state.ScaledDelta);
    // Back to real time, to compare with unscaled waits: at scale 0.5, 20 ms into the frame's
    // scaled time is 40 ms into the frame.
    return std::chrono::duration_cast<Duration>(offset / static_cast<double>(state.TimeScale));
}

}  // namespace

Duration FromSeconds(double seconds) {
    constexpr double CENTURY = 100 * 365 * 86400.0;
    return std::chrono::microseconds(std::llround(std::clamp(seconds, -CENTURY, CENTURY) * 1e6));
}

void Clock::Advance(Duration elapsed) {
    ++state.Frame;
    state.RealDelta = elapsed;
    state.RealTime += elapsed;
    state.ScaledDelta = std::chrono::duration_cast<Duration>(elapsed * static_cast<double>(state.TimeScale));
    state.ScaledTime += state.ScaledDelta;
    WallClock::Step(elapsed);

    std::vector<Waiter> due;
    for (Waiter& waiter : std::exchange(state.Waiters, {})) {
        if (!waiter.Next) continue;
        const bool isDue = waiter.Due <= (waiter.Scaled ? state.ScaledTime : state.RealTime);
        (isDue ? due : state.Waiters).push_back(std::move(waiter));
    }
    // Waits with equal offsets keep the order in which they were begun.
    std::ranges::stable_sort(due, {}, OffsetInFrame);
    // Resumed coroutines may schedule again, which adds to the state's list and not to the one
    // walked here.
    for (Waiter& waiter : due) waiter.Next.Resume();
}

std::int64_t Clock::Frame() {
    return state.Frame;
}

Duration Clock::RealTime() {
    return state.RealTime;
}

Duration Clock::RealDelta() {
    return state.RealDelta;
}

Duration Clock::ScaledTime() {
    return state.ScaledTime;
}

Duration Clock::ScaledDelta() {
    return state.ScaledDelta;
}

float Clock::TimeScale() {
    return state.TimeScale;
}

void Clock::SetTimeScale(float scale) {
    state.TimeScale = std::max(scale, 0.0f);
}

void Clock::Reset() {
    // Ending a coroutine runs destructors, which may begin waits of their own.
    while (!state.Waiters.empty()) {
        const auto ended = std::exchange(state.Waiters, {});
    }
    state = {};
}

void ClockWait::Schedule(ClockWait wait, Continuation next) {
    const Duration now = wait.Scaled ? state.ScaledTime : state.RealTime;
    // A negative length becomes zero, due at the next advance, and a huge one is cut so that the
    // sum below cannot overflow.
    const Duration length = std::clamp(wait.Length, Duration::zero(), Duration::max() - now);
    state.Waiters.push_back({now + length, wait.Scaled, std::move(next)});
}

}  // namespace Velmor
