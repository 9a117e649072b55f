#include "engine/collision/ni_bv_dispatch.h"

#include "engine/engine_testutil.h"

#include <gtest/gtest.h>

#include <cmath>

class NiBVDispatchTest : public NiEngineTest {};

namespace {

const NiPoint3 kZero(0.0f, 0.0f, 0.0f);

// Recorders standing in for pair entries (the tests replace the library's).
const NiBoundingVolume* g_pkSeenA = nullptr;

bool RecordBoxCapsuleFind(float, const NiBoundingVolume* pkA, const NiPoint3&, const NiBoundingVolume*,
                          const NiPoint3&, float& fTime, NiPoint3&, bool, NiPoint3& kNormal0,
                          NiPoint3& kNormal1) {
    g_pkSeenA = pkA;
    fTime = 0.0f;
    kNormal0 = NiPoint3(1.0f, 0.0f, 0.0f);   // the box's
    kNormal1 = NiPoint3(-1.0f, 0.0f, 0.0f);  // the capsule's
    return true;
}

// Spheres meet when their centres are within the sum of the radii.
bool SphereSphereTest(float, const NiBoundingVolume* pkA, const NiPoint3&, const NiBoundingVolume* pkB,
                      const NiPoint3&) {
    const auto* pkSA = static_cast<const NiSphereBV*>(pkA);
    const auto* pkSB = static_cast<const NiSphereBV*>(pkB);
    const float fR = pkSA->GetRadius() + pkSB->GetRadius();
    return (pkSA->GetCenter() - pkSB->GetCenter()).SqrLength() <= fR * fR;
}

}  // namespace

TEST_F(NiBVDispatchTest, SwappedEntryKeepsNormalsOfTheCaller) {
    NiBVDispatch::SetFind(NiBoundingVolume::BOX_BV, NiBoundingVolume::CAPSULE_BV, &RecordBoxCapsuleFind);
    const NiCapsuleBV kCapsule;
    const NiBoxBV kBox;
    float fTime = -1.0f;
    NiPoint3 kPoint, kNormal0, kNormal1;
    EXPECT_TRUE(NiBoundingVolume::FindIntersect(1.0f, &kCapsule, kZero, &kBox, kZero, fTime, kPoint, true,
                                                kNormal0, kNormal1));
    EXPECT_EQ(g_pkSeenA, &kBox);
    EXPECT_EQ(kNormal0, NiPoint3(-1.0f, 0.0f, 0.0f));
    EXPECT_EQ(kNormal1, NiPoint3(1.0f, 0.0f, 0.0f));
    NiBVDispatch::SetFind(NiBoundingVolume::BOX_BV, NiBoundingVolume::CAPSULE_BV, nullptr);

    // Sphere against half-space goes through the half-space's entry.
    NiHalfSpaceBV kHalf;
    const NiSphereBV kSphere(NiPoint3(0.0f, 0.5f, 0.0f), 1.0f);
    EXPECT_TRUE(NiBoundingVolume::FindIntersect(1.0f, &kSphere, kZero, &kHalf, kZero, fTime, kPoint, true,
                                                kNormal0, kNormal1));
    EXPECT_EQ(kNormal0, NiPoint3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(kNormal1, NiPoint3(0.0f, -1.0f, 0.0f));
}

TEST_F(NiBVDispatchTest, UnionsRecordTheirHitChild) {
    NiBVDispatch::SetTest(NiBoundingVolume::SPHERE_BV, NiBoundingVolume::SPHERE_BV, &SphereSphereTest);
    NiUnionBV kA;
    kA.AddBoundingVolume(new NiSphereBV(NiPoint3(100.0f, 0.0f, 0.0f), 1.0f));
    kA.AddBoundingVolume(new NiSphereBV(NiPoint3(0.0f, 0.0f, 0.0f), 1.0f));
    const NiSphereBV kB(NiPoint3(1.5f, 0.0f, 0.0f), 1.0f);
    EXPECT_TRUE(NiBoundingVolume::TestIntersect(1.0f, &kA, kZero, &kB, kZero));
    EXPECT_EQ(kA.GetIntersectedChild(), 1u);

    NiUnionBV kC;
    kC.AddBoundingVolume(new NiSphereBV(NiPoint3(1.5f, 0.0f, 0.0f), 1.0f));
    kC.AddBoundingVolume(new NiSphereBV(NiPoint3(-100.0f, 0.0f, 0.0f), 1.0f));
    kC.SetIntersectedChild(7);
    EXPECT_TRUE(NiBoundingVolume::TestIntersect(1.0f, &kA, kZero, &kC, kZero));
    EXPECT_EQ(kA.GetIntersectedChild(), 1u);
    EXPECT_EQ(kC.GetIntersectedChild(), 0u);

    NiUnionBV kEmpty;
    EXPECT_FALSE(NiBoundingVolume::TestIntersect(1.0f, &kEmpty, kZero, &kB, kZero));
    NiBVDispatch::SetTest(NiBoundingVolume::SPHERE_BV, NiBoundingVolume::SPHERE_BV, nullptr);
}

TEST_F(NiBVDispatchTest, HalfSpaceAgainstMovingSphere) {
    NiHalfSpaceBV kHalf;  // y >= 0
    const NiSphereBV kSphere(NiPoint3(0.0f, -3.0f, 0.0f), 1.0f);
    const NiPoint3 kUp(0.0f, 1.0f, 0.0f);
    float fTime = -1.0f;
    NiPoint3 kPoint, kNormal0, kNormal1;
    EXPECT_TRUE(NiBoundingVolume::TestIntersect(2.0f, &kHalf, kZero, &kSphere, kUp));
    EXPECT_TRUE(NiBoundingVolume::FindIntersect(2.0f, &kHalf, kZero, &kSphere, kUp, fTime, kPoint, true,
                                                kNormal0, kNormal1));
    EXPECT_FLOAT_EQ(fTime, 2.0f);
    EXPECT_EQ(kPoint, NiPoint3(0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(NiBoundingVolume::TestIntersect(1.9f, &kHalf, kZero, &kSphere, kUp));
    EXPECT_FALSE(NiBoundingVolume::FindIntersect(1.9f, &kHalf, kZero, &kSphere, kUp, fTime, kPoint, true,
                                                 kNormal0, kNormal1));
    // Moving away or parallel: never.
    EXPECT_FALSE(NiBoundingVolume::TestIntersect(100.0f, &kHalf, kZero, &kSphere, -kUp));
    EXPECT_FALSE(
        NiBoundingVolume::TestIntersect(100.0f, &kHalf, kZero, &kSphere, NiPoint3(1.0f, 0.0f, 0.0f)));
    // Touching counts.
    const NiSphereBV kTouching(NiPoint3(0.0f, -1.0f, 0.0f), 1.0f);
    EXPECT_TRUE(NiBoundingVolume::TestIntersect(0.0f, &kHalf, kZero, &kTouching, kZero));
}

TEST_F(NiBVDispatchTest, HalfSpacePairs) {
    NiHalfSpaceBV kUpper;
    kUpper.SetPlane(NiPlane(NiPoint3(0.0f, 1.0f, 0.0f), 1.0f));  // y >= 1
    NiHalfSpaceBV kLower;
    kLower.SetPlane(NiPlane(NiPoint3(0.0f, -1.0f, 0.0f), 0.0f));  // y <= 0
    NiHalfSpaceBV kSide;
    kSide.SetPlane(NiPlane(NiPoint3(1.0f, 0.0f, 0.0f), 0.0f));
    float fTime = -1.0f;
    NiPoint3 kPoint, kNormal0, kNormal1;
    EXPECT_TRUE(NiBoundingVolume::TestIntersect(0.0f, &kUpper, kZero, &kSide, kZero));
    EXPECT_FALSE(NiBoundingVolume::TestIntersect(0.0f, &kUpper, kZero, &kLower, kZero));
    EXPECT_TRUE(NiBoundingVolume::FindIntersect(1.0f, &kUpper, kZero, &kLower, NiPoint3(0.0f, 1.0f, 0.0f),
                                                fTime, kPoint, true, kNormal0, kNormal1));
    EXPECT_FLOAT_EQ(fTime, 1.0f);

    // Nearly equal normals give a finite point.
    NiHalfSpaceBV kAlmost;
    kAlmost.SetPlane(NiPlane(NiPoint3(0.0f, 1.0f, 1e-5f), 2.0f));
    EXPECT_TRUE(NiBoundingVolume::FindIntersect(1.0f, &kUpper, kZero, &kAlmost, kZero, fTime, kPoint, true,
                                                kNormal0, kNormal1));
    EXPECT_TRUE(std::isfinite(kPoint.x) && std::isfinite(kPoint.y) && std::isfinite(kPoint.z));

    // A capsule piercing the plane y = 1 meets it at time 0 at the piercing point.
    const NiCapsuleBV kCapsule(0.1f, 2.0f, NiPoint3(0.0f, 1.5f, 0.0f), NiPoint3(0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(NiBoundingVolume::FindIntersect(1.0f, &kUpper, kZero, &kCapsule, kZero, fTime, kPoint, true,
                                                kNormal0, kNormal1));
    EXPECT_EQ(fTime, 0.0f);
    EXPECT_NEAR(kPoint.y, 1.0f, 1e-5f);

    // A triangle's leading vertex: ties go to the lower index.
    EXPECT_TRUE(NiBoundingVolume::FindTriIntersect(
        5.0f, &kUpper, kZero, NiPoint3(0.0f, -3.0f, 0.0f), NiPoint3(1.0f, -1.0f, 0.0f),
        NiPoint3(2.0f, -1.0f, 0.0f), NiPoint3(0.0f, 1.0f, 0.0f), fTime, kPoint, true, kNormal0, kNormal1));
    EXPECT_FLOAT_EQ(fTime, 2.0f);
    EXPECT_EQ(kPoint, NiPoint3(1.0f, 1.0f, 0.0f));

    // A box with faces parallel to the plane touches with the middle of its face.
    NiBoxBV kBox;
    kBox.GetBox().m_kCenter = NiPoint3(3.0f, -5.0f, 0.0f);
    EXPECT_TRUE(NiBoundingVolume::FindIntersect(10.0f, &kUpper, kZero, &kBox, NiPoint3(0.0f, 1.0f, 0.0f),
                                                fTime, kPoint, true, kNormal0, kNormal1));
    EXPECT_FLOAT_EQ(fTime, 5.0f);
    EXPECT_EQ(kPoint, NiPoint3(3.0f, 1.0f, 0.0f));
}
