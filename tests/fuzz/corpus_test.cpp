/*
 * Replays the stored inputs of each fuzz target as an ordinary test, one for each target and named
 * after it.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "fuzz/fuzz_targets.h"
#include "platform/storage/files.h"

namespace Velmor::Testing {
namespace {

class FuzzCorpus : public testing::TestWithParam<FuzzTarget> {};

INSTANTIATE_TEST_SUITE_P(, FuzzCorpus, testing::ValuesIn(FUZZ_TARGETS),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_P(FuzzCorpus, ReplaysWithoutAFinding) {
    int replayed = 0;
    for (const auto& file : std::filesystem::directory_iterator(FilePath(FUZZ_CORPUS) / GetParam().Name)) {
        EXPECT_NO_THROW(GetParam().Run(AsBytes(ReadFile(file).value()))) << file;
        ++replayed;
    }
    // Without this, an empty folder would pass although nothing had been run.
    EXPECT_GT(replayed, 0);
}

}  // namespace
}  // namespace Velmor::Testing
