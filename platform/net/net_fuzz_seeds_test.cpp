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

#include "platform/fuzz_seeds_testutil.h"
#include "platform/net/bit_stream.h"
#include "platform/net/net_fuzz_seeds_testutil.h"

namespace {

void ExpectCommittedSeeds(const std::string& folderName,
                          const std::vector<std::vector<std::uint8_t>>& seeds) {
    fuzzseeds::ExpectCommittedSeeds(std::filesystem::path(ZAT_SOURCE_DIR) / "platform/net" / folderName,
                                    seeds);
}

TEST(NetFuzzSeeds, BitStreamSeedsMatchTheWriter) {
    ExpectCommittedSeeds("bit_stream_fuzz_corpus", BitStreamFuzzSeeds());
}

TEST(NetFuzzSeeds, FragmentSeedsMatchTheWriter) {
    ExpectCommittedSeeds("fragments_fuzz_corpus", FragmentFuzzSeeds());
}

}  // namespace
