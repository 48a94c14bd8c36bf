/*
 * Runs a countdown as a routine that ticks once a second and then reports its end; starting again
 * stops the previous one.
 */
#include "app/economy/countdown.h"

#include "base/clock.h"
#include "base/numbers.h"
#include "framework/scheduler/routine_controller.h"
#include "framework/util/timestamp_util.h"

namespace App {

using std::chrono::seconds;

int NowStamp() {
    return ClampToInt(TimestampUtil::GetTimestamp());
}

std::chrono::milliseconds TimeSince(int stamp) {
    return WallClock::Now() - TimestampUtil::UtcDateTimeFromTimestamp(stamp);
}

void Countdown::Start(Wait wait) {
    Stop();
    _task = RoutineController::StartRoutine(ChangeTimer(std::move(wait)));
}

void Countdown::Stop() {
    if (_task) _task->Stop();
}

Routine Countdown::ChangeTimer(Wait wait) {
    for (auto passed = TimeSince(wait.Since); passed < seconds(wait.Period()); passed += 1s) {
        // Rounded down: 12.3 seconds into a period of 60 shows 47.
        wait.Tick(std::chrono::floor<seconds>(seconds(wait.Period()) - passed));
        co_await ScaledDelay(1s);
    }
    // Ended comes at least a frame after the start, even if the period was already over.
    co_await NextFrame();
    wait.Ended();
}

}  // namespace App
