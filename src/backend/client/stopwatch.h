#pragma once

#include <chrono>
#include <optional>

namespace Velmor::Dravo {

/// Measures true time, which the frame clock is too coarse for.
class Stopwatch {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    static TimePoint Now() { return std::chrono::steady_clock::now(); }

    void Restart() {
        _start = Now();
        _stop.reset();
    }

    /// Only the first stop after a start counts, and none from before the start.
    void Stop(TimePoint time = Now()) {
        if (_start && !_stop && time >= *_start) _stop = time;
    }

    /// Zero before the first start.
    std::chrono::nanoseconds Elapsed() const {
        return _start ? _stop.value_or(Now()) - *_start : std::chrono::nanoseconds::zero();
    }

private:
    std::optional<TimePoint> _start;
    std::optional<TimePoint> _stop;
};

}  // namespace Velmor::Dravo
