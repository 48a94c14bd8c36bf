/*
 * Formats through fmt and falls back to the bare pattern when that throws.
 */
#include "base/format.h"

#include <exception>

namespace Velmor {

std::string FormatArguments(std::string_view pattern, fmt::format_args args) {
    try {
        return fmt::vformat(pattern, args);
    } catch (const std::exception&) {
        return std::string(pattern);
    }
}

}  // namespace Velmor
