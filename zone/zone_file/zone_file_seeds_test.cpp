// The committed fuzz seeds of the zone-file reader are the sample files of the
// test writer. ZAT_WRITE_FUZZ_SEEDS=1 rewrites them after a writer change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/fuzz_seeds_testutil.h"
#include "zone/zone_file/zone_file_testutil.h"

namespace {

TEST(ZoneFileFuzzSeeds, MatchTheWriter) {
    const std::filesystem::path folder =
        std::filesystem::path(ZAT_SOURCE_DIR) / "zone/zone_file/zone_file_fuzz_corpus";
    const auto files = SampleZoneFiles();
    for (std::size_t n = 0; n < files.size(); ++n)
        fuzzseeds::ExpectCommittedSeed(folder, "zone_" + std::to_string(n) + ".zuz", files[n]);
}

}  // namespace
