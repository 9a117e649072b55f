// The committed fuzz seeds of the networking layer come from its own writers.
// ZAT_WRITE_FUZZ_SEEDS=1 rewrites them after a writer change.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/net/bit_stream.h"
#include "platform/net/net_fuzz_seeds_testutil.h"

namespace {

void ExpectCommittedSeeds(const std::string& folderName,
                          const std::vector<std::vector<std::uint8_t>>& seeds) {
    const std::filesystem::path folder = std::filesystem::path(ZAT_SOURCE_DIR) / "platform/net" / folderName;
    const bool rewrite = std::getenv("ZAT_WRITE_FUZZ_SEEDS") != nullptr;
    if (rewrite) std::filesystem::create_directories(folder);
    for (std::size_t n = 0; n < seeds.size(); ++n) {
        const std::filesystem::path path = folder / ("seed_" + std::to_string(n));
        if (rewrite) {
            std::ofstream out(path, std::ios::binary);
            out.write(reinterpret_cast<const char*>(seeds[n].data()),
                      static_cast<std::streamsize>(seeds[n].size()));
        }
        std::ifstream in(path, std::ios::binary);
        const std::vector<std::uint8_t> committed((std::istreambuf_iterator<char>(in)),
                                                  std::istreambuf_iterator<char>());
        EXPECT_EQ(committed, seeds[n]) << path;
    }
}

TEST(NetFuzzSeeds, BitStreamSeedsMatchTheWriter) {
    ExpectCommittedSeeds("bit_stream_fuzz_corpus", BitStreamFuzzSeeds());
}

TEST(NetFuzzSeeds, FragmentSeedsMatchTheWriter) {
    ExpectCommittedSeeds("fragments_fuzz_corpus", FragmentFuzzSeeds());
}

}  // namespace
