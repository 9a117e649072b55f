// The committed seeds of the game-message fuzz targets are what the
// messages' own writers produce. ZAT_WRITE_FUZZ_SEEDS=1 rewrites them after a
// writer or catalogue change.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "messages/game_message_fuzz_seeds_testutil.h"
#include "platform/fuzz_seeds_testutil.h"

namespace {

void ExpectCommittedMessageSeeds(const std::string& folderName,
                                 const std::vector<std::vector<std::uint8_t>>& seeds) {
    ASSERT_FALSE(seeds.empty());
    fuzzseeds::ExpectCommittedSeeds(std::filesystem::path(ZAT_SOURCE_DIR) / "messages" / folderName, seeds,
                                    true);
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
