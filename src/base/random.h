#pragma once

#include <cstdint>

namespace Velmor {

/// The game's random numbers, on any thread. Seeded, they repeat; they are not for secrets.
class Random {
public:
    static void Seed(std::uint64_t seed);

    /// From `min` up to but not including `max`; `min` when that range is empty.
    static int Range(int min, int max);
    static float Range(float min, float max);

    /// From 0 up to but not including 1.
    static double Value();
};

}  // namespace Velmor
