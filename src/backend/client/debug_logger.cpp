/*
 * Puts the current UTC time in italic tags before each message and passes it to the general log.
 */
#include "backend/client/debug_logger.h"

#include "base/wall_clock.h"

namespace Velmor {

void DebugLogger::Write(LogLevel level, std::string_view message) {
    Log::Write(level, Format("<i>{0} UTC</i> {1}", FormatTime(WallClock::Now(), "%d.%m.%Y %H:%M:%S"), message));
}

}  // namespace Velmor
