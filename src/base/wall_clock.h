#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace Velmor {

/// A moment in UTC. Milliseconds leave room for any date that a damaged file or a wrong clock can name.
using WallTime = std::chrono::sys_time<std::chrono::milliseconds>;

/// The date and time of day, on any thread: the system's, unless a test has set its own.
class WallClock {
public:
    static WallTime Now();
    static std::int64_t UnixSeconds();

    /// The local time zone's distance from UTC at that moment; zero while the time is set.
    static std::chrono::seconds LocalOffset(WallTime moment);

    /// From here on the time is `now`, and moves with `Clock::Advance`.
    static void Set(WallTime now);
    static void UseSystemTime();

private:
    friend class Clock;

    static void Step(std::chrono::nanoseconds elapsed);
};

/// `time` in UTC, written by a `strftime` pattern such as "%d.%m.%Y %H:%M:%S".
std::string FormatTime(WallTime time, const char* pattern);

}  // namespace Velmor
