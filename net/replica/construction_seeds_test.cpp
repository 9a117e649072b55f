// The committed seeds of the construction fuzz target are heads written by
// WriteConstructionHeader. ZAT_WRITE_FUZZ_SEEDS=1 rewrites them.
#include <gtest/gtest.h>

#include "platform/fuzz_seeds_testutil.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "net/replica/construction_header.h"
#include "platform/net/bit_stream.h"

namespace zatnet {
namespace {

std::vector<std::vector<std::uint8_t>> ConstructionSeeds() {
    std::vector<std::vector<std::uint8_t>> seeds;
    auto add = [&](const ConstructionHeader& header) {
        net::BitStream stream;
        WriteConstructionHeader(stream, header);
        stream.Write(std::uint32_t{0x12345678});
        seeds.push_back(stream.Bytes());
    };
    ConstructionHeader plain;
    plain.objectId = 1000;
    plain.templateId = 6010;
    plain.timeSinceCreated = 12;
    add(plain);
    ConstructionHeader full = plain;
    full.nameLength = 5;
    full.name = u"Brick";
    full.config.SetInt32(u"custom", 3);
    full.trigger = true;
    full.spawnerId = 77;
    full.spawnerNodeId = 2;
    full.scale = 0.5f;
    full.objectWorldState = 1;
    full.gmLevel = 9;
    add(full);
    ConstructionHeader longName = plain;
    longName.nameLength = 40;
    longName.name = std::u16string(40, u'n');
    add(longName);
    return seeds;
}

TEST(ConstructionFuzzSeeds, CommittedSeedsAreWhatTheWriterMakes) {
    const std::filesystem::path folder =
        std::filesystem::path(ZAT_SOURCE_DIR) / "net/replica/construction_fuzz_corpus";
    fuzzseeds::ExpectCommittedSeeds(folder, ConstructionSeeds());
}

}  // namespace
}  // namespace zatnet
