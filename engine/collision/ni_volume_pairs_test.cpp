#include "engine/collision/ni_volume_pairs.h"

#include "engine/engine_testutil.h"

#include <gtest/gtest.h>

#include <cmath>

class NiVolumePairsTest : public NiEngineTest {};

namespace {

const NiPoint3 g_kStill(0.0f, 0.0f, 0.0f);

void ExpectNear3(const NiPoint3& kActual, const NiPoint3& kExpected, float fTolerance, const char* pcWhat) {
    EXPECT_NEAR(kActual.x, kExpected.x, fTolerance) << pcWhat;
    EXPECT_NEAR(kActual.y, kExpected.y, fTolerance) << pcWhat;
    EXPECT_NEAR(kActual.z, kExpected.z, fTolerance) << pcWhat;
}

struct FindResult {
    bool bHit;
    float fTime = -1.0f;
    NiPoint3 kPoint = NiPoint3(0, 0, 0);
    NiPoint3 kNormal0 = NiPoint3(0, 0, 0);
    NiPoint3 kNormal1 = NiPoint3(0, 0, 0);
};

FindResult Find(float fTime, const NiBoundingVolume& kA, const NiPoint3& kV0, const NiBoundingVolume& kB,
                const NiPoint3& kV1) {
    FindResult k;
    k.bHit = NiBoundingVolume::FindIntersect(fTime, &kA, kV0, &kB, kV1, k.fTime, k.kPoint, true, k.kNormal0,
                                             k.kNormal1);
    return k;
}

FindResult FindTri(float fTime, const NiBoundingVolume& kA, const NiPoint3& kV0, const NiPoint3 akP[3],
                   const NiPoint3& kV1) {
    FindResult k;
    k.bHit = NiBoundingVolume::FindTriIntersect(fTime, &kA, kV0, akP[0], akP[1], akP[2], kV1, k.fTime,
                                                k.kPoint, true, k.kNormal0, k.kNormal1);
    return k;
}

NiBox BoxAt(const NiPoint3& kCenter) {
    NiBox kBox;
    kBox.m_kCenter = kCenter;
    return kBox;
}

}  // namespace

TEST_F(NiVolumePairsTest, SpheresClosingMeetAtTheEndOfTheInterval) {
    NiSphereBV kA(NiPoint3(0, 0, 0), 1.0f), kB(NiPoint3(3, 0, 0), 1.0f);
    const NiPoint3 kClosing(-1, 0, 0);
    EXPECT_TRUE(NiBoundingVolume::TestIntersect(1.0f, &kA, g_kStill, &kB, kClosing));
    EXPECT_FALSE(NiBoundingVolume::TestIntersect(0.99f, &kA, g_kStill, &kB, kClosing));
    const FindResult k = Find(1.0f, kA, g_kStill, kB, kClosing);
    ASSERT_TRUE(k.bHit);
    EXPECT_FLOAT_EQ(k.fTime, 1.0f);
    ExpectNear3(k.kPoint, NiPoint3(1, 0, 0), 1e-6f, "midpoint");
    ExpectNear3(k.kNormal0, NiPoint3(1, 0, 0), 1e-6f, "normal0");
    EXPECT_FALSE(Find(0.99f, kA, g_kStill, kB, kClosing).bHit);
}

TEST_F(NiVolumePairsTest, OverlappingSpheresMovingApartMeetOnTheSlowerOne) {
    NiSphereBV kA(NiPoint3(0, 0, 0), 1.0f), kB(NiPoint3(1.5f, 0, 0), 1.0f);
    FindResult k = Find(1.0f, kA, g_kStill, kB, NiPoint3(2, 0, 0));
    ASSERT_TRUE(k.bHit);
    EXPECT_EQ(k.fTime, 0.0f);
    ExpectNear3(k.kPoint, NiPoint3(1, 0, 0), 1e-6f, "on A");
    k = Find(1.0f, kA, NiPoint3(-2, 0, 0), kB, g_kStill);
    ExpectNear3(k.kPoint, NiPoint3(0.5f, 0, 0), 1e-6f, "on B");
    k = Find(1.0f, kA, NiPoint3(-1, 0, 0), kB, NiPoint3(1, 0, 0));
    ExpectNear3(k.kPoint, NiPoint3(0.5f, 0, 0), 1e-6f, "equal speeds: on B");
    ExpectNear3(k.kNormal0, NiPoint3(1, 0, 0), 1e-6f, "equal speeds normal");
}

TEST_F(NiVolumePairsTest, ConcentricSpheresUseUnitX) {
    NiSphereBV kA(NiPoint3(2, 2, 2), 1.0f), kB(NiPoint3(2, 2, 2), 0.5f);
    const FindResult k = Find(1.0f, kA, g_kStill, kB, NiPoint3(0, 0, -1));
    ASSERT_TRUE(k.bHit);
    EXPECT_EQ(k.fTime, 0.0f);
    ExpectNear3(k.kPoint, NiPoint3(2, 2, 2), 0.0f, "centre");
    EXPECT_TRUE(k.kNormal0 == NiPoint3(1, 0, 0));
    EXPECT_TRUE(k.kNormal1 == NiPoint3(-1, 0, 0));
}

TEST_F(NiVolumePairsTest, SphereCrossingACapsuleCoreBetweenTheEnds) {
    NiCapsuleBV kCapsule(0.5f, 2.0f, NiPoint3(0, 0, 0), NiPoint3(1, 0, 0));
    NiSphereBV kSphere(NiPoint3(0, 5, 0), 0.5f);
    EXPECT_TRUE(NiBoundingVolume::TestIntersect(1.0f, &kCapsule, g_kStill, &kSphere, NiPoint3(0, -10, 0)));
    EXPECT_FALSE(NiBoundingVolume::TestIntersect(0.3f, &kCapsule, g_kStill, &kSphere, NiPoint3(0, -10, 0)));
    // The sphere first: the capsule-sphere entry runs swapped.
    const FindResult k = Find(1.0f, kSphere, NiPoint3(0, -10, 0), kCapsule, g_kStill);
    ASSERT_TRUE(k.bHit);
    EXPECT_NEAR(k.fTime, 0.4f, 1e-3f);
    ExpectNear3(k.kNormal0, NiPoint3(0, -1, 0), 1e-4f, "sphere's normal");

    NiCapsuleBV kCrossing(0.5f, 2.0f, NiPoint3(0, 5, 0), NiPoint3(0, 0, 1));
    EXPECT_TRUE(NiBoundingVolume::TestIntersect(1.0f, &kCapsule, g_kStill, &kCrossing, NiPoint3(0, -10, 0)));
    EXPECT_FALSE(NiBoundingVolume::TestIntersect(1.0f, &kCapsule, g_kStill, &kCrossing, NiPoint3(0, 10, 0)));
    EXPECT_TRUE(Find(1.0f, kCapsule, g_kStill, kCrossing, NiPoint3(0, -10, 0)).bHit);
}

TEST_F(NiVolumePairsTest, BoxAndSphere) {
    NiBoxBV kBox;
    // Centre on a face: at once, whatever the motion.
    NiSphereBV kOnFace(NiPoint3(1, 0.5f, 0), 0.1f);
    EXPECT_TRUE(NiBoundingVolume::TestIntersect(1.0f, &kBox, g_kStill, &kOnFace, NiPoint3(5, 0, 0)));
    // A small sphere passing through the box.
    NiSphereBV kSmall(NiPoint3(-3, 0.2f, 0), 0.1f);
    EXPECT_TRUE(NiBoundingVolume::TestIntersect(1.0f, &kBox, g_kStill, &kSmall, NiPoint3(6, 0, 0)));
    EXPECT_FALSE(NiBoundingVolume::TestIntersect(1.0f, &kBox, g_kStill, &kSmall, NiPoint3(0, 6, 0)));
    NiSphereBV kFar(NiPoint3(4, 0, 0), 1.0f);
    EXPECT_FALSE(NiBoundingVolume::TestIntersect(1.0f, &kBox, g_kStill, &kFar, g_kStill));
    const FindResult k = Find(5.0f, kFar, NiPoint3(-1, 0, 0), kBox, g_kStill);
    ASSERT_TRUE(k.bHit);
    EXPECT_NEAR(k.fTime, 2.0f, 1e-3f);
    ExpectNear3(k.kNormal0, NiPoint3(-1, 0, 0), 1e-5f, "sphere's normal");
    ExpectNear3(k.kNormal1, NiPoint3(1, 0, 0), 1e-5f, "box's normal");
}

TEST_F(NiVolumePairsTest, CapsuleAgainstBoxKeepsTheCapsuleNormalFirst) {
    NiBoxBV kBox;
    NiCapsuleBV kCapsule(1.0f, 2.0f, NiPoint3(4, 0, 0), NiPoint3(0, 1, 0));
    EXPECT_TRUE(NiBoundingVolume::TestIntersect(5.0f, &kCapsule, NiPoint3(-1, 0, 0), &kBox, g_kStill));
    EXPECT_FALSE(NiBoundingVolume::TestIntersect(1.5f, &kCapsule, NiPoint3(-1, 0, 0), &kBox, g_kStill));
    const FindResult k = Find(5.0f, kCapsule, NiPoint3(-1, 0, 0), kBox, g_kStill);
    ASSERT_TRUE(k.bHit);
    EXPECT_NEAR(k.fTime, 2.0f, 1e-3f);
    EXPECT_TRUE(k.kNormal0 == NiPoint3(-1, 0, 0));
    EXPECT_TRUE(k.kNormal1 == NiPoint3(1, 0, 0));
    // The capsule's centre inside the box decides at once.
    NiCapsuleBV kInside(0.1f, 3.0f, NiPoint3(0.5f, 0, 0), NiPoint3(0, 0, 1));
    EXPECT_TRUE(NiBoundingVolume::TestIntersect(1.0f, &kInside, g_kStill, &kBox, g_kStill));
}

TEST_F(NiVolumePairsTest, BoxBoxTest) {
    NiBoxBV kA(BoxAt(NiPoint3(0, 0, 0))), kB(BoxAt(NiPoint3(3, 0, 0)));
    const NiPoint3 kClosing(-1, 0, 0);
    EXPECT_TRUE(NiBoundingVolume::TestIntersect(1.0f, &kA, g_kStill, &kB, kClosing));
    EXPECT_FALSE(NiBoundingVolume::TestIntersect(0.99f, &kA, g_kStill, &kB, kClosing));
    // With no relative motion the velocity axes never separate: the static
    // test decides.
    for (float fX : {1.5f, 2.0f, 2.5f}) {
        NiBoxBV kNear(BoxAt(NiPoint3(fX, 0.5f, 0)));
        EXPECT_EQ(NiBoundingVolume::TestIntersect(1.0f, &kA, NiPoint3(1, 1, 1), &kNear, NiPoint3(1, 1, 1)),
                  fX <= 2.0f)
            << fX;
    }
    // Passing diagonally by a corner: only an axis across the motion
    // separates them.
    NiBoxBV kPassing(BoxAt(NiPoint3(-2.0f, 6.5f, 0)));
    EXPECT_FALSE(NiBoundingVolume::TestIntersect(10.0f, &kA, g_kStill, &kPassing, NiPoint3(1, -1, 0)));
}

TEST_F(NiVolumePairsTest, BoxBoxFind) {
    NiBoxBV kA(BoxAt(NiPoint3(0, 0, 0))), kB(BoxAt(NiPoint3(3, 0, 0)));
    FindResult k = Find(2.0f, kA, g_kStill, kB, NiPoint3(-1, 0, 0));
    ASSERT_TRUE(k.bHit);
    EXPECT_FLOAT_EQ(k.fTime, 1.0f);
    EXPECT_TRUE(k.kNormal0 == NiPoint3(1, 0, 0));
    EXPECT_TRUE(k.kNormal1 == NiPoint3(-1, 0, 0));
    ExpectNear3(k.kPoint, NiPoint3(1, 0, 0), 1e-6f, "B's face towards A");

    NiBoxBV kOverlap(BoxAt(NiPoint3(1, 1, 0)));
    k = Find(2.0f, kA, g_kStill, kOverlap, NiPoint3(-1, 0, 0));
    ASSERT_TRUE(k.bHit);
    EXPECT_EQ(k.fTime, 0.0f);
    ExpectNear3(k.kPoint, NiPoint3(0.5f, 0.5f, 0), 0.0f, "midpoint");
    ExpectNear3(k.kNormal0, NiPoint3(1, 1, 0) * (1.0f / std::sqrt(2.0f)), 1e-6f, "along the offset");

    EXPECT_FALSE(Find(2.0f, kA, g_kStill, kB, NiPoint3(1, 0, 0)).bHit);
}

TEST_F(NiVolumePairsTest, BoxBoxFindEarlierAxisKeepsNearlyEqualEntry) {
    // B approaches along x and y; y enters about 1e-8 after x (at 0.01)
    // and does not decide.
    NiBoxBV kA(BoxAt(NiPoint3(0, 0, 0))), kB(BoxAt(NiPoint3(3, 3.000001f, 0)));
    const FindResult k = Find(1.0f, kA, g_kStill, kB, NiPoint3(-100, -100, 0));
    ASSERT_TRUE(k.bHit);
    EXPECT_TRUE(k.kNormal0 == NiPoint3(1, 0, 0));
}

TEST_F(NiVolumePairsTest, SphereOnTriangle) {
    const NiPoint3 akTri[3] = {NiPoint3(0, 0, 0), NiPoint3(4, 0, 0), NiPoint3(0, 4, 0)};
    NiSphereBV kResting(NiPoint3(1, 1, 1), 1.0f);
    EXPECT_TRUE(NiBoundingVolume::TestTriIntersect(1.0f, &kResting, g_kStill, akTri[0], akTri[1], akTri[2],
                                                   g_kStill));
    FindResult k = FindTri(1.0f, kResting, NiPoint3(1, 0, 0), akTri, g_kStill);
    ASSERT_TRUE(k.bHit);
    EXPECT_EQ(k.fTime, 0.0f);
    ExpectNear3(k.kPoint, NiPoint3(1, 1, 0), 1e-6f, "foot point");
    ExpectNear3(k.kNormal1, NiPoint3(0, 0, 1), 1e-6f, "triangle normal");
    ExpectNear3(k.kNormal0, NiPoint3(0, 0, -1), 1e-6f, "sphere normal");

    NiSphereBV kAbove(NiPoint3(1, 1, 3), 1.0f);
    EXPECT_FALSE(FindTri(10.0f, kAbove, NiPoint3(0, 0, -1), akTri, NiPoint3(0, 0, -1)).bHit);
    EXPECT_FALSE(NiBoundingVolume::TestTriIntersect(10.0f, &kAbove, NiPoint3(0, 0, -1), akTri[0], akTri[1],
                                                    akTri[2], NiPoint3(0, 0, -1)));
    k = FindTri(10.0f, kAbove, NiPoint3(0, 0, -1), akTri, g_kStill);
    ASSERT_TRUE(k.bHit);
    EXPECT_NEAR(k.fTime, 2.0f, 1e-3f);
}

TEST_F(NiVolumePairsTest, CapsuleOverTriangle) {
    const NiPoint3 akTri[3] = {NiPoint3(0, 0, 0), NiPoint3(4, 0, 0), NiPoint3(0, 4, 0)};
    NiCapsuleBV kFlat(0.5f, 1.5f, NiPoint3(1, 1, 2), NiPoint3(1, 0, 0));
    EXPECT_FALSE(NiBoundingVolume::TestTriIntersect(10.0f, &kFlat, NiPoint3(1, 1, 0), akTri[0], akTri[1],
                                                    akTri[2], g_kStill));
    EXPECT_TRUE(NiBoundingVolume::TestTriIntersect(2.0f, &kFlat, NiPoint3(0, 0, -1), akTri[0], akTri[1],
                                                   akTri[2], g_kStill));
    EXPECT_FALSE(NiBoundingVolume::TestTriIntersect(1.4f, &kFlat, NiPoint3(0, 0, -1), akTri[0], akTri[1],
                                                    akTri[2], g_kStill));
    // From below, moving up.
    NiCapsuleBV kBelow(0.5f, 1.5f, NiPoint3(1, 1, -2), NiPoint3(1, 0, 0));
    EXPECT_TRUE(NiBoundingVolume::TestTriIntersect(2.0f, &kBelow, NiPoint3(0, 0, 1), akTri[0], akTri[1],
                                                   akTri[2], g_kStill));
    const FindResult k = FindTri(2.0f, kFlat, NiPoint3(0, 0, -1), akTri, g_kStill);
    ASSERT_TRUE(k.bHit);
    EXPECT_NEAR(k.fTime, 1.5f, 1e-3f);
}

TEST_F(NiVolumePairsTest, BoxOnTriangle) {
    const NiPoint3 akTri[3] = {NiPoint3(-5, -5, 0), NiPoint3(5, -5, 0), NiPoint3(-5, 5, 0)};
    // Falling flat: the middle of the lowest face.
    NiBoxBV kBox(BoxAt(NiPoint3(-1, -1, 3)));
    EXPECT_TRUE(NiBoundingVolume::TestTriIntersect(3.0f, &kBox, NiPoint3(0, 0, -1), akTri[0], akTri[1],
                                                   akTri[2], g_kStill));
    EXPECT_FALSE(NiBoundingVolume::TestTriIntersect(1.9f, &kBox, NiPoint3(0, 0, -1), akTri[0], akTri[1],
                                                    akTri[2], g_kStill));
    FindResult k = FindTri(3.0f, kBox, NiPoint3(0, 0, -1), akTri, g_kStill);
    ASSERT_TRUE(k.bHit);
    EXPECT_FLOAT_EQ(k.fTime, 2.0f);
    ExpectNear3(k.kPoint, NiPoint3(-1, -1, 0), 1e-6f, "lowest face");
    ExpectNear3(k.kNormal1, NiPoint3(0, 0, 1), 1e-6f, "triangle normal");

    // Tilted about x and y: the lowest corner.
    NiBox kTilted = BoxAt(NiPoint3(-1, -1, 4));
    const float fC = std::cos(0.3f), fS = std::sin(0.3f);
    kTilted.m_akAxis[0] = NiPoint3(fC, 0, fS);
    kTilted.m_akAxis[1] = NiPoint3(-fS * fS, fC, fS * fC);
    kTilted.m_akAxis[2] = kTilted.m_akAxis[0].Cross(kTilted.m_akAxis[1]);
    NiBoxBV kTiltedBV(kTilted);
    k = FindTri(10.0f, kTiltedBV, NiPoint3(0, 0, -1), akTri, g_kStill);
    ASSERT_TRUE(k.bHit);
    float fLowest = 1e9f;
    for (int iCorner = 0; iCorner < 8; ++iCorner) {
        NiPoint3 kCorner = kTilted.m_kCenter;
        for (int i = 0; i < 3; ++i) {
            kCorner += kTilted.m_akAxis[i] * (((iCorner >> i) & 1) ? 1.0f : -1.0f);
        }
        fLowest = std::fmin(fLowest, kCorner.z);
    }
    EXPECT_NEAR(k.fTime, fLowest, 1e-5f);
    EXPECT_NEAR(k.kPoint.z, 0.0f, 1e-5f);

    // Overlapping at time 0: between the box centre and the centroid.
    NiBoxBV kSunk(BoxAt(NiPoint3(0, 0, 0.5f)));
    k = FindTri(1.0f, kSunk, g_kStill, akTri, g_kStill);
    ASSERT_TRUE(k.bHit);
    EXPECT_EQ(k.fTime, 0.0f);
    ExpectNear3(k.kPoint, NiPoint3(-5.0f / 6.0f, -5.0f / 6.0f, 0.25f), 1e-6f, "midpoint");
}
