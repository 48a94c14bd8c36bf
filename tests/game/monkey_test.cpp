/*
 * Plays one Monkey for each seed; the range leaves out its end, so a count of 4 gives the seeds 1
 * to 4.
 */
#include "support/game/monkey.h"

#include <gtest/gtest.h>

namespace App::Testing {
namespace {

class MonkeyTest : public testing::TestWithParam<int> {};

TEST_P(MonkeyTest, TheGameKeepsWorking) {
    Monkey(GetParam()).PlayRounds(Repetitions("STOREYS_ROUNDS", 2));
}

INSTANTIATE_TEST_SUITE_P(Seed, MonkeyTest, testing::Range(1, 1 + Repetitions("STOREYS_SEEDS", 4)),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace App::Testing
