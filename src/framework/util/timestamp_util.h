#pragma once

#include "base/wall_clock.h"

namespace Velmor {

/// A date and time as the device's clock shows it.
using LocalTime = std::chrono::local_time<std::chrono::milliseconds>;

/// Converts between moments and Unix seconds, the form in which every time is stored.
class TimestampUtil {
public:
    static constexpr WallTime UnixEpoch{};

    /// Truncated towards zero.
    static std::int64_t GetTimestamp(WallTime dateTime = WallClock::Now());

    /// Held within the years 1 to 9999.
    static WallTime UtcDateTimeFromTimestamp(std::int64_t timestamp);
    static LocalTime LocalDateTimeFromTimestamp(std::int64_t timestamp);

    static LocalTime ToLocal(WallTime dateTime);
};

}  // namespace Velmor
