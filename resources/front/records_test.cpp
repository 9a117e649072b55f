// The records the resource-manager unit builds: ids, defaults, heap factories.
#include <gtest/gtest.h>

#include "client/core/requests/requests_10000.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/requests/requests_14000.h"
#include "client/core/requests/requests_3000.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/requests/requests_7000.h"
#include "client/core/requests/requests_8000.h"
#include "resources/front/resource_ids.h"

namespace {

TEST(ResourceIdsTest, ZoneIdFromA64BitValue) {
    struct Row {
        std::int64_t value;
        std::uint16_t map, instance;
        std::uint32_t clone;
    };
    const Row rows[] = {
        {0, 0, 0, 0},     {-1, 0xFFFF, 0xFFFF, 0xFFFFFFFF}, {0x00010002, 2, 1, 0},
        {65537, 1, 1, 0}, {0x0000000700030004, 4, 3, 7},
    };
    for (const Row& row : rows) {
        const ZoneId zone = MakeZoneId(row.value);
        EXPECT_EQ(zone.mapID, row.map) << row.value;
        EXPECT_EQ(zone.instanceID, row.instance) << row.value;
        EXPECT_EQ(zone.cloneID, row.clone) << row.value;
    }
}

TEST(ResourceIdsTest, SceneIdFromANumber) {
    const std::pair<std::int64_t, std::uint32_t> rows[] = {
        {0, 0}, {1, 1}, {255, 255}, {256, 0xFFFFFFFF}, {-1, 0xFFFFFFFF}, {1LL << 32, 0xFFFFFFFF},
    };
    for (const auto& [number, scene] : rows) {
        const SceneId id = MakeSceneId(number);
        EXPECT_EQ(SceneNumber(id), scene) << number;
        EXPECT_EQ(id.m_layer, 0u);
    }
    EXPECT_EQ(MakeSceneId(256), SceneId::kDefault);
    EXPECT_EQ(SceneNumber(SceneId::kDefault), 0xFFFFFFFFu);
}

TEST(ResourceRecordsTest, DefaultsOfTheRecords) {
    const GameObjMessage5010 m5010;
    EXPECT_EQ(m5010.m_id, 5010u);
    EXPECT_EQ(m5010.m_scene, SceneId::kDefault);
    EXPECT_EQ(m5010.m_objectId, 0u);
    EXPECT_TRUE(m5010.m_onlyIfHigher);

    const GameObjMessage5029 m5029;
    EXPECT_EQ(m5029.m_template, -1);
    EXPECT_TRUE(m5029.m_rows.empty());
    EXPECT_TRUE(m5029.m_tableName.empty());

    const LevelMessage7035 m7035;
    EXPECT_EQ(m7035.m_scene, SceneId::kDefault);

    const LevelMessage7073 m7073;
    EXPECT_EQ(m7073.m_rotation.m_fW, 1.0f);
    EXPECT_EQ(m7073.m_rotation.m_fX, 0.0f);

    const LevelMessage7208 m7208;
    EXPECT_EQ(m7208.m_value1, -1);
    EXPECT_EQ(m7208.m_value2, -1);
    EXPECT_EQ(m7208.m_scale, 1.0f);

    const LevelMessage7217 m7217;
    EXPECT_EQ(m7217.m_terrainFilePath, "(invalid)");
    EXPECT_EQ(m7217.m_revisionWord, 0xFFFFFFFFu);
    EXPECT_EQ(m7217.m_spawnRotation.m_fW, 1.0f);

    const RenderMessage10011 m10011;
    EXPECT_EQ(m10011.m_flag2, 1);
    const NewRenderRequest10012 m10012;
    EXPECT_EQ(m10012.m_flag2 + m10012.m_flag3 + m10012.m_flag4, 3);
    EXPECT_EQ(m10012.m_values.w, 0.0f);
    EXPECT_EQ(RenderMessage10074().m_flag, 1);
    EXPECT_EQ(RenderMessage10075().m_value4, 1.0f);

    const ResMgrMessage11003 m11003;
    EXPECT_EQ(m11003.m_zone, ZoneId());
    EXPECT_EQ(m11003.m_fileName, "(invalid)");
    EXPECT_EQ(ResMgrMessage11023().m_flag, 1);
    EXPECT_EQ(ResMgrMessage11022().m_request.m_id, 11000u);
    const ResMgrMessage11048 m11048;
    EXPECT_EQ(m11048.m_record[0], 0u);
    EXPECT_EQ(m11048.m_object, nullptr);
    const ResMgrMessage11060 m11060;
    EXPECT_EQ(m11060.m_recursive, 0);
    EXPECT_TRUE(m11060.m_files.empty());
}

TEST(ResourceRecordsTest, HeapFactoriesBuildTheirRecords) {
    std::vector<InterfaceMessage*> made = {
        NewScheduleTimedTaskRequest(), NewLevelMessage7001(),   NewLevelMessage7002(),
        NewLevelMessage7067(),         NewLevelMessage7086(),   NewLevelMessage7208(),
        NewLevelMessage7217(),         NewNetworkRequest8023(), NewRenderMessage10011(),
        NewNewRenderRequest10012(),    NewRenderMessage10074(), NewResMgrMessage11003(),
        NewResMgrMessage11014(),       NewResMgrMessage11017(), NewResMgrMessage11018(),
        NewResMgrMessage11019(),       NewResMgrMessage11021(), NewResMgrMessage11022(),
        NewResMgrMessage11038(),       NewResMgrMessage11039(), NewResMgrMessage11048(),
        NewResMgrMessage11049(),       NewCameraMessage(3083),  NewLevelMessage7003(),
        NewLevelMessage7152(),         NewLevelMessage7173(),   NewLevelMessage7174(),
        NewLevelMessage7215(),         NewNetworkRequest8006(), NewNetworkMessage8060(),
        NewResMgrMessage11000(),       NewResMgrMessage11004(),
    };
    const std::uint32_t ids[] = {5022,  7001,  7002,  7067,  7086,  7208,  7217,  8023,  10011, 10012, 10074,
                                 11003, 11014, 11017, 11018, 11019, 11021, 11022, 11038, 11039, 11048, 11049,
                                 3083,  7003,  7152,  7173,  7174,  7215,  8006,  8060,  11000, 11004};
    ASSERT_EQ(made.size(), std::size(ids));
    for (std::size_t i = 0; i < made.size(); ++i) {
        ASSERT_NE(made[i], nullptr);
        EXPECT_EQ(made[i]->m_id, ids[i]);
        delete made[i];
    }
    const ScheduleTimedTaskRequest request;
    EXPECT_EQ(request.m_task, nullptr);
    EXPECT_EQ(request.m_delay, 0.0f);
    auto* camera = NewCameraMessage(3000);
    EXPECT_EQ(camera->m_cameraSlot, -1);
    delete camera;
}

}  // namespace
