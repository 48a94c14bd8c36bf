#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "base/log.h"
#include "base/wall_clock.h"
#include "platform/storage/files.h"

namespace Velmor::Testing {

/// One frame at 60 a second.
inline constexpr Duration FRAME{16'666'667};

/// The wall time at which every test starts: Monday 2 March 2026, 12:00 UTC.
inline constexpr WallTime START_TIME{1'772'452'800s};

/// Every test runs in a sandbox that is set up for it: a `Runtime`, an open and empty `DataFolder` that is removed
/// afterwards, a seeded generator, a wall time that follows the stepped clock, and a captured log. The log is printed
/// when the test fails, or as it is written when STOREYS_TEST_LOG is set.
class Sandbox {
public:
    /// A folder for the test's own files; the data folder lies in it.
    static FilePath Folder();

    /// Closes the data folder, runs `meanwhile` and opens it again, as a restart does.
    static void ReopenDataFolder(const std::function<void()>& meanwhile = {});

    /// Runs the calling test once more in a second process on the same data folder, and fails if that fails. The test
    /// tells the two runs apart by `IsRestart`, and must have shut down its game before it calls this.
    static void Restart();
    static bool IsRestart();

    /// The same with a process that never ends by itself and is killed once `due` answers true. Call it while the data
    /// folder is closed.
    static void RestartAndKill(const std::function<bool()>& due);

    static std::vector<LogRecord> LogRecords();
    static void ForgetLog();

    /// How many lines of the log contain `text`.
    static int Logged(std::string_view text);
};

/// Pumps the main thread's jobs and advances the clock, a frame at a time. Tests with an engine step that instead.
void StepFrames(int count = 1);
void StepFor(Duration length);

/// Pumps the main thread's jobs until `done` answers true, for work on real threads; false after `limit` of real time.
/// The clock stands still in `PumpUntil`, and keeps up with real time in `RunUntil`.
[[nodiscard]] bool PumpUntil(const std::function<bool()>& done, Duration limit = 20s);
[[nodiscard]] bool RunUntil(const std::function<bool()>& done, Duration limit = 20s);

/// How often a long test repeats: `usual`, unless the environment variable says otherwise for a run by hand.
int Repetitions(const char* variable, int usual);

/// Writes a file, making its folder, and fails the test if it cannot.
void PutFile(const FilePath& path, std::string_view content);

}  // namespace Velmor::Testing
