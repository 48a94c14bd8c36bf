/*
 * Surrounds each test with a fresh folder, runtime, seed, wall time and captured log, held in the
 * global `current`. A listener registered in `main` builds them before the test's fixture is
 * constructed and drops them after it is destroyed. For a restart, the same program is spawned
 * with a filter for the running test, and an environment variable hands it the first process's
 * folder. The free functions below drive the main thread's jobs, either by whole frames or against
 * real time.
 */
#include "support/sandbox.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <optional>

#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/main_thread.h"
#include "base/numbers.h"
#include "base/random.h"
#include "base/runtime.h"
#include "platform/device/device.h"
#include "platform/sdk/sdk.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/packaged_files.h"

namespace Velmor::Testing {
namespace {

// Its value is the folder to take over; its mere presence marks the second process.
constexpr const char* RESTART_VARIABLE = "STOREYS_TEST_RESTART_IN";

class Surroundings {
public:
    Surroundings() {
        Random::Seed(1);
        WallClock::Set(START_TIME);
        Device::SetBrowser([](const std::string& url) { Log::Info("Browser: {0}", url); });
    }

    ~Surroundings() {
        // The order matters: SDKs are released while the runtime still exists, and the data folder
        // is closed before its files are deleted.
        Sdks::ReleaseAll();
        _runtime.reset();
        InterceptWrites(nullptr);
        PackagedFiles::SetFolder({});
        Data.reset();
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code error;
        // The second process leaves the folder alone, because the first goes on using it.
        if (!Sandbox::IsRestart()) std::filesystem::remove_all(Folder, error);
    }

    // Hands out a copy made under the lock, as other threads may be logging meanwhile.
    std::vector<LogRecord> Records() {
        const std::scoped_lock lock(_mutex);
        return _records;
    }

    void Forget() {
        const std::scoped_lock lock(_mutex);
        _records = std::vector<LogRecord>();
    }

    // Members are initialised in the order of declaration, which matters here: the data folder
    // needs this path, the hook needs the mutex and the records, and the runtime comes last so
    // that its own start is logged.
    const FilePath Folder = MakeFolder();
    std::optional<DataFolder> Data{Folder / "data"};

private:
    static FilePath MakeFolder() {
        if (const char* inherited = std::getenv(RESTART_VARIABLE)) return inherited;
        std::string pattern = std::filesystem::temp_directory_path() / "storeys-test-XXXXXX";
        // `mkdtemp` replaces the six X's in place, so `pattern` holds the real path afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("Cannot make " + pattern);
        return pattern;
    }

    std::mutex _mutex;
    std::vector<LogRecord> _records;
    LogHook _hook{LogHook::Threads::Any, [this](const LogRecord& record) {
                      const std::scoped_lock lock(_mutex);
                      _records.push_back(record);
                  }};
    std::optional<Runtime> _runtime{std::in_place};
};

// Empty outside a test, so Sandbox's functions may be called only while one runs.
std::optional<Surroundings> current;

class SandboxListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { current.emplace(); }

    void OnTestEnd(const testing::TestInfo& test) override {
        // Must come before the reset, which destroys the records.
        if (test.result()->Failed()) PrintLog();
        current.reset();
    }

    static void PrintLog() {
        const auto records = current->Records();
        // The last 80 at most: of 200 records, those from 120 on; of 50, all.
        const auto shown = std::min<std::ptrdiff_t>(std::ssize(records), 80);
        std::for_each(records.end() - shown, records.end(),
                      [](const LogRecord& record) { std::printf("  log: %.400s\n", record.Message.c_str()); });
    }
};

// Asks `done` before anything else, so a condition that already holds pumps nothing and succeeds
// even with a limit of zero.
bool Pump(const std::function<bool()>& done, Duration limit, bool moveClock) {
    using std::chrono::steady_clock;
    const auto start = steady_clock::now();
    for (auto last = start; !done();) {
        if (last - start > limit) return false;
        // The deadline lets `done` be asked again soon even when no job arrives, as it may depend
        // on another process.
        MainThread::WaitForJobs(last + 2ms);
        MainThread::Pump();
        const auto now = steady_clock::now();
        if (moveClock) Clock::Advance(now - last);
        last = now;
    }
    return true;
}

/// Returns how the second process ended, as `waitpid` tells it.
int RunAgain(const std::function<void(pid_t)>& meanwhile) {
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    std::string program = std::filesystem::read_symlink("/proc/self/exe");
    std::string filter = Format("--gtest_filter={0}.{1}", test.test_suite_name(), test.name());
    std::string variable = Format("{0}={1}", RESTART_VARIABLE, Sandbox::Folder().string());
    // These arrays only point into the strings above, which must outlive the spawn, and each has
    // to end with a null.
    std::vector<char*> arguments{program.data(), filter.data(), nullptr};
    std::vector<char*> environment{variable.data()};
    for (char** entry = environ; *entry; ++entry) environment.push_back(*entry);
    environment.push_back(nullptr);

    pid_t child = 0;
    int status = posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments.data(), environment.data());
    // Puts the error number where `waitpid` keeps an exit code, so a failed spawn reads as a
    // failed run: 2 becomes 512. `meanwhile` is then not called.
    if (status != 0) return status << 8;
    // Runs before the blocking wait, so it has to kill a child that would not end by itself.
    meanwhile(child);
    waitpid(child, &status, 0);
    return status;
}

}  // namespace

FilePath Sandbox::Folder() {
    return current->Folder;
}

void Sandbox::ReopenDataFolder(const std::function<void()>& meanwhile) {
    // Closed first, so that the second process can open the same folder during `meanwhile`.
    current->Data.reset();
    if (meanwhile) meanwhile();
    current->Data.emplace(Folder() / "data");
}

void Sandbox::Restart() {
    // Keeps the second process from starting a third.
    ASSERT_FALSE(IsRestart());
    ReopenDataFolder([] { EXPECT_EQ(RunAgain([](pid_t) {}), 0) << "in the second process"; });
}

void Sandbox::RestartAndKill(const std::function<bool()>& due) {
    const int status = RunAgain([&](pid_t child) {
        EXPECT_TRUE(PumpUntil(due, 60s));
        // Sent even if `due` never came true, or the wait for the child might not end.
        kill(child, SIGKILL);
    });
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "The second process ended by itself";
}

bool Sandbox::IsRestart() {
    return std::getenv(RESTART_VARIABLE) != nullptr;
}

std::vector<LogRecord> Sandbox::LogRecords() {
    return current->Records();
}

void Sandbox::ForgetLog() {
    current->Forget();
}

int Sandbox::Logged(std::string_view text) {
    return static_cast<int>(std::ranges::count_if(
        LogRecords(), [&](const LogRecord& record) { return record.Message.find(text) != std::string::npos; }));
}

void StepFrames(int count) {
    for (int i = 0; i < count; ++i) {
        // Jobs run at the frame's starting time; the clock moves on after them.
        MainThread::Pump();
        Clock::Advance(FRAME);
    }
}

void StepFor(Duration length) {
    // Rounds up to whole frames: 20ms takes two, 200ms twelve, and zero none.
    StepFrames(static_cast<int>((length + FRAME - 1ns) / FRAME));
}

bool PumpUntil(const std::function<bool()>& done, Duration limit) {
    return Pump(done, limit, false);
}

bool RunUntil(const std::function<bool()>& done, Duration limit) {
    return Pump(done, limit, true);
}

int Repetitions(const char* variable, int usual) {
    const char* text = std::getenv(variable);
    // A value that is not a number counts as unset.
    return text ? ParseInt(text).value_or(usual) : usual;
}

void PutFile(const FilePath& path, std::string_view content) {
    ASSERT_FALSE(WriteFileAtomically(path, content)) << path;
}

}  // namespace Velmor::Testing

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    // Set after the command line has been parsed, so it overrides a style given there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Velmor::Log::SetPrinting(std::getenv("STOREYS_TEST_LOG") != nullptr);
    setenv("no_proxy", "*", 1);  // Or a proxy of the user's would get what is meant for the test servers.
    // GoogleTest takes the listener over.
    testing::UnitTest::GetInstance()->listeners().Append(new Velmor::Testing::SandboxListener);
    return RUN_ALL_TESTS();
}
