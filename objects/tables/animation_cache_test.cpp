// Animation groups: normalised chances, the weighted pick that avoids the
// last name, priorities over groups, counts, types and the reset.
#include "objects/tables/animation_cache.h"

#include <gtest/gtest.h>

#include "client/core/log/log_capture_testutil.h"
#include "objects/tables/table_rig_testutil.h"

namespace {

struct AnimationSpec {
    std::int32_t group;
    const char* type;
    const char* name;
    float chance;
    float length;
    float priority;
};

FakeDBTable& AnimationsTable(TableRig& rig, std::initializer_list<AnimationSpec> specs) {
    FakeDBTable& table = rig.AddTable(
        "Animations", {"animationGroupID", "animation_type", "animation_name", "chance_to_play", "min_loops",
                       "max_loops", "animation_length", "hideEquip", "ignoreUpperBody", "restartable",
                       "face_animation_name", "priority", "blendTime"});
    for (const AnimationSpec& spec : specs) {
        DBRow& row = table.AddRow(spec.group);
        FakeDBTable::SetText(row, "animation_type", spec.type);
        FakeDBTable::SetText(row, "animation_name", spec.name);
        FakeDBTable::SetFloat(row, "chance_to_play", spec.chance);
        FakeDBTable::SetFloat(row, "animation_length", spec.length);
        FakeDBTable::SetFloat(row, "priority", spec.priority);
    }
    return table;
}

TEST(AnimationCache, ChancesAreNormalisedPerTypeAndColumnsRead) {
    TableRig rig;
    FakeDBTable& table = AnimationsTable(rig, {{1, "idle", "a", 3.0f, 1.0f, -1.0f},
                                               {1, "idle", "b", 1.0f, 1.0f, -1.0f},
                                               {1, "walk", "w", 0.0f, 1.0f, -1.0f}});
    DBRow& first = *table.m_rows[0];
    FakeDBTable::SetInteger(first, "min_loops", 2);
    FakeDBTable::SetInteger(first, "max_loops", 5);
    TableRig::SetBool(first, "restartable", true);
    FakeDBTable::SetText(first, "face_animation_name", ",smile,,1.5,x");
    FakeDBTable::SetFloat(first, "blendTime", 0.5f);
    FakeDBTable::SetText(*table.m_rows[1], "face_animation_name", "frown");
    FakeDBTable::SetText(*table.m_rows[1], "priority", "3");  // another type: the default stays

    AnimationCache cache;
    AnimationGroup group;
    cache.LoadGroup(1, group);
    ASSERT_EQ(group.size(), 2u);
    const std::vector<AnimationsRow>& idle = group[u"idle"];
    ASSERT_EQ(idle.size(), 2u);
    EXPECT_FLOAT_EQ(idle[0].chance, 0.75f);
    EXPECT_FLOAT_EQ(idle[1].chance, 0.25f);
    EXPECT_FLOAT_EQ(group[u"walk"][0].chance, 0.0f);  // a zero sum leaves the chances
    EXPECT_EQ(idle[0].minLoops, 2);
    EXPECT_EQ(idle[0].maxLoops, 5);
    EXPECT_TRUE(idle[0].restartable);
    EXPECT_FALSE(idle[0].hideEquip);
    EXPECT_EQ(idle[0].faceAnimationName, u"smile");
    EXPECT_FLOAT_EQ(idle[0].faceAnimationLength, 1.5f);
    EXPECT_FLOAT_EQ(idle[0].blendTime, 0.5f);
    EXPECT_EQ(idle[1].faceAnimationName, u"frown");
    EXPECT_FLOAT_EQ(idle[1].faceAnimationLength, 0.0f);
    EXPECT_FLOAT_EQ(idle[1].priority, -1.0f);
    EXPECT_FLOAT_EQ(idle[1].blendTime, 0.25f);
    EXPECT_TRUE(cache.IsCached(1));
}

TEST(AnimationCache, WeightedPickAvoidsTheLastName) {
    std::vector<AnimationsRow> rows(3);
    rows[0].animationName = u"a";
    rows[0].chance = 0.5f;
    rows[1].animationName = u"b";
    rows[1].chance = 0.25f;
    rows[2].animationName = u"c";
    rows[2].chance = 0.25f;
    struct Case {
        double draw;
        const char16_t* avoid;
        const char16_t* expected;
    };
    const Case cases[] = {
        {0.1, u"", u"a"},  {0.5, u"", u"a"},  {0.6, u"", u"b"},  {0.99, u"", u"c"},
        {0.1, u"a", u"b"}, {0.9, u"c", u"b"}, {0.6, u"b", u"c"},
    };
    for (const Case& c : cases) {
        const AnimationsRow* picked = AnimationCache::PickRow(rows, c.avoid, c.draw);
        ASSERT_NE(picked, nullptr);
        EXPECT_EQ(picked->animationName, c.expected) << c.draw;
    }
    // Two rows 0.75 / 0.25: a draw of 0.8 picks the second.
    std::vector<AnimationsRow> two(rows.begin(), rows.begin() + 2);
    two[0].chance = 0.75f;
    EXPECT_EQ(AnimationCache::PickRow(two, u"", 0.8)->animationName, u"b");
    // All chances 0: the last allowed row.
    std::vector<AnimationsRow> zero(3);
    zero[2].animationName = u"z";
    EXPECT_EQ(AnimationCache::PickRow(zero, u"", 0.3)->animationName, u"z");
    EXPECT_EQ(AnimationCache::PickRow(zero, u"z", 0.3), &zero[1]);
    // A single row is returned although avoided.
    std::vector<AnimationsRow> single(1);
    single[0].animationName = u"only";
    EXPECT_EQ(AnimationCache::PickRow(single, u"only", 0.3), &single[0]);
    EXPECT_EQ(AnimationCache::PickRow({}, u"", 0.3), nullptr);
}

TEST(AnimationCache, PicksOverGroupsSkipRowsWithoutLength) {
    TableRig rig;
    AnimationsTable(rig, {{1, "idle", "still", 1.0f, 0.0f, -1.0f},
                          {2, "idle", "breathe", 1.0f, 1.2f, -1.0f},
                          {3, "idle", "only", 1.0f, 2.0f, -1.0f}});
    AnimationCache cache;
    EXPECT_EQ(cache.GetRandomAnimationFromGroups({1, 2}, u"idle", u"").animationName, u"breathe");
    EXPECT_EQ(cache.GetRandomAnimationFromGroups({1, 9}, u"idle", u"").animationName, u"");
    EXPECT_EQ(cache.GetRandomAnimationFromGroups({}, u"idle", u"").animationName, u"");
    // The first pick from a freshly loaded group and later ones: one row is
    // returned although avoided.
    EXPECT_EQ(cache.GetRandomAnimation(3, u"idle", u"only").animationName, u"only");
    EXPECT_EQ(cache.GetRandomAnimation(3, u"idle", u"only").animationName, u"only");
    EXPECT_EQ(cache.GetRandomAnimation(3, u"walk", u"").animationName, u"");
    EXPECT_FLOAT_EQ(cache.GetRandomAnimation(9, u"idle", u"").blendTime, 0.25f);
}

TEST(AnimationCache, FirstPickFromAFreshGroupHonoursAvoidName) {
    TableRig rig;
    AnimationsTable(rig, {{4, "idle", "x", 1.0f, 1.0f, -1.0f}, {4, "idle", "y", 1.0f, 1.0f, -1.0f}});
    for (int round = 0; round < 20; ++round) {
        AnimationCache cache;
        EXPECT_EQ(cache.GetRandomAnimation(4, u"idle", u"x").animationName, u"y");
    }
}

TEST(AnimationCache, PrioritiesOverGroups) {
    TableRig rig;
    AnimationsTable(rig, {{1, "jump", "a", 1.0f, 1.0f, 2.0f},
                          {2, "jump", "b", 1.0f, 1.0f, 2.000001f},
                          {3, "jump", "c", 1.0f, 1.0f, 5.0f},
                          {4, "sit", "d", 1.0f, 1.0f, -1.0f},
                          {5, "sit", "e", 1.0f, 1.0f, -1.0f}});
    AnimationCache cache;
    LoggerCapture log;
    EXPECT_FLOAT_EQ(cache.GetAnimationPriority({1, 2, 3}, u"jump"), 5.0f);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, 3);
    EXPECT_TRUE(
        log.Contains("Error retrieving animation priority from database: conflicting values for jump"));
    EXPECT_FLOAT_EQ(cache.GetAnimationPriority({1, 2}, u"fly"), AnimationCache::kNoPriority);
    EXPECT_FLOAT_EQ(cache.GetAnimationPriority({4, 5}, u"sit"), -1.0f);
    EXPECT_FLOAT_EQ(cache.GetAnimationPriority({4, 1}, u"jump"), 2.0f);
}

TEST(AnimationCache, CountsTypesAndReset) {
    TableRig rig;
    AnimationsTable(rig, {{1, "walk", "w", 1.0f, 1.0f, -1.0f},
                          {2, "idle", "a", 1.0f, 1.0f, -1.0f},
                          {2, "idle", "b", 1.0f, 1.0f, -1.0f},
                          {2, "run", "r", 1.0f, 1.0f, -1.0f}});
    AnimationCache cache;
    std::vector<std::u16string> types;
    cache.ListAnimationTypes({1, 2}, types);
    EXPECT_TRUE(types.empty());  // nothing cached yet
    EXPECT_EQ(cache.CountAnimations({1, 2}, u"idle"), 2u);
    EXPECT_EQ(cache.CountAnimations({1, 2}, u"walk"), 1u);
    EXPECT_EQ(cache.CountAnimations({1, 2}, u"swim"), 0u);
    cache.ListAnimationTypes({2, 1, 7}, types);
    EXPECT_EQ(types, (std::vector<std::u16string>{u"idle", u"run", u"walk"}));

    // An empty group is cached: the table's new rows are not seen until the reset.
    EXPECT_EQ(cache.CountAnimations({6}, u"idle"), 0u);
    DBRow& added = rig.database->m_tables["Animations"]->AddRow(6);
    FakeDBTable::SetText(added, "animation_type", "idle");
    EXPECT_EQ(cache.CountAnimations({6}, u"idle"), 0u);
    GlobalPointerSet::Get().NotifyAll();  // the game reset
    EXPECT_FALSE(cache.IsCached(2));
    EXPECT_EQ(cache.CountAnimations({6}, u"idle"), 1u);
    EXPECT_TRUE(GlobalPointerSet::Get().Contains(&cache));
}

}  // namespace

namespace {

TEST(AnimationCache, ColumnsOfAnotherTypeLeaveTheDefaults) {
    TableRig rig;
    FakeDBTable& table = AnimationsTable(rig, {});
    DBRow& row = table.AddRow(8);
    FakeDBTable::SetText(row, "animation_type", "idle");
    FakeDBTable::SetInteger(row, "animation_name", 4);
    FakeDBTable::SetText(row, "chance_to_play", "1");
    FakeDBTable::SetFloat(row, "min_loops", 2.0f);
    FakeDBTable::SetText(row, "max_loops", "3");
    FakeDBTable::SetInteger(row, "animation_length", 1);
    FakeDBTable::SetInteger(row, "hideEquip", 1);
    FakeDBTable::SetFloat(row, "restartable", 1.0f);
    FakeDBTable::SetFloat(row, "face_animation_name", 1.0f);
    FakeDBTable::SetInteger(row, "priority", 5);
    FakeDBTable::SetText(row, "blendTime", "0.5");
    AnimationCache cache;
    AnimationGroup group;
    cache.LoadGroup(8, group);
    ASSERT_EQ(group[u"idle"].size(), 1u);
    const AnimationsRow& read = group[u"idle"][0];
    EXPECT_EQ(read.animationName, u"");
    EXPECT_FLOAT_EQ(read.chance, 0.0f);
    EXPECT_EQ(read.minLoops, 0);
    EXPECT_EQ(read.maxLoops, 0);
    EXPECT_FLOAT_EQ(read.length, 0.0f);
    EXPECT_FALSE(read.hideEquip);
    EXPECT_FALSE(read.restartable);
    EXPECT_EQ(read.faceAnimationName, u"");
    EXPECT_FLOAT_EQ(read.priority, -1.0f);
    EXPECT_FLOAT_EQ(read.blendTime, 0.25f);
}

}  // namespace
