// The committed fuzz seeds of the terrain-file readers are the sample files
// of the test writer. ZAT_WRITE_FUZZ_SEEDS=1 rewrites them after a writer
// change.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/fuzz_seeds_testutil.h"
#include "zone/terrain_file/terrain_file_testutil.h"

namespace {

TEST(TerrainFileFuzzSeeds, MatchTheWriter) {
    const std::filesystem::path folder =
        std::filesystem::path(ZAT_SOURCE_DIR) / "zone/terrain_file/terrain_file_fuzz_corpus";
    const auto files = SampleChunkedTerrainFiles();
    for (std::size_t n = 0; n < files.size(); ++n)
        fuzzseeds::ExpectCommittedSeed(folder, "terrain_" + std::to_string(n) + ".raw", files[n]);
    fuzzseeds::ExpectCommittedSeed(folder, "legacy.raw", SampleLegacyTerrainFile());
}

}  // namespace
