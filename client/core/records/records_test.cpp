// The shared records: defaults, copies and the counted references they hold.
#include <gtest/gtest.h>

#include "client/core/records/animations_row.h"
#include "client/core/records/game_extra_data.h"
#include "client/core/records/hit_or_heal_info.h"
#include "client/core/records/inventory_item.h"
#include "client/core/records/level_transfer_records.h"
#include "client/core/records/message_body_records.h"
#include "client/core/records/scene_audio_attributes.h"
#include "client/core/records/six_float_record.h"

namespace {

TEST(SharedRecords, InventoryItemDefaults) {
    InventoryItem item;
    EXPECT_EQ(item.m_itemId, 0u);
    EXPECT_EQ(item.m_template, -1);
    EXPECT_EQ(item.m_rotation, NiQuaternion::IDENTITY);
    EXPECT_EQ(item.m_position, NiPoint3::ZERO);
    EXPECT_FALSE(item.m_isBOE);
    EXPECT_EQ(item.m_extraInfo.Count(), 0);
    item.m_extraInfo.SetInt32(u"a", 1);
    InventoryItem copy = item;
    EXPECT_EQ(copy.m_extraInfo.Count(), 1);
}

TEST(SharedRecords, SmallRecordDefaults) {
    EXPECT_EQ(HitOrHealInfo().m_value, -1);
    AnimationsRow row;
    EXPECT_EQ(row.m_priority, -1.0f);
    EXPECT_EQ(row.m_blendTime, 0.25f);
    EXPECT_EQ(row.m_animationLength, 0.0f);
    SceneAudioAttributes audio;
    EXPECT_EQ(audio.m_boredomTime, -1.0f);
    EXPECT_EQ(audio.m_musicParamValue, 0.0f);
    audio.m_guid3D = "{x}";
    EXPECT_EQ(SceneAudioAttributes(audio).m_guid3D, "{x}");

    DestructibleStats ranges;
    EXPECT_EQ(ranges.m_word1, 1u);
    EXPECT_EQ(ranges.m_value, -1);
    EXPECT_EQ(ranges.m_range1[1], 1.0f);
    MapWithArrayRecord withArray(7, true);
    EXPECT_EQ(withArray.m_word, 7u);
    EXPECT_TRUE(withArray.m_flag);
    EXPECT_EQ(TwoArrayRecord(3).m_word, 3u);
    EXPECT_EQ(BoxedTextRecord().m_box.m_hasAnchor, 0u);
    EXPECT_EQ(SceneNameSetRecord().m_scene2, ZatSceneID(-1, 0));
}

TEST(SharedRecords, SixFloatRecordAssignmentCopiesTheFloats) {
    SixFloatRecord a;
    for (float v : a.m_first) EXPECT_EQ(v, -1.0f);
    for (float v : a.m_second) EXPECT_EQ(v, -1.0f);
    SixFloatRecord b;
    b.m_first[0] = 1.0f;
    b.m_first[2] = 3.0f;
    b.m_second[1] = 5.0f;
    a = b;
    EXPECT_EQ(a.m_first[0], 1.0f);
    EXPECT_EQ(a.m_first[1], -1.0f);
    EXPECT_EQ(a.m_first[2], 3.0f);
    EXPECT_EQ(a.m_second[1], 5.0f);
    EXPECT_EQ(a.GetRefCount(), 0u);  // the count is the object's own
}

TEST(SharedRecords, GameExtraDataDefaults) {
    NiRefPtr<GameExtraData> data(new GameExtraData);
    EXPECT_EQ(data->GetName(), NiSharedString());
    EXPECT_EQ(data->m_id1, -1);
    EXPECT_EQ(data->m_value2, 1.0f);
    EXPECT_EQ(data->m_flagBits1 & 0x03, 2);
    EXPECT_EQ(data->m_flagBits2, 0x06);
    EXPECT_TRUE(NiIsKindOf<NiExtraData>(data));
}

class RecordProbe : public NiObject {
public:
    explicit RecordProbe(int& deletions) : m_deletions(deletions) {}
    ~RecordProbe() override { ++m_deletions; }

private:
    int& m_deletions;
};

TEST(SharedRecords, EnvironmentTransferCopiesAddReferences) {
    int deletions = 0;
    auto original = std::make_unique<EnvironmentTransfer>();
    original->m_object1 = new RecordProbe(deletions);
    original->m_object2 = new RecordProbe(deletions);
    original->m_record1.m_first[0] = 2.0f;
    EnvironmentTransfer copy(*original);
    original.reset();
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(copy.m_record1.m_first[0], 2.0f);
    EXPECT_EQ(copy.m_record2.m_first[0], -1.0f);
    copy = EnvironmentTransfer();
    EXPECT_EQ(deletions, 2);
}

}  // namespace
