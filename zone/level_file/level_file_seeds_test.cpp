// The committed fuzz seeds of the level-file reader are the sample files of
// the test writer. ZAT_WRITE_FUZZ_SEEDS=1 rewrites them after a writer change.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/fuzz_seeds_testutil.h"
#include "zone/level_file/level_file_testutil.h"

namespace {

TEST(LevelFileFuzzSeeds, MatchTheWriter) {
    const std::filesystem::path folder =
        std::filesystem::path(ZAT_SOURCE_DIR) / "zone/level_file/level_file_fuzz_corpus";
    const auto files = SampleLevelFiles();
    for (std::size_t n = 0; n < files.size(); ++n)
        fuzzseeds::ExpectCommittedSeed(folder, "level_" + std::to_string(n) + ".lvl", files[n]);
}

}  // namespace
