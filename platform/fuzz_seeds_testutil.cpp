#include "platform/fuzz_seeds_testutil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace fuzzseeds {

bool Rewriting() { return std::getenv("ZAT_WRITE_FUZZ_SEEDS") != nullptr; }

void ExpectCommittedSeed(const std::filesystem::path& folder, const std::string& name,
                         const std::vector<std::uint8_t>& bytes) {
    const std::filesystem::path path = folder / name;
    if (Rewriting()) {
        std::filesystem::create_directories(folder);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> committed((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
    EXPECT_EQ(committed, bytes) << path;
}

void ExpectCommittedSeeds(const std::filesystem::path& folder,
                          const std::vector<std::vector<std::uint8_t>>& seeds, bool clearFirst) {
    if (Rewriting() && clearFirst) std::filesystem::remove_all(folder);
    for (std::size_t n = 0; n < seeds.size(); ++n)
        ExpectCommittedSeed(folder, "seed_" + std::to_string(n), seeds[n]);
}

}  // namespace fuzzseeds
