#pragma once

#include <cstdint>
#include <iterator>

namespace Velmor {

/// The game's random numbers, on any thread. Seeded, they repeat; they are not for secrets.
class Random {
public:
    static void Seed(std::uint64_t seed);

    /// From `min` up to but not including `max`; `min` when that range is empty.
    static int Range(int min, int max);
    static float Range(float min, float max);

    /// One of the items, of which there must be some.
    template <class Items>
    static auto Pick(const Items& items) {
        return items[Range(0, static_cast<int>(std::size(items)))];
    }

    /// From 0 up to but not including 1.
    static double Value();
};

}  // namespace Velmor
