// The small request functions of the client core against fake interfaces.
#include "client/core/util/small_requests.h"

#include <gtest/gtest.h>

#include "client/core/db/fake_database_testutil.h"
#include "client/core/interface/answering_interface_testutil.h"
#include "client/core/requests/requests_2000.h"
#include "client/core/requests/requests_3000.h"
#include "client/core/requests/requests_4000.h"
#include "client/core/requests/requests_6000.h"
#include "client/core/requests/requests_9000.h"
#include "client/core/util/brick_lists.h"
#include "client/core/util/resource_file_reader.h"

namespace {

// A physics interface that answers every ray cast with a fixed hit.
class FakePhysics {
public:
    FakePhysics()
        : m_interface(ZAT_MAIN_INTERFACE_PHYSICS, [this](InterfaceMessage* message) {
              if (message->m_id != PhysicsMessage9015::kId) return false;
              auto* cast = static_cast<PhysicsMessage9015*>(message);
              last = *cast;
              cast->m_hitPoint = NiPoint3(1.0f, 2.0f, 3.0f);
              cast->m_hitNormal = NiPoint3(0.0f, 1.0f, 0.0f);
              cast->m_hitObjectId = 99;
              return hit;
          }) {}

    bool hit = true;
    PhysicsMessage9015 last;

private:
    ScopedAnsweringInterface m_interface;
};

TEST(SmallRequests, RaycastFillsOnlyTheGivenOutputs) {
    FakePhysics physics;
    NiPoint3 point{0.0f, 0.0f, 0.0f}, normal{0.0f, 0.0f, 0.0f};
    std::uint64_t id = 0;
    EXPECT_TRUE(PhysicsRaycast(NiPoint3(1.0f, 1.0f, 1.0f), NiPoint3(0.0f, 0.0f, 2.0f), &point, &normal, &id,
                               5, 10.0f));
    EXPECT_EQ(physics.last.m_rayStart, NiPoint3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(physics.last.m_rayEnd, NiPoint3(1.0f, 1.0f, 21.0f));
    EXPECT_EQ(physics.last.m_collisionFilter, 5u);
    EXPECT_EQ(point, NiPoint3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(normal, NiPoint3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(id, 99u);

    // All three outputs null: the handled flag alone.
    EXPECT_TRUE(PhysicsRaycast(NiPoint3::ZERO, NiPoint3::ZERO, nullptr, nullptr, nullptr, 0, 1.0f));
    physics.hit = false;
    id = 5;
    EXPECT_FALSE(PhysicsRaycast(NiPoint3::ZERO, NiPoint3::ZERO, nullptr, nullptr, &id, 0, 1.0f));
    EXPECT_EQ(id, 5u);  // nothing written without a hit
}

TEST(SmallRequests, RaycastFromCursorAsksInputThenCamera) {
    FakePhysics physics;
    bool inputAnswers = true;
    ScopedAnsweringInterface input(ZAT_MAIN_INTERFACE_INPUT, [&](InterfaceMessage* message) {
        if (message->m_id != InputMessage6011::kId || !inputAnswers) return false;
        auto* cursor = static_cast<InputMessage6011*>(message);
        EXPECT_TRUE(cursor->m_scaled);
        cursor->m_cursorX = 320;
        cursor->m_cursorY = 240;
        return true;
    });
    ScopedAnsweringInterface camera(ZAT_MAIN_INTERFACE_CAMERA, [](InterfaceMessage* message) {
        if (message->m_id != CameraMessage3098::kId) return false;
        auto* ray = static_cast<CameraMessage3098*>(message);
        EXPECT_EQ(ray->m_cameraSlot, -1);
        EXPECT_EQ(ray->m_screenX, 320);
        EXPECT_EQ(ray->m_screenY, 240);
        ray->m_rayOrigin = NiPoint3(0.0f, 5.0f, 0.0f);
        ray->m_rayDirection = NiPoint3(0.0f, -1.0f, 0.0f);
        return true;
    });
    std::uint64_t id = 0;
    EXPECT_TRUE(RaycastFromCursor(nullptr, nullptr, &id, 7, 100.0f));
    EXPECT_EQ(id, 99u);
    EXPECT_EQ(physics.last.m_rayEnd, NiPoint3(0.0f, -95.0f, 0.0f));
    inputAnswers = false;
    EXPECT_FALSE(RaycastFromCursor(nullptr, nullptr, &id, 7, 100.0f));
}

TEST(SmallRequests, InterpolateRotationAsksPhysicsFirst) {
    const NiQuaternion a = NiQuaternion::IDENTITY;
    const NiQuaternion b(0.0f, 0.0f, 1.0f, 0.0f);
    const NiQuaternion local = InterpolateRotation(a, b, 0.5f);  // nobody answers
    EXPECT_EQ(local, NiQuaternion::Slerp(0.5f, a, b));
    EXPECT_NEAR(local.m_fW, 0.70710678f, 1e-3f);
    EXPECT_NEAR(local.m_fY, 0.70710678f, 1e-3f);

    ScopedAnsweringInterface physics(ZAT_MAIN_INTERFACE_PHYSICS, [](InterfaceMessage* message) {
        if (message->m_id != PhysicsRequest9024::kId) return false;
        auto* slerp = static_cast<PhysicsRequest9024*>(message);
        EXPECT_EQ(slerp->m_factor, 0.25f);
        EXPECT_EQ(slerp->m_to, NiQuaternion(0.0f, 0.0f, 1.0f, 0.0f));
        slerp->m_result = NiQuaternion(0.0f, 1.0f, 0.0f, 0.0f);
        return true;
    });
    EXPECT_EQ(InterpolateRotation(a, b, 0.25f), NiQuaternion(0.0f, 1.0f, 0.0f, 0.0f));
}

TEST(SmallRequests, SpecLevelThresholds) {
    std::uint32_t level = 1;
    ScopedAnsweringInterface cfg(ZAT_MAIN_INTERFACE_CFG, [&](InterfaceMessage* message) {
        if (message->m_id != CFGGetSpecLevelRequest::kId) return false;
        static_cast<CFGGetSpecLevelRequest*>(message)->m_specLevel = level;
        return true;
    });
    struct Case {
        std::uint32_t level;
        float value;
        std::int32_t index;
    };
    const Case cases[] = {{1, 115.9f, 1}, {1, 116.0f, 2},  {1, 151.0f, 3}, {2, 500.0f, 1},  {2, 551.0f, 2},
                          {2, 926.0f, 3}, {2, 5000.0f, 3}, {3, 926.0f, 2}, {3, 1326.0f, 3}, {3, 0.0f, 1}};
    for (const Case& c : cases) {
        level = c.level;
        EXPECT_EQ(CFGRequest4014(&c.value), c.index) << c.level << " " << c.value;
    }
    level = 0;  // outside the table: its nearest row
    const float value = 120.0f;
    EXPECT_EQ(CFGRequest4014(&value), 2);
    level = 9;
    EXPECT_EQ(CFGRequest4014(&value), 1);
    EXPECT_EQ(CFGRequest4014(nullptr), 1);
}

TEST(SmallRequests, MailPostageFromWorldConfig) {
    FakeGameObjDatabase database;
    DBRow& row =
        database.AddTable("WorldConfig", {"id", "mail_base_fee", "mail_percent_attachment_fee"}).AddRow(1);
    FakeDBTable::SetInteger(row, "mail_base_fee", 50);
    FakeDBTable::SetFloat(row, "mail_percent_attachment_fee", 0.05f);
    EXPECT_EQ(MailPostage(1000), 100);
    EXPECT_EQ(MailPostage(0), 50);
    EXPECT_EQ(MailPostage(-1000), 0);
    FakeDBTable::SetFloat(row, "mail_percent_attachment_fee", 3.0e9f);
    EXPECT_EQ(MailPostage(1000), 2147483647);  // beyond 32 bits: the limit
    database.m_loaded = false;
    EXPECT_EQ(MailPostage(1000), 0);
}

TEST(SmallRequests, BrickListsFromTheBrickBuildingInterface) {
    bool success = true;
    std::string seen;
    std::uint32_t seenFlag = 9;
    ScopedAnsweringInterface bricks(ZAT_MAIN_INTERFACE_BBB, [&](InterfaceMessage* message) {
        if (message->m_id != BBBMessage2010::kId) return false;
        auto* parse = static_cast<BBBMessage2010*>(message);
        seen = parse->m_modelData;
        seenFlag = parse->m_flag;
        for (std::uint32_t id : {3001u, 3002u, 3001u}) {
            BBBListEntry entry;
            entry.m_position[1] = 2.0f;
            entry.m_rotation[0] = 0.5f;
            entry.m_materials = {21, 22};
            entry.m_brickId = id;
            parse->m_entries.push_back(entry);
        }
        parse->m_success = success;
        return true;
    });
    std::vector<PlacementRecordEx> out(5);
    const std::vector<std::uint8_t> data = {'<', 'x', '>'};
    EXPECT_TRUE(BrickListFromModelData(out, data, true));
    EXPECT_EQ(seen, "<x>");
    EXPECT_EQ(seenFlag, 1u);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].m_position, NiPoint3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(out[0].m_rotation, NiQuaternion(0.5f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(out[0].m_materials, (std::vector<std::uint32_t>{21, 22}));
    EXPECT_EQ(out[1].m_brickId, 3002u);
    EXPECT_EQ(out[2].m_word1, 10u);
    const auto counts = CountBricksById(out);
    EXPECT_EQ(counts, (std::map<std::uint32_t, std::uint32_t>{{3001, 2}, {3002, 1}}));

    success = false;
    EXPECT_FALSE(BrickListFromModelData(out, data, false));
    EXPECT_EQ(out.size(), 3u);  // the answered entries still come back

    // Loading a file goes through the resource manager's reader.
    SetResourceFileReader(nullptr);
    EXPECT_FALSE(LoadBrickList(out, "pet.lxfml", true));
    EXPECT_TRUE(out.empty());
    SetResourceFileReader([](const std::u16string& path, std::vector<std::uint8_t>& bytes, bool allowPack) {
        if (path != u"pet\xE9.lxfml" || !allowPack) return false;
        bytes = {'m'};
        return true;
    });
    success = true;
    EXPECT_TRUE(LoadBrickList(out, "pet\xE9.lxfml", false));
    EXPECT_EQ(seen, "m");
    EXPECT_EQ(seenFlag, 0u);
    EXPECT_FALSE(LoadBrickList(out, "other.lxfml", false));
    SetResourceFileReader([](const std::u16string&, std::vector<std::uint8_t>& bytes, bool) {
        bytes.clear();
        return true;  // read, but empty
    });
    EXPECT_FALSE(LoadBrickList(out, "empty.lxfml", false));
    SetResourceFileReader(nullptr);
}

TEST(SmallRequests, UnansweredBrickRequestGivesNothing) {
    std::vector<PlacementRecordEx> out(2);
    EXPECT_FALSE(BrickListFromModelData(out, {'a'}, false));
    EXPECT_TRUE(out.empty());
}

}  // namespace
