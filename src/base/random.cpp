/*
 * Draws all numbers from one generator behind a mutex.
 */
#include "base/random.h"

#include <mutex>
#include <random>

namespace Velmor {
namespace {

std::mutex mutex;
std::mt19937_64 generator{std::random_device{}()};

std::uint64_t Next() {
    const std::scoped_lock lock(mutex);
    return generator();
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    const std::scoped_lock lock(mutex);
    generator.seed(seed);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened, because the span can exceed `int`: from -2000000000 to 2000000000 it is 4000000000.
    const auto span = static_cast<std::uint64_t>(std::int64_t{max} - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

float Random::Range(float min, float max) {
    return max <= min ? min : min + static_cast<float>(Value()) * (max - min);
}

double Random::Value() {
    // Keeps 53 bits, which a double holds exactly, so the result cannot round up to 1.
    return static_cast<double>(Next() >> 11) * 0x1p-53;
}

}  // namespace Velmor
