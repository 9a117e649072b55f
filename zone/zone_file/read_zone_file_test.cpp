#include "zone/zone_file/read_zone_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "zone/zone_file/zone_file_testutil.h"

namespace {

class ZoneFileBytes {
public:
    ZoneFileBytes& U8(std::uint8_t value) {
        bytes.push_back(value);
        return *this;
    }
    ZoneFileBytes& U32(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(value >> shift));
        return *this;
    }
    ZoneFileBytes& Text(const std::string& text) {
        U8(static_cast<std::uint8_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    std::vector<std::uint8_t> bytes;
};

bool ReadZoneFileExact(ZoneFileData& data, const std::vector<std::uint8_t>& bytes) {
    // An exact-size heap copy, so that a sanitizer build sees any read past it.
    std::vector<std::uint8_t> copy(bytes);
    return ReadZoneFile(data, copy.data(), copy.size());
}

TEST(ReadZoneFile, OldVersionsAreReadAsVersionTwenty) {
    // Version 5: no revision word, no spawn point, a one-byte scene count,
    // entries of one u32 each, no texts, transitions or path data.
    const auto bytes = ZoneFileBytes().U32(5).U32(1100).U8(2).U32(3).U32(7).U8(0).Text("zone.raw").bytes;
    ZoneFileData data;
    EXPECT_TRUE(ReadZoneFileExact(data, bytes));
    EXPECT_EQ(data.m_version, 5u);
    EXPECT_EQ(data.m_effectiveVersion, 20u);
    EXPECT_EQ(data.m_revisionWord, 0u);
    EXPECT_EQ(data.m_worldId, 1100u);
    EXPECT_EQ(data.m_sceneCount, 2u);
    ASSERT_EQ(data.m_scenes.size(), 2u);
    EXPECT_EQ(data.m_scenes.at(3).at(0).m_sceneId, ZatSceneID(3, 0));
    EXPECT_EQ(data.m_scenes.at(7).at(0).m_sceneId, ZatSceneID(7, 0));
    EXPECT_TRUE(data.m_scenes.at(7).at(0).m_fileName.empty());
    EXPECT_EQ(data.m_terrainFileName, "zone.raw");
    EXPECT_TRUE(data.m_zoneText1.empty());
    EXPECT_TRUE(data.m_transitions.empty());
    EXPECT_TRUE(data.m_pathData.empty());
    EXPECT_EQ(data.m_spawnRotation, NiQuaternion(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST(ReadZoneFile, VersionThirtySceneIdsComeFromTheEntryOrder) {
    ZoneFileImage image;
    image.version = 30;
    for (int n = 0; n < 255; ++n)
        image.scenes.push_back(MakeSceneRecord(200, 3, "s" + std::to_string(n) + ".lvl", "ignored"));
    ZoneFileData data;
    EXPECT_TRUE(ReadZoneFileExact(data, WriteZoneFileImage(image)));
    ASSERT_EQ(data.m_scenes.size(), 255u);
    EXPECT_EQ(data.m_scenes.at(0).at(0).m_fileName, "s0.lvl");
    EXPECT_EQ(data.m_scenes.at(254).at(0).m_sceneId, ZatSceneID(254, 0));
    EXPECT_EQ(data.m_scenes.at(254).at(0).m_fileName, "s254.lvl");
    EXPECT_TRUE(data.m_scenes.at(254).at(0).m_sceneName.empty());
}

TEST(ReadZoneFile, SceneNumbersAboveTwoFiftyFiveAreTheInvalidScene) {
    // Versions below 30 build the id from the stored number.
    const auto bytes = ZoneFileBytes().U32(29).U32(1).U8(2).U32(256).U32(4).U8(0).Text("").bytes;
    ZoneFileData data;
    EXPECT_TRUE(ReadZoneFileExact(data, bytes));
    ASSERT_EQ(data.m_scenes.count(0xFFFFFFFFu), 1u);
    EXPECT_EQ(data.m_scenes.at(0xFFFFFFFFu).at(0).m_sceneId, ZatSceneID());
    EXPECT_EQ(data.m_scenes.count(4), 1u);
}

TEST(ReadZoneFile, BoundaryScenesAboveTwoFiftyFiveAreTheInvalidScene) {
    // A boundary stores its destination as a scene number too.
    ZoneFileBytes file;
    file.U32(41).U32(0).U32(1);
    for (int n = 0; n < 7; ++n) file.U32(0);  // spawn point
    file.U32(0).U8(2);                        // no scenes, two boundaries
    for (std::uint32_t scene : {255u, 256u}) {
        for (int n = 0; n < 6; ++n) file.U32(0);  // normal and point
        file.U32(0x00021000).U32(scene);          // map 0x1000, instance 2
        for (int n = 0; n < 3; ++n) file.U32(0);  // spawn position
    }
    file.Text("").Text("").Text("").U32(0).U32(0);
    ZoneFileData data;
    EXPECT_TRUE(ReadZoneFileExact(data, file.bytes));
    ASSERT_EQ(data.m_boundaries.size(), 2u);
    EXPECT_EQ(data.m_boundaries[0].m_destinationScene, ZatSceneID(255, 0));
    EXPECT_EQ(data.m_boundaries[0].m_destinationZone, ZatZoneID(0x1000, 2, 0));
    EXPECT_EQ(data.m_boundaries[1].m_destinationScene, ZatSceneID());
}

TEST(ReadZoneFile, VersionThirtyThreeEntriesCarrySixteenMoreBytes) {
    ZoneFileImage image;
    image.scenes = {MakeSceneRecord(4, 0, "a.lvl", "A"), MakeSceneRecord(9, 2, "b.lvl", "B")};
    image.version = 33;
    const auto v33 = WriteZoneFileImage(image);
    image.version = 34;
    const auto v34 = WriteZoneFileImage(image);
    // Version 34 also stores 5 transition points, but there are no transitions.
    EXPECT_EQ(v33.size(), v34.size() + 2 * 16);
    for (const auto* bytes : {&v33, &v34}) {
        ZoneFileData data;
        EXPECT_TRUE(ReadZoneFileExact(data, *bytes));
        EXPECT_EQ(data.m_scenes.at(9).at(2).m_fileName, "b.lvl");
        EXPECT_EQ(data.m_scenes.at(9).at(2).m_sceneName, "B");
        EXPECT_EQ(data.m_scenes.at(4).at(0).m_sceneId, ZatSceneID(4, 0));
    }
}

TEST(ReadZoneFile, TransitionPointsAndSkippedNamesByVersion) {
    struct Case {
        std::uint32_t version;
        std::uint32_t points;
        std::size_t entryBytes;  // one transition, including the skipped name and value
    };
    const std::string name = "transition";  // what the writer stores before version 40
    const std::size_t skipped = 1 + name.size() + 4;
    const Case cases[] = {{32, 2, skipped + 40},
                          {33, 2, skipped + 40},
                          {34, 5, skipped + 100},
                          {38, 5, skipped + 100},
                          {39, 2, skipped + 40},
                          {40, 2, 40},
                          {41, 2, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        ZoneFileImage image;
        image.version = c.version;
        ZoneTransition transition;
        for (std::uint32_t k = 0; k < 5; ++k) {
            transition.m_sceneIds.push_back(ZatSceneID(static_cast<std::int32_t>(k + 1), 0));
            transition.m_points.push_back(NiPoint3(static_cast<float>(k), 1.0f, 2.0f));
        }
        const auto without = WriteZoneFileImage(image);
        image.transitions = {transition};
        const auto with = WriteZoneFileImage(image);
        EXPECT_EQ(with.size() - without.size(), c.entryBytes);

        ZoneFileData data;
        EXPECT_TRUE(ReadZoneFileExact(data, with));
        ASSERT_EQ(data.m_transitions.size(), 1u);
        const ZoneTransition& read = data.m_transitions[0];
        EXPECT_EQ(read.m_pointCount, c.points);
        ASSERT_EQ(read.m_points.size(), c.points);
        ASSERT_EQ(read.m_sceneIds.size(), c.points);
        EXPECT_EQ(read.m_sceneIds.back(), ZatSceneID(static_cast<std::int32_t>(c.points), 0));
        EXPECT_EQ(read.m_points.back(), NiPoint3(static_cast<float>(c.points - 1), 1.0f, 2.0f));
    }
}

TEST(ReadZoneFile, RevisionWordSceneCountAndSpawnPointGates) {
    struct Case {
        std::uint32_t version;
        bool revision;
        bool wideCount;
        bool spawn;
    };
    const Case cases[] = {
        {35, false, false, false}, {36, true, false, false}, {37, true, true, false}, {38, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        ZoneFileImage image;
        image.version = c.version;
        image.revisionWord = 42;
        image.worldId = 1200;
        image.spawnPosition = NiPoint3(1.0f, 2.0f, 3.0f);
        image.spawnRotation = NiQuaternion(0.0f, 1.0f, 0.0f, 0.0f);
        image.scenes = {MakeSceneRecord(1, 0, "a.lvl", "A")};
        image.pathData = {9, 8, 7};
        const auto bytes = WriteZoneFileImage(image);
        // version, [revision], world, [spawn 28], count 1 or 4 bytes
        const std::size_t countAt = 8 + (c.revision ? 4 : 0) + (c.spawn ? 28 : 0);
        EXPECT_EQ(bytes[countAt], 1);
        if (c.wideCount) {
            EXPECT_EQ(bytes[countAt + 1] | bytes[countAt + 2] | bytes[countAt + 3], 0);
        }

        ZoneFileData data;
        EXPECT_TRUE(ReadZoneFileExact(data, bytes));
        EXPECT_EQ(data.m_revisionWord, c.revision ? 42u : 0u);
        EXPECT_EQ(data.m_worldId, 1200u);
        EXPECT_EQ(data.m_spawnPosition, c.spawn ? NiPoint3(1.0f, 2.0f, 3.0f) : NiPoint3(0.0f, 0.0f, 0.0f));
        EXPECT_EQ(data.m_spawnRotation,
                  c.spawn ? NiQuaternion(0.0f, 1.0f, 0.0f, 0.0f) : NiQuaternion(1.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_EQ(data.m_scenes.at(1).at(0).m_fileName, "a.lvl");
        EXPECT_EQ(data.m_pathData, (std::vector<std::uint8_t>{9, 8, 7}));
        EXPECT_EQ(data.m_pathDataSize, 3u);
    }
}

TEST(ReadZoneFile, ALaterEntryForTheSameSceneAndLayerWins) {
    ZoneFileImage image;
    image.scenes = {MakeSceneRecord(5, 1, "first.lvl", "First"), MakeSceneRecord(5, 0, "base.lvl", "Base"),
                    MakeSceneRecord(5, 1, "second.lvl", "Second")};
    ZoneFileData data;
    EXPECT_TRUE(ReadZoneFileExact(data, WriteZoneFileImage(image)));
    ASSERT_EQ(data.m_scenes.at(5).size(), 2u);
    EXPECT_EQ(data.m_scenes.at(5).at(1).m_fileName, "second.lvl");
    EXPECT_EQ(data.m_scenes.at(5).at(1).m_sceneName, "Second");
    EXPECT_EQ(data.m_sceneCount, 3u);
}

TEST(ReadZoneFile, BoundariesAndTexts) {
    ZoneFileImage image;
    image.version = 31;
    ZoneBoundary boundary;
    boundary.m_normal = NiPoint3(1.0f, 0.0f, 0.0f);
    boundary.m_point = NiPoint3(5.0f, 6.0f, 7.0f);
    boundary.m_spawnPosition = NiPoint3(-1.0f, -2.0f, -3.0f);
    boundary.m_destinationZone = ZatZoneID(1300, 2, 0);
    boundary.m_destinationScene = ZatSceneID(4, 0);
    image.boundaries = {boundary, boundary};
    image.terrainFileName = "t.raw";
    image.zoneText1 = "one";
    image.zoneText2 = "two";
    ZoneFileData data;
    EXPECT_TRUE(ReadZoneFileExact(data, WriteZoneFileImage(image)));
    EXPECT_EQ(data.m_boundaryCount, 2);
    ASSERT_EQ(data.m_boundaries.size(), 2u);
    EXPECT_EQ(data.m_boundaries[1].m_point, NiPoint3(5.0f, 6.0f, 7.0f));
    EXPECT_EQ(data.m_boundaries[1].m_spawnPosition, NiPoint3(-1.0f, -2.0f, -3.0f));
    EXPECT_EQ(data.m_boundaries[1].m_destinationZone, ZatZoneID(1300, 2, 0));
    EXPECT_EQ(data.m_boundaries[1].m_destinationScene, ZatSceneID(4, 0));
    EXPECT_EQ(data.m_terrainFileName, "t.raw");
    EXPECT_EQ(data.m_zoneText1, "one");
    EXPECT_EQ(data.m_zoneText2, "two");
    EXPECT_EQ(data.m_transitionCount, 0u);
}

// Every prefix of a valid file parses inside its bytes: reported as cut
// short, holding no more than the whole file gives.
TEST(ReadZoneFile, EveryPrefixOfAValidFileStaysInside) {
    for (const auto& file : SampleZoneFiles()) {
        ZoneFileData whole;
        ASSERT_TRUE(ReadZoneFileExact(whole, file));
        for (std::size_t length = 0; length < file.size(); ++length) {
            std::vector<std::uint8_t> prefix(file.begin(),
                                             file.begin() + static_cast<std::ptrdiff_t>(length));
            ZoneFileData data;
            EXPECT_FALSE(ReadZoneFile(data, prefix.data(), prefix.size())) << length;
            EXPECT_LE(data.m_scenes.size(), whole.m_scenes.size());
            EXPECT_LE(data.m_boundaries.size(), whole.m_boundaries.size());
            EXPECT_LE(data.m_transitions.size(), whole.m_transitions.size());
            EXPECT_TRUE(data.m_pathData.empty());
        }
    }
}

TEST(ReadZoneFile, HugeCountsEndAtTheEndOfTheBytes) {
    // Four-byte scene count near 2^32 with two entries behind it.
    ZoneFileBytes scenes;
    scenes.U32(41).U32(0).U32(1);
    for (int n = 0; n < 7; ++n) scenes.U32(0);  // spawn point
    scenes.U32(0xFFFFFFFF).Text("a.lvl").U32(1).U32(0).Text("A").U8(0).U8(0).U8(0);
    ZoneFileData data;
    EXPECT_FALSE(ReadZoneFileExact(data, scenes.bytes));
    EXPECT_EQ(data.m_sceneCount, 0xFFFFFFFFu);
    EXPECT_EQ(data.m_scenes.size(), 1u);

    // Transition count and path data size that run past the end.
    ZoneFileImage image;
    image.version = 41;
    auto bytes = WriteZoneFileImage(image);
    const std::size_t transitionCountAt = bytes.size() - 8;
    std::memset(&bytes[transitionCountAt], 0xFF, 4);
    ZoneFileData transitions;
    EXPECT_FALSE(ReadZoneFileExact(transitions, bytes));
    EXPECT_EQ(transitions.m_transitionCount, 0xFFFFFFFFu);
    EXPECT_TRUE(transitions.m_transitions.empty());

    bytes = WriteZoneFileImage(image);
    std::memset(&bytes[bytes.size() - 4], 0xFF, 4);
    ZoneFileData path;
    EXPECT_FALSE(ReadZoneFileExact(path, bytes));
    EXPECT_EQ(path.m_pathDataSize, 0xFFFFFFFFu);
    EXPECT_TRUE(path.m_pathData.empty());
}

TEST(ReadZoneFile, NoBytesLeaveTheDefaults) {
    ZoneFileData data;
    EXPECT_FALSE(ReadZoneFile(data, nullptr, 100));
    EXPECT_EQ(data.m_effectiveVersion, 0u);
    EXPECT_EQ(data.m_spawnRotation, NiQuaternion(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(data.m_scenes.empty());
}

}  // namespace
