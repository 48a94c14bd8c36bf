#include "framework/util/timestamp_util.h"

#include <algorithm>

namespace Velmor {

std::int64_t TimestampUtil::GetTimestamp(WallTime dateTime) {
    return std::chrono::duration_cast<std::chrono::seconds>(dateTime - UnixEpoch).count();
}

WallTime TimestampUtil::UtcDateTimeFromTimestamp(std::int64_t timestamp) {
    constexpr std::int64_t FIRST = -62'135'596'800;
    constexpr std::int64_t LAST = 253'402'300'799;
    return UnixEpoch + std::chrono::seconds(std::clamp(timestamp, FIRST, LAST));
}

LocalTime TimestampUtil::LocalDateTimeFromTimestamp(std::int64_t timestamp) {
    return ToLocal(UtcDateTimeFromTimestamp(timestamp));
}

LocalTime TimestampUtil::ToLocal(WallTime dateTime) {
    return LocalTime(dateTime.time_since_epoch() + WallClock::LocalOffset(dateTime));
}

}  // namespace Velmor
