#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "base/format.h"

namespace Velmor {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogRecord {
    LogLevel Level;
    std::string Message;
    /// The calls that led to the line, one a row; taken for errors and exceptions only.
    std::string Stack;
};

/// The application's log: a line per message on standard error, from any thread. With arguments, the message is a
/// pattern for `Format`.
class Log {
public:
    static void Write(LogLevel level, std::string message);

    template <class... Args>
    static void Info(std::string_view message, const Args&... args) {
        Write(LogLevel::Info, Format(message, args...));
    }

    template <class... Args>
    static void Warning(std::string_view message, const Args&... args) {
        Write(LogLevel::Warning, Format(message, args...));
    }

    template <class... Args>
    static void Error(std::string_view message, const Args&... args) {
        Write(LogLevel::Error, Format(message, args...));
    }

    /// Writes "<type>: <what>" at the exception level.
    static void Exception(const std::exception& error);

    /// Whether lines reach standard error. Hooks hear them either way.
    static void SetPrinting(bool printing);
};

/// Hears log lines for as long as it lives; its destructor waits for calls on other threads to end. What a listener
/// itself logs is printed but not heard.
class LogHook {
public:
    enum class Threads {
        Any,   ///< Every line, on the thread that wrote it.
        Main,  ///< Only the lines written on the main thread.
    };

    LogHook(Threads threads, std::function<void(const LogRecord&)> listener);
    LogHook(const LogHook&) = delete;
    LogHook& operator=(const LogHook&) = delete;
    ~LogHook();

private:
    std::uint64_t _id;
};

/// Runs `action` and logs what it throws. This is the outer edge of a frame's step or a thread's job.
template <class Action>
void LogExceptions(Action&& action) {
    try {
        action();
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

}  // namespace Velmor
