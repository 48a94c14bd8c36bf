/*
 * Prints records to standard error and passes them on to the registered hooks. A record gets its
 * stack first, is then printed, and reaches the hooks only if its thread is not already inside a
 * listener, which keeps a listener that logs from calling itself without end. One mutex guards the
 * hooks and their call counts; it is released while a listener runs.
 */
#include "base/log.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include <execinfo.h>

#include "base/fatal_error.h"
#include "base/main_thread.h"
#include "base/text.h"
#include "base/type_name.h"

namespace Velmor {
namespace {

struct Hook {
    LogHook::Threads Threads;
    std::function<void(const LogRecord&)> Listener;
    // Calls now running on all threads; the destructor of the LogHook waits on this.
    int Calls = 0;
    // Tells a thread still walking an older copy of the map to skip this hook.
    bool Removed = false;
};

constexpr std::array LEVEL_NAMES{"info", "warning", "error", "exception"};

std::atomic<bool> printing = true;

std::mutex mutex;
std::condition_variable callEnded;
std::map<std::uint64_t, std::shared_ptr<Hook>> hooks;
std::uint64_t lastHookId = 0;
thread_local const Hook* runningHook = nullptr;

std::string CaptureStack() {
    std::array<void*, 24> frames{};
    const int count = backtrace(frames.data(), frames.size());
    const std::unique_ptr<char*, void (*)(void*)> names(backtrace_symbols(frames.data(), count), std::free);
    std::string stack;
    for (int i = 0; names && i < count; ++i) {
        const std::string_view name = names.get()[i];
        // Cuts the directories off. Without a slash, npos + 1 wraps to 0 and the whole name stays.
        stack.append(name.substr(name.rfind('/') + 1)).push_back('\n');
    }
    return stack;
}

/// The C0 and C1 controls and delete, what turns text around, and what some viewers take for the end of a line.
bool IsControl(char32_t character) {
    return character < 0x20 || (character >= 0x7F && character <= 0x9F) || character == 0x2028 || character == 0x2029 ||
           (character >= 0x202A && character <= 0x202E) || (character >= 0x2066 && character <= 0x2069);
}

/// Messages quote outside text, which must not forge a line or steer the terminal. A byte that is not UTF-8 is shown
/// as U+FFFD, since a terminal that reads single bytes would take a lone 0x9B for a control too.
std::string Printable(std::string_view text) {
    const bool ascii = std::ranges::all_of(text, [](unsigned char c) { return c < 0x80; });
    if (ascii) {
        std::string line(text);
        std::ranges::replace_if(
            line, [](unsigned char c) { return IsControl(c); }, ' ');
        return line;
    }
    std::u32string characters = DecodeUtf8(text);
    std::ranges::replace_if(characters, IsControl, U' ');
    return EncodeUtf8(characters);
}

void Print(const LogRecord& record) {
    // The line break is added after the cleaning, which would turn it into a space.
    std::string line =
        Printable(Format("[{0}] {1}", LEVEL_NAMES[static_cast<int>(record.Level)], record.Message)) + '\n';
    std::fputs(line.c_str(), stderr);
}

void Notify(const LogRecord& record) {
    std::unique_lock lock(mutex);
    // Walks a copy, as the map may change while the lock is released; the shared pointers keep
    // each hook alive through its call.
    for (const auto& [id, hook] : std::map(hooks)) {
        if (hook->Removed || (hook->Threads == LogHook::Threads::Main && !MainThread::IsCurrent())) continue;
        ++hook->Calls;
        lock.unlock();
        runningHook = hook.get();
        // A listener's exception is caught here, so the count below still drops and a waiting
        // destructor wakes.
        LogExceptions([&, &listener = hook->Listener] { listener(record); });
        runningHook = nullptr;
        lock.lock();
        --hook->Calls;
        callEnded.notify_all();
    }
}

}  // namespace

void Log::Write(LogLevel level, std::string message) {
    const LogRecord record{level, std::move(message), level >= LogLevel::Error ? CaptureStack() : ""};
    if (printing) Print(record);
    if (!runningHook) Notify(record);
}

void Log::Exception(const std::exception& error) {
    if (const auto* fatal = dynamic_cast<const FatalError*>(&error)) return fatal->Report();
    Write(LogLevel::Exception, ShortTypeName(typeid(error)) + ": " + error.what());
}

void Log::SetPrinting(bool value) {
    printing = value;
}

LogHook::LogHook(Threads threads, std::function<void(const LogRecord&)> listener) {
    const std::scoped_lock lock(mutex);
    _id = ++lastHookId;
    hooks[_id] = std::make_shared<Hook>(Hook{threads, std::move(listener)});
}

LogHook::~LogHook() {
    std::unique_lock lock(mutex);
    const auto hook = hooks.extract(_id).mapped();
    hook->Removed = true;
    // A listener may destroy its own hook, and its call cannot end before this returns. Waiting
    // for zero would hang, so that one call is allowed for: with two running, the wait ends when
    // the other finishes.
    const int ownCalls = runningHook == hook.get() ? 1 : 0;
    callEnded.wait(lock, [&] { return hook->Calls == ownCalls; });
}

}  // namespace Velmor
