/*
 * Checks that budgets on one Pool stay within its limit together and give back their share when
 * they end, first in turn and then from four threads. CountRoom either takes the room or throws
 * Exceeded.
 */
#include "backend/client/serialization/value_budget.h"

#include <atomic>
#include <latch>
#include <optional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace Velmor {
namespace {

constexpr std::size_t SLOTS = ValueBudget::MAX_BYTES / sizeof(DravoValue);

TEST(ValueBudget, DocumentsReadAtOnceShareOnePoolAndGiveBackWhatTheyCounted) {
    ValueBudget::Pool pool;
    std::optional<ValueBudget> first(pool);
    first->CountRoom(SLOTS * 3 / 4, false);

    ValueBudget second(pool);
    EXPECT_THROW(second.CountRoom(SLOTS / 2, false), ValueBudget::Exceeded);
    first.reset();
    ValueBudget third(pool);
    // `second` is still alive, so this fits only if its refused half was not kept.
    EXPECT_NO_THROW(third.CountRoom(SLOTS * 3 / 4, false));

    // Alone, a budget still has the whole limit.
    ValueBudget alone;
    EXPECT_NO_THROW(alone.CountRoom(SLOTS * 3 / 4, false));
}

TEST(ValueBudget, ThreadsThatCountAtOnceNeverTakeMoreThanThePool) {
    constexpr std::size_t STEP = 1024;
    ValueBudget::Pool pool;
    std::atomic<std::size_t> granted = 0;
    // Must equal the number of threads, or they wait for ever. If one budget ended early, others
    // could take its room again and `granted` could pass SLOTS.
    std::latch stopped(4);
    std::vector<std::jthread> readers;
    for (int i = 0; i < 4; ++i) {
        readers.emplace_back([&] {
            ValueBudget budget(pool);
            try {
                for (;;) {
                    budget.CountRoom(STEP, false);
                    granted += STEP;
                }
            } catch (const ValueBudget::Exceeded&) {
            }
            // Each holds what it counted until all have stopped.
            stopped.arrive_and_wait();
        });
    }
    readers.clear();
    EXPECT_LE(granted.load(), SLOTS);
    EXPECT_GT(granted.load(), SLOTS - STEP);
}

}  // namespace
}  // namespace Velmor
