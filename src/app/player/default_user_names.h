#pragma once

#include <string_view>

namespace App {

/// Nicknames for players who have not chosen one.
struct DefaultUserNames {
    /// Picked by the time of day, not by the game's random numbers.
    static std::string_view GetRandomName();
};

}  // namespace App
