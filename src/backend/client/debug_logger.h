#pragma once

#include <atomic>
#include <string_view>

#include "base/log.h"

namespace Velmor {

/// The back-end library's way into the log: stamps each line with the time, and can be switched off. With arguments,
/// the message is a pattern for `Format`.
class DebugLogger {
public:
    static inline std::atomic<bool> IsEnabled = true;

    template <class... Args>
    static void Log(std::string_view message, const Args&... args) {
        if (IsEnabled) Write(LogLevel::Info, Format(message, args...));
    }

    template <class... Args>
    static void LogWarning(std::string_view message, const Args&... args) {
        if (IsEnabled) Write(LogLevel::Warning, Format(message, args...));
    }

    template <class... Args>
    static void LogError(std::string_view message, const Args&... args) {
        if (IsEnabled) Write(LogLevel::Error, Format(message, args...));
    }

private:
    static void Write(LogLevel level, std::string_view message);
};

}  // namespace Velmor
