// The committed seeds of the game-message fuzz targets are what the
// messages' own writers produce. ZAT_WRITE_FUZZ_SEEDS=1 rewrites them after a
// writer or catalogue change.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "messages/game_message_fuzz_seeds_testutil.h"

namespace {

void ExpectCommittedMessageSeeds(const std::string& folderName,
                                 const std::vector<std::vector<std::uint8_t>>& seeds) {
    const std::filesystem::path folder = std::filesystem::path(ZAT_SOURCE_DIR) / "messages" / folderName;
    const bool rewrite = std::getenv("ZAT_WRITE_FUZZ_SEEDS") != nullptr;
    if (rewrite) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ASSERT_FALSE(seeds.empty());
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

TEST(GameMessageFuzzSeeds, BodySeedsMatchTheWriters) {
    ExpectCommittedMessageSeeds("game_message_body_fuzz_corpus", GameMessageBodyFuzzSeeds());
}

TEST(GameMessageFuzzSeeds, UiSeedsMatchTheWriters) {
    ExpectCommittedMessageSeeds("game_message_ui_fuzz_corpus", GameMessageUiFuzzSeeds());
}

TEST(GameMessageFuzzSeeds, ContainerSeedsMatchTheWriters) {
    ExpectCommittedMessageSeeds("game_message_containers_fuzz_corpus", GameMessageContainerFuzzSeeds());
}

}  // namespace
