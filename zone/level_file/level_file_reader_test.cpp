#include "zone/level_file/level_file_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "zone/level_file/level_file_testutil.h"

namespace {

LevelFileData ReadLevel(const std::vector<std::uint8_t>& bytes, bool* whole = nullptr) {
    LevelFileData data;
    LevelFileReader reader(data);
    const bool read = reader.LoadFlat(bytes.data(), bytes.size());
    if (whole) *whole = read;
    return data;
}

LevelFileImage BasicImage(std::uint16_t version) {
    LevelFileImage image;
    image.data.m_version = version;
    image.data.m_skyModel = "mesh/env/sky.nif";
    image.data.m_lighting.m_colourA = NiPoint3(0.1f, 0.2f, 0.3f);
    image.data.m_lighting.m_distances[0] = 11.0f;
    image.data.m_lighting.m_distances[1] = 22.0f;
    image.data.m_lighting.m_colourE = NiPoint3(0.5f, 0.5f, 0.5f);
    image.data.m_lighting.m_colourF = NiPoint3(0.25f, 0.25f, 0.25f);
    image.data.m_lighting.m_spawnPosition = NiPoint3(1.0f, 2.0f, 3.0f);
    return image;
}

TEST(LevelFileReader, Version30HasNoDistancesNoColourEOrFAndTheFixedSpawn) {
    bool whole = false;
    const LevelFileData data = ReadLevel(WriteLevelFileImage(BasicImage(30)), &whole);
    ASSERT_TRUE(whole);
    EXPECT_EQ(data.m_version, 30);
    EXPECT_TRUE(data.m_lighting.m_set);
    EXPECT_FLOAT_EQ(data.m_lighting.m_colourA.y, 0.2f);
    EXPECT_FLOAT_EQ(data.m_lighting.m_distances[0], 0.0f);
    EXPECT_FLOAT_EQ(data.m_lighting.m_colourE.x, 0.75f);
    EXPECT_FLOAT_EQ(data.m_lighting.m_colourE.z, 0.91f);
    EXPECT_FLOAT_EQ(data.m_lighting.m_colourF.x, 1.0f);
    EXPECT_FLOAT_EQ(data.m_lighting.m_spawnPosition.x, 347.0f);
    EXPECT_FLOAT_EQ(data.m_lighting.m_spawnPosition.z, -325.0f);
    EXPECT_FLOAT_EQ(data.m_lighting.m_spawnRotation.m_fW, 0.9708225f);
    EXPECT_FLOAT_EQ(data.m_lighting.m_spawnRotation.m_fY, 0.23979919f);
}

TEST(LevelFileReader, VersionGatesOfTheLightingSection) {
    struct Case {
        std::uint16_t version;
        float distance6;  // the older two values stand in for the 7th and 8th too
        float colourE;
        float colourF;
        float spawnX;
    };
    const Case cases[] = {
        {31, 11.0f, 0.5f, 1.0f, 347.0f}, {33, 11.0f, 0.5f, 1.0f, 1.0f}, {36, 11.0f, 0.5f, 0.25f, 1.0f},
        {39, 0.0f, 0.5f, 0.25f, 1.0f},   {42, 0.0f, 0.5f, 0.25f, 0.0f}, {48, 0.0f, 0.5f, 0.25f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        bool whole = false;
        const LevelFileData data = ReadLevel(WriteLevelFileImage(BasicImage(c.version)), &whole);
        ASSERT_TRUE(whole);
        EXPECT_FLOAT_EQ(data.m_lighting.m_distances[0], 11.0f);
        EXPECT_FLOAT_EQ(data.m_lighting.m_distances[1], 22.0f);
        EXPECT_FLOAT_EQ(data.m_lighting.m_distances[6], c.distance6);
        EXPECT_FLOAT_EQ(data.m_lighting.m_colourE.x, c.colourE);
        EXPECT_FLOAT_EQ(data.m_lighting.m_colourF.x, c.colourF);
        EXPECT_FLOAT_EQ(data.m_lighting.m_spawnPosition.x, c.spawnX);
    }
}

TEST(LevelFileReader, Version49IsRefused) {
    LevelFileData data;
    LevelFileReader reader(data);
    const auto bytes = WriteLevelFileImage(BasicImage(49));
    EXPECT_FALSE(reader.LoadFlat(bytes.data(), bytes.size()));
    EXPECT_TRUE(reader.TooNew());
    EXPECT_FALSE(data.m_lighting.m_set);
    EXPECT_TRUE(data.m_skyModel.empty());
}

TEST(LevelFileReader, ChunkedFilesAreLeftToTheLevelCode) {
    const std::vector<std::uint8_t> chunked = {'C', 'H', 'N', 'K', 1, 0, 0, 0};
    EXPECT_TRUE(IsChunkedLevelFile(chunked.data(), chunked.size()));
    EXPECT_FALSE(IsChunkedLevelFile(chunked.data(), 3));
    const auto flat = SampleLevelFiles().front();
    EXPECT_FALSE(IsChunkedLevelFile(flat.data(), flat.size()));
    LevelFileData data;
    LevelFileReader reader(data);
    EXPECT_FALSE(reader.LoadFlat(chunked.data(), chunked.size()));
    EXPECT_FALSE(reader.TooNew());
}

TEST(LevelFileReader, SkyModelNames) {
    EXPECT_EQ(LevelSkyModelPath("abc"), "mesh/env/skydome.nif");
    EXPECT_EQ(LevelSkyModelPath("mesh\\env\\night.nif"), "mesh\\env\\night.nif");
    EXPECT_EQ(LevelSkyModelPath("night.nif"), "mesh/env/night.nif");
    EXPECT_EQ(LevelSkyModelPath("sky/night.kfm"), "mesh/env/skydome.nif");
    EXPECT_EQ(LevelSkyModelPath(".nif"), "mesh/env/skydome.nif");
}

TEST(LevelFileReader, PlacementTypeAboveTenLoadsAsOne) {
    LevelFileImage image = BasicImage(48);
    image.data.m_objects.resize(2);
    image.data.m_objects[0].m_id = 5;
    image.data.m_objects[1].m_id = 6;
    image.rawPlacementTypes = {12, 10};
    const LevelFileData data = ReadLevel(WriteLevelFileImage(image));
    ASSERT_EQ(data.m_objects.size(), 2u);
    EXPECT_EQ(data.m_objects[0].m_placementType, 1u);
    EXPECT_EQ(data.m_objects[1].m_placementType, 10u);
    EXPECT_EQ(data.m_objects[1].m_id, 6u);
}

TEST(LevelFileReader, FortyPointsKeepThirtyTwo) {
    LevelFileImage image = BasicImage(40);
    for (int n = 0; n < 40; ++n) image.points.emplace_back(static_cast<float>(n), 0.0f, 0.0f);
    LevelObjectRecord object;
    object.m_id = 77;
    image.data.m_objects.push_back(object);
    const LevelFileData data = ReadLevel(WriteLevelFileImage(image));
    ASSERT_EQ(data.m_points.size(), 32u);
    EXPECT_FLOAT_EQ(data.m_points[31].x, 31.0f);
    ASSERT_EQ(data.m_objects.size(), 1u);  // the rest of the points were passed over
    EXPECT_EQ(data.m_objects[0].m_id, 77u);
}

TEST(LevelFileReader, EffectWithAnEmptyNameEndsTheSection) {
    for (std::uint16_t version : {40, 48}) {
        LevelFileImage image = BasicImage(version);
        image.data.m_effects.resize(3);
        image.data.m_effects[0].m_name = u"fire";
        image.data.m_effects[2].m_name = u"smoke";
        const LevelFileData data = ReadLevel(WriteLevelFileImage(image));
        ASSERT_EQ(data.m_effects.size(), 1u);
        EXPECT_EQ(data.m_effects[0].m_name, u"fire");
    }
}

TEST(LevelFileReader, OldSoundsKeepTheirFixedNameNewOnesTheirText) {
    for (std::uint16_t version : {34, 35}) {
        LevelFileImage image = BasicImage(version);
        LevelSound sound;
        sound.m_soundName = u"wind";
        sound.m_configuration = u"soundName=0:wind";
        image.data.m_sounds.push_back(sound);
        const LevelFileData data = ReadLevel(WriteLevelFileImage(image));
        ASSERT_EQ(data.m_sounds.size(), 1u);
        EXPECT_EQ(version < 35 ? data.m_sounds[0].m_soundName : data.m_sounds[0].m_configuration,
                  version < 35 ? u"wind" : u"soundName=0:wind");
    }
}

TEST(LevelFileReader, RenderOverrideBlockKeepsTenEntriesAndConsumesAll) {
    LevelFileImage image = BasicImage(48);
    LevelObjectRecord first;
    auto block = std::make_shared<RenderOverrideBlock>();
    block->m_name = "glow";
    block->m_count = 12;
    for (std::uint32_t n = 0; n < 12; ++n) block->m_entries.push_back({"e", n, 1, {n, 0, 0, 0}});
    first.m_renderOverride = block;
    LevelObjectRecord second;
    second.m_id = 99;
    image.data.m_objects = {first, second};
    bool whole = false;
    const LevelFileData data = ReadLevel(WriteLevelFileImage(image), &whole);
    EXPECT_TRUE(whole);
    ASSERT_EQ(data.m_objects.size(), 2u);
    ASSERT_TRUE(data.m_objects[0].m_renderOverride);
    EXPECT_EQ(data.m_objects[0].m_renderOverride->m_name, "glow");
    EXPECT_EQ(data.m_objects[0].m_renderOverride->m_count, 12u);
    EXPECT_EQ(data.m_objects[0].m_renderOverride->m_entries.size(), 10u);
    EXPECT_EQ(data.m_objects[0].m_renderOverride->m_entries[9].m_values[0], 9u);
    EXPECT_FALSE(data.m_objects[1].m_renderOverride);
    EXPECT_EQ(data.m_objects[1].m_id, 99u);
}

TEST(LevelFileReader, SkipSectionsReadsNothingIn) {
    LevelFileData data;
    LevelFileReader reader(data);
    const auto bytes = SampleLevelFiles().back();
    EXPECT_TRUE(reader.SkipSections(6, bytes.data(), bytes.size()));
    EXPECT_EQ(data.m_version, 48);
    EXPECT_FALSE(data.m_lighting.m_set);
    EXPECT_TRUE(data.m_objects.empty());
    EXPECT_TRUE(data.m_effects.empty());
    EXPECT_FALSE(reader.SkipSections(1, nullptr, 0));
}

TEST(LevelFileReader, HugeCountsFailWithoutAllocating) {
    LevelFileImage image = BasicImage(48);
    auto bytes = WriteLevelFileImage(image);
    // The object count is the last-but-two word before the sounds and effects
    // counts (no objects, sounds or effects written).
    const std::size_t objectCount = bytes.size() - 12;
    for (std::size_t at = objectCount; at < objectCount + 4; ++at) bytes[at] = 0xFF;
    bool whole = true;
    const LevelFileData data = ReadLevel(bytes, &whole);
    EXPECT_FALSE(whole);
    EXPECT_TRUE(data.m_objects.empty());
}

TEST(LevelFileReader, EveryCutOfTheSamplesStaysInside) {
    for (const auto& file : SampleLevelFiles()) {
        bool whole = false;
        ReadLevel(file, &whole);
        EXPECT_TRUE(whole);
        for (std::size_t cut = 0; cut < file.size(); ++cut) {
            // An exact-size copy, so that ASan sees a read past the cut.
            const std::vector<std::uint8_t> part(file.begin(),
                                                 file.begin() + static_cast<std::ptrdiff_t>(cut));
            LevelFileData data;
            LevelFileReader reader(data);
            reader.LoadFlat(part.data(), part.size());
        }
    }
}

}  // namespace
