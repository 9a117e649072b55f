// The committed fuzz seeds of the zone-file reader are the sample files of the
// test writer. ZAT_WRITE_FUZZ_SEEDS=1 rewrites them after a writer change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "zone/zone_file/zone_file_testutil.h"

namespace {

TEST(ZoneFileFuzzSeeds, MatchTheWriter) {
    const std::filesystem::path folder =
        std::filesystem::path(ZAT_SOURCE_DIR) / "zone/zone_file/zone_file_fuzz_corpus";
    const auto files = SampleZoneFiles();
    const bool rewrite = std::getenv("ZAT_WRITE_FUZZ_SEEDS") != nullptr;
    if (rewrite) std::filesystem::create_directories(folder);
    for (std::size_t n = 0; n < files.size(); ++n) {
        const std::filesystem::path path = folder / ("zone_" + std::to_string(n) + ".zuz");
        if (rewrite) {
            std::ofstream out(path, std::ios::binary);
            out.write(reinterpret_cast<const char*>(files[n].data()),
                      static_cast<std::streamsize>(files[n].size()));
        }
        std::ifstream in(path, std::ios::binary);
        const std::vector<std::uint8_t> committed((std::istreambuf_iterator<char>(in)),
                                                  std::istreambuf_iterator<char>());
        EXPECT_EQ(committed, files[n]) << path;
    }
}

}  // namespace
