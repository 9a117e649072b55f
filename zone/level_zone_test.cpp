// The zone's scene table: look-ups by scene index, replacement, references.
#include <gtest/gtest.h>

#include "zone/level_zone.h"

namespace {

struct SceneLookupCase {
    const char* what;
    ZatSceneID id;
    int expected;  // index of the scene expected, -2 for none
};

TEST(LevelZoneGetScene, HitsAndMisses) {
    LevelZone zone;
    NiRefPtr<LevelScene> scenes[] = {new LevelScene(ZatSceneID(0, 0)), new LevelScene(ZatSceneID(3, 7)),
                                     new LevelScene(ZatSceneID(255, 0))};
    for (auto& scene : scenes) ASSERT_TRUE(zone.AddScene(scene));

    ZatSceneID outOfRange;
    outOfRange.m_sceneIndex = 1000;  // a value the constructor never makes
    const SceneLookupCase cases[] = {
        {"global scene", ZatSceneID(0, 0), 0},
        {"exact id", ZatSceneID(3, 7), 3},
        {"other layer of the same index", ZatSceneID(3, 0), 3},
        {"last valid index", ZatSceneID(255, 1), 255},
        {"index not present", ZatSceneID(4, 0), -2},
        {"default id", ZatSceneID::kDefault, -2},
        {"index beyond 255", ZatSceneID(300, 5), -2},
        {"negative index", ZatSceneID(-7, 0), -2},
        {"raw index outside the range", outOfRange, -2},
    };
    for (const auto& c : cases) {
        LevelScene* found = zone.GetScene(c.id);
        if (c.expected == -2) {
            EXPECT_EQ(found, nullptr) << c.what;
        } else {
            ASSERT_NE(found, nullptr) << c.what;
            EXPECT_EQ(found->m_sceneID.m_sceneIndex, c.expected) << c.what;
        }
    }
}

TEST(LevelZoneGetScene, EmptyZoneFindsNothing) {
    const LevelZone zone;
    EXPECT_EQ(zone.GetScene(ZatSceneID(0, 0)), nullptr);
}

TEST(LevelZoneAddScene, ReplacesAndHoldsReferences) {
    const std::uint32_t before = NiRefObject::GetTotalObjectCount();
    {
        LevelZone zone;
        NiRefPtr<LevelScene> first = new LevelScene(ZatSceneID(5, 0));
        ASSERT_TRUE(zone.AddScene(first));
        EXPECT_EQ(first->GetRefCount(), 2u);

        LevelScene* second = new LevelScene(ZatSceneID(5, 2));
        ASSERT_TRUE(zone.AddScene(second));
        EXPECT_EQ(zone.GetScene(ZatSceneID(5, 0)), second);
        EXPECT_EQ(first->GetRefCount(), 1u);  // the table let go of it
        EXPECT_EQ(zone.m_scenes.size(), 1u);
    }
    // The zone's last reference was the only one on the second scene.
    EXPECT_EQ(NiRefObject::GetTotalObjectCount(), before);
}

TEST(LevelZoneAddScene, RefusesNullAndInvalidIds) {
    LevelZone zone;
    EXPECT_FALSE(zone.AddScene(nullptr));
    NiRefPtr<LevelScene> invalid = new LevelScene(ZatSceneID::kDefault);
    EXPECT_FALSE(zone.AddScene(invalid));
    EXPECT_TRUE(zone.m_scenes.empty());
    EXPECT_EQ(invalid->GetRefCount(), 1u);
}

}  // namespace
