// The constructors of the shared requests: ids and the values their senders
// rely on.
#include <gtest/gtest.h>

#include "client/core/records/placement_records.h"
#include "client/core/requests/requests_10000.h"
#include "client/core/requests/requests_11000.h"
#include "client/core/requests/requests_2000.h"
#include "client/core/requests/requests_3000.h"
#include "client/core/requests/requests_4000.h"
#include "client/core/requests/requests_5000.h"
#include "client/core/requests/requests_7000.h"
#include "client/core/requests/requests_9000.h"

namespace {

TEST(SharedRequests, IdsAndDefaults) {
    BBBMessage2010 bricks;
    EXPECT_EQ(bricks.m_id, 2010u);
    EXPECT_TRUE(bricks.m_modelData.empty());
    EXPECT_TRUE(bricks.m_entries.empty());
    EXPECT_FALSE(bricks.m_success);

    CameraMessage3022 transform;
    EXPECT_EQ(transform.m_id, 3022u);
    EXPECT_EQ(transform.m_cameraSlot, -1);
    EXPECT_EQ(transform.m_rotation, NiMatrix3::IDENTITY);
    EXPECT_EQ(transform.m_translation, NiPoint3::ZERO);
    EXPECT_EQ(transform.m_scale, 1.0f);
    CameraMessage3028 axes;
    EXPECT_EQ(axes.m_vector1, NiPoint3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(axes.m_vector2, NiPoint3(-1.0f, 0.0f, 0.0f));
    EXPECT_EQ(axes.m_vector3, NiPoint3(0.0f, 1.0f, 0.0f));
    CameraMessage3099 values;
    EXPECT_EQ(values.m_cameraSlot, -1);
    EXPECT_EQ(values.m_value1, 0.0f);

    EXPECT_EQ(CFGGetSpecLevelRequest().m_id, 4014u);

    GameObjMessage5020 words;
    EXPECT_EQ(words.m_id, 5020u);
    EXPECT_EQ(words.m_kind, 0u);
    EXPECT_EQ(words.m_parameter, 0u);
    EXPECT_EQ(words.m_objectId, 0u);
    GameObjLookupRequest lookup;
    EXPECT_EQ(lookup.m_id, 5028u);
    EXPECT_EQ(lookup.m_template, -1);
    EXPECT_TRUE(lookup.m_components.empty());

    EXPECT_EQ(LevelMessage7116().m_vector, NiPoint3::ZERO);
    LevelMessage7185 pair;
    EXPECT_EQ(pair.m_word1, 4294967295u);
    EXPECT_EQ(pair.m_word2, 0u);
    LevelRequest7197 object;
    EXPECT_EQ(object.m_id, 7197u);
    EXPECT_EQ(object.m_objectId, 0u);

    PhysicsRequest9024 slerp;
    EXPECT_EQ(slerp.m_id, 9024u);
    EXPECT_EQ(slerp.m_worldIndex, 0u);
    EXPECT_EQ(slerp.m_from, NiQuaternion::IDENTITY);
    EXPECT_EQ(slerp.m_to, NiQuaternion::IDENTITY);
    EXPECT_EQ(slerp.m_factor, 0.0f);
    EXPECT_EQ(slerp.m_result, NiQuaternion::IDENTITY);

    RenderMessage10019 render;
    EXPECT_EQ(render.m_id, 10019u);
    EXPECT_EQ(render.m_object, nullptr);
}

TEST(SharedRequests, NewObjectRequestDefaults) {
    ResMgrRequest11005 create;
    EXPECT_EQ(create.m_id, 11005u);
    EXPECT_EQ(create.m_objectId, 0u);
    EXPECT_EQ(create.m_template, -1);
    EXPECT_EQ(create.m_scale, 1.0f);
    EXPECT_EQ(create.m_rotation, (std::array<float, 4>{0.0f, 0.0f, 0.0f, 1.0f}));  // x, y, z, w
    EXPECT_EQ(create.m_position, NiPoint3::ZERO);
    EXPECT_EQ(create.m_flags, (std::array<std::uint8_t, 6>{}));
    EXPECT_EQ(create.m_option1, 1u);
    EXPECT_EQ(create.m_option2, 0u);
    EXPECT_EQ(create.m_option3, 1u);
    EXPECT_EQ(create.m_requestId, 0xFFFFFFFFu);
    EXPECT_TRUE(create.m_buffer.empty());
    EXPECT_EQ(create.m_config.Count(), 0u);
}

TEST(SharedRequests, PlacementRecordsStartEmpty) {
    PlacementRecord placement;
    EXPECT_EQ(placement.m_position, NiPoint3::ZERO);
    EXPECT_EQ(placement.m_rotation, NiQuaternion::IDENTITY);
    EXPECT_TRUE(placement.m_materials.empty());
    EXPECT_EQ(placement.m_brickId, 0u);
    PlacementRecordEx extended;
    EXPECT_EQ(extended.m_word1, 10u);
    EXPECT_EQ(extended.m_value, 0.0f);
    EXPECT_EQ(extended.m_word2 + extended.m_word3 + extended.m_word4, 0u);

    BBBListEntry entry;
    entry.m_materials = {1, 2};
    BBBListEntry copy = entry;
    copy.m_materials.push_back(3);
    EXPECT_EQ(entry.m_materials.size(), 2u);  // copied deeply
}

}  // namespace
