#pragma once

#include <cmath>
#include <string>

#include "base/format.h"

namespace App {

/// "m:ss", with neither the sign nor whole hours.
inline std::string ClockText(double seconds) {
    const long long whole = std::llround(std::abs(seconds) * 1000) / 1000;
    return Velmor::Format("{0}:{1:02}", whole / 60 % 60, whole % 60);
}

}  // namespace App
