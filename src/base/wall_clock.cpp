/*
 * Reads the time from the system or, once `Set` is called, from a stored moment plus the steps
 * added since. One mutex guards both values. `FormatTime` does not touch them and works only on
 * the time it is given.
 */
#include "base/wall_clock.h"

#include <array>
#include <ctime>
#include <mutex>
#include <optional>

namespace Velmor {
namespace {

using std::chrono::floor;

std::mutex mutex;
std::optional<WallTime> setTime;
// Kept in nanoseconds so that parts of a millisecond add up: three steps of 16,666,667 ns give 50
// ms, where rounding each down would give 48.
std::chrono::nanoseconds sinceSet;

std::time_t ToUnixSeconds(WallTime time) {
    // Rounds down before 1970 too: -1 ms gives -1 s and not 0.
    return floor<std::chrono::seconds>(time).time_since_epoch().count();
}

}  // namespace

WallTime WallClock::Now() {
    const std::scoped_lock lock(mutex);
    if (setTime) return *setTime + floor<WallTime::duration>(sinceSet);
    return floor<WallTime::duration>(std::chrono::system_clock::now());
}

std::int64_t WallClock::UnixSeconds() {
    return ToUnixSeconds(Now());
}

std::chrono::seconds WallClock::LocalOffset(WallTime moment) {
    const std::time_t seconds = ToUnixSeconds(moment);
    const std::scoped_lock lock(mutex);
    std::tm local{};
    return std::chrono::seconds(!setTime && localtime_r(&seconds, &local) ? local.tm_gmtoff : 0);
}

void WallClock::Set(WallTime now) {
    const std::scoped_lock lock(mutex);
    setTime = now;
    sinceSet = {};
}

void WallClock::UseSystemTime() {
    const std::scoped_lock lock(mutex);
    setTime.reset();
}

void WallClock::Step(std::chrono::nanoseconds elapsed) {
    const std::scoped_lock lock(mutex);
    sinceSet += elapsed;
}

std::string FormatTime(WallTime time, const char* pattern) {
    const std::time_t seconds = ToUnixSeconds(time);
    std::tm parts{};
    if (!gmtime_r(&seconds, &parts)) return {};
    std::array<char, 128> text{};
    // `strftime` returns 0 when the text and its terminator exceed 128 bytes, which makes the
    // result empty.
    return {text.data(), std::strftime(text.data(), text.size(), pattern, &parts)};
}

}  // namespace Velmor
