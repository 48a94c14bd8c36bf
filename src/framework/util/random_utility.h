#pragma once

#include "base/numbers.h"
#include "base/ordered_map.h"
#include "base/random.h"

namespace Velmor {

/// Random picks from the game's shared generator.
class RandomUtility {
public:
    /// A key, with the chance of its weight in the total; the key type's default when no weight is above zero.
    template <class Key>
    static Key GetWeightedRandom(const OrderedMap<Key, int>& weights) {
        int total = 0;
        for (const auto& [key, weight] : weights) total = SaturatingAdd(total, weight);

        const int drawn = Random::Range(0, total);
        std::int64_t sum = 0;
        for (const auto& [key, weight] : weights) {
            sum += weight;
            if (sum > drawn) return key;
        }
        return Key{};
    }
};

}  // namespace Velmor
