#include "zone/level_scene.h"

#include <gtest/gtest.h>

#include "engine/main/ref_ptr.h"

namespace {

TEST(LevelSceneLayers, CreateAddAndName) {
    NiRefPtr<LevelScene> scene = new LevelScene(ZatSceneID(4, 0), "four.lvl", "Four");
    ASSERT_NE(scene->GetLayer(0), nullptr);
    EXPECT_EQ(scene->GetLayer(0)->m_names[LevelSceneLayer::kLevelFileName], u"four.lvl");
    EXPECT_EQ(scene->GetLayer(0)->m_names[LevelSceneLayer::kLayerName], u"Four");
    EXPECT_EQ(scene->GetLayer(0)->m_levelKey, 4u);

    // A second add of a layer changes nothing.
    EXPECT_FALSE(scene->AddLayer(ZatSceneID(4, 0), "other.lvl", "Other"));
    EXPECT_EQ(scene->GetLayer(0)->m_names[0], u"four.lvl");
    EXPECT_TRUE(scene->AddLayer(ZatSceneID(4, 2), "four_b.lvl", "B"));
    EXPECT_EQ(scene->GetLayers().size(), 2u);

    // Names go to the layer of the id's layer word; other kinds and missing
    // layers are ignored.
    EXPECT_TRUE(scene->SetLayerName(ZatSceneID(9, 2), LevelSceneLayer::kThirdName, "third"));
    EXPECT_EQ(scene->GetLayer(2)->m_names[2], u"third");
    EXPECT_FALSE(scene->SetLayerName(ZatSceneID(4, 3), 0, "x"));
    EXPECT_FALSE(scene->SetLayerName(ZatSceneID(4, 0), 3, "x"));
    EXPECT_EQ(scene->GetLayer(3), nullptr);
}

TEST(LevelSceneLayers, SoundFileName) {
    EXPECT_EQ(LevelScene(ZatSceneID(1, 0), "maps/a.b/level.lvl", "").GetSoundFileName(),
              "maps/a.b/level.aud");
    EXPECT_EQ(LevelScene(ZatSceneID(1, 0), "level", "").GetSoundFileName(), "level.aud");
    EXPECT_EQ(LevelScene(ZatSceneID(1, 0)).GetSoundFileName(), ".aud");
}

TEST(LevelSceneLayers, Portals) {
    LevelScene scene(ZatSceneID(1, 0));
    const NiPoint3 a(1.0f, 0.0f, 0.0f);
    const NiPoint3 b(0.0f, 1.0f, 0.0f);
    scene.AddSceneTransition({a, b, b, a}, ZatZoneID(1100, 0, 0), ZatSceneID(2, 0));
    ASSERT_EQ(scene.GetSceneTransitions().size(), 1u);
    EXPECT_EQ(scene.GetSceneTransitions()[0].m_zoneId, ZatZoneID(1100, 0, 0));
    EXPECT_EQ(scene.GetSceneTransitions()[0].m_destination, ZatSceneID(2, 0));
    EXPECT_EQ(scene.GetSceneTransitions()[0].m_corners[1], b);
}

}  // namespace
