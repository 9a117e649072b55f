// The render code's small math, its named object list and its class records.
#include <gtest/gtest.h>

#include <cmath>

#include "client/core/render/named_object_list.h"
#include "client/core/render/occluder.h"
#include "client/core/render/render_math.h"
#include "client/core/render/render_records.h"

namespace {

TEST(FastInverseSqrt, ZeroAndAccuracy) {
    EXPECT_EQ(FastInverseSqrt(0.0f), 0.0f);
    EXPECT_NEAR(FastInverseSqrt(4.0f), 0.5f, 0.5f * 0.002f);
    for (float x : {0.01f, 1.0f, 2.0f, 100.0f, 12345.0f}) {
        float exact = 1.0f / std::sqrt(x);
        EXPECT_NEAR(FastInverseSqrt(x), exact, exact * 0.002f) << x;
    }
}

// An axis-aligned box frustum: -1 <= x, y <= 1, 1 <= z <= 10, normals inwards.
void BoxFrustum(NiPlane (&planes)[6]) {
    planes[0] = NiPlane(NiPoint3(0.0f, 0.0f, 1.0f), 1.0f);     // near: z >= 1
    planes[1] = NiPlane(NiPoint3(0.0f, 0.0f, -1.0f), -10.0f);  // far: z <= 10
    planes[2] = NiPlane(NiPoint3(1.0f, 0.0f, 0.0f), -1.0f);
    planes[3] = NiPlane(NiPoint3(-1.0f, 0.0f, 0.0f), -1.0f);
    planes[4] = NiPlane(NiPoint3(0.0f, 1.0f, 0.0f), -1.0f);
    planes[5] = NiPlane(NiPoint3(0.0f, -1.0f, 0.0f), -1.0f);
}

TEST(QuadInFrustum, Cases) {
    NiPlane planes[6];
    BoxFrustum(planes);
    const NiPoint3 behindNear[4] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0.5f}, {-1, 1, 0.5f}};
    EXPECT_FALSE(QuadInFrustum(behindNear, planes));
    const NiPoint3 fourthInside[4] = {{5, 5, 0}, {6, 5, 0}, {6, 6, 0}, {0, 0, 5}};
    EXPECT_TRUE(QuadInFrustum(fourthInside, planes));
    // No corner inside and no single plane with all four behind it: kept.
    const NiPoint3 crossing[4] = {{-5, 0, 5}, {5, 0, 5}, {5, 0.1f, 5}, {-5, 0.1f, 5}};
    EXPECT_TRUE(QuadInFrustum(crossing, planes));
    const NiPoint3 farLeft[4] = {{-5, 0, 5}, {-4, 0, 5}, {-4, 1, 5}, {-5, 1, 5}};
    EXPECT_FALSE(QuadInFrustum(farLeft, planes));
    const NiPoint3 onTheNearPlane[4] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    EXPECT_TRUE(QuadInFrustum(onTheNearPlane, planes));
}

TEST(SetWorldTransform, LocalFromParentAndScaleMadePositive) {
    NiTransform world;
    world.m_Translate = NiPoint3(5.0f, 0.0f, 0.0f);
    world.m_fScale = -2.0f;
    NiTransform local;
    SetWorldTransform(local, nullptr, world);
    EXPECT_EQ(local.m_Translate, world.m_Translate);
    EXPECT_EQ(local.m_fScale, 2.0f);

    NiTransform parent;
    parent.m_Translate = NiPoint3(1.0f, 2.0f, 3.0f);
    parent.m_fScale = 2.0f;
    parent.m_Rotate = NiMatrix3(0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, -1.0f, 0.0f, 0.0f);
    world.m_fScale = 4.0f;
    SetWorldTransform(local, &parent, world);
    NiTransform composed = parent * local;
    EXPECT_NEAR(composed.m_Translate.x, 5.0f, 1e-5f);
    EXPECT_NEAR(composed.m_Translate.y, 0.0f, 1e-5f);
    EXPECT_NEAR(composed.m_Translate.z, 0.0f, 1e-5f);
    EXPECT_NEAR(local.m_fScale, 2.0f, 1e-6f);
}

TEST(PlanarHelpers, LengthAndSum) {
    EXPECT_EQ(PlanarSqrLength(NiPoint2(3.0f, 4.0f)), 25.0f);
    EXPECT_EQ(PlanarSum(NiPoint2(1.0f, 2.0f), NiPoint2(-3.0f, 0.5f)), NiPoint2(-2.0f, 2.5f));
}

class ListedProbe : public NiObject {
public:
    explicit ListedProbe(int& deletions) : m_deletions(deletions) {}
    ~ListedProbe() override { ++m_deletions; }

private:
    int& m_deletions;
};

TEST(NamedObjectList, ReleasesEachListedObjectOnce) {
    int deletions = 0;
    ListedProbe* kept = new ListedProbe(deletions);
    NiRefPtr<NiObject> holder(kept);
    NamedObjectList* list = new NamedObjectList;
    list->m_name = "occluders";
    list->Add(new ListedProbe(deletions));
    list->Add(new ListedProbe(deletions));
    list->Add(kept);
    list->Add(nullptr);
    EXPECT_EQ(list->m_objects.size(), 3u);
    EXPECT_EQ(kept->GetRefCount(), 2u);
    NiRefPtr<NamedObjectList> listRef(list);
    listRef = nullptr;  // the last reference deletes the list
    EXPECT_EQ(deletions, 2);
    EXPECT_EQ(kept->GetRefCount(), 1u);
}

TEST(Occluders, ClassRecords) {
    EXPECT_STREQ(Occluder::ms_RTTI.GetName(), "Occluder");
    EXPECT_EQ(PlanarOccluder::ms_RTTI.GetBaseRTTI(), &Occluder::ms_RTTI);
    NiRefPtr<NiObject> planar(new PlanarOccluder);
    EXPECT_EQ(planar->GetRTTI(), &PlanarOccluder::ms_RTTI);
    EXPECT_TRUE(NiIsKindOf<Occluder>(planar));
}

TEST(RenderRecords, DefaultsAndCopies) {
    RenderMatrixSettings settings;
    EXPECT_EQ(settings.m_matrix[3][3], 1.0f);
    EXPECT_EQ(settings.m_value1, 62500.0f);
    EXPECT_EQ(settings.m_flagBits, 1);
    RenderColourTransfer colours(2.5f);
    EXPECT_EQ(colours.m_value, 2.5f);
    EXPECT_EQ(colours.m_colours[2], NiColorA::WHITE);
    EXPECT_EQ(RenderNodeTransfer().m_value4, 1.0f);
    RenderRefList none;
    EXPECT_TRUE(none.m_flag1);
    EXPECT_EQ(none.m_first, nullptr);

    int deletions = 0;
    NiObject* object = new ListedProbe(deletions);
    RenderStateTransfer state;
    state.m_object = object;
    {
        RenderStateTransfer copy(state);
        RenderSpanTransfer span;
        span.m_object = object;
        EXPECT_EQ(object->GetRefCount(), 3u);
    }
    EXPECT_EQ(object->GetRefCount(), 1u);
    RenderSceneTransfer scene;
    EXPECT_EQ(scene.m_record1.m_first[0], -1.0f);
    scene.m_record2.m_second[1] = 4.0f;
    RenderSceneTransfer assigned;
    assigned = scene;
    EXPECT_EQ(assigned.m_record2.m_second[1], 4.0f);
    state = RenderStateTransfer();
    EXPECT_EQ(deletions, 1);
}

}  // namespace
