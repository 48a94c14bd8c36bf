#pragma once

#include <string>
#include <string_view>

#include <fmt/core.h>

namespace Velmor {

std::string FormatArguments(std::string_view pattern, fmt::format_args args);

/// Fills "{0}", "{1:02}" and so on, with no regard to the locale. The pattern may come from a file: a bad one is
/// returned as it stands, and so is any pattern when there are no arguments.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    if constexpr (sizeof...(args) == 0) {
        return std::string(pattern);
    } else {
        return FormatArguments(pattern, fmt::make_format_args(args...));
    }
}

}  // namespace Velmor
