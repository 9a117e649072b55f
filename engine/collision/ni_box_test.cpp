#include "engine/collision/ni_box.h"

#include "engine/main/ni_matrix3.h"
#include "engine/main/ni_transform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

NiBox UnitBoxAt(const NiPoint3& kCenter) {
    NiBox kBox;
    kBox.m_kCenter = kCenter;
    return kBox;
}

}  // namespace

TEST(NiBoxTest, ScaleTwoDoublesExtentsAndCentreOffset) {
    NiBox akPair[2];
    akPair[0].m_kCenter = NiPoint3(1.0f, 0.0f, 0.0f);
    akPair[0].m_afExtent[0] = 0.5f;
    NiTransform kT;
    kT.m_Rotate.FromEulerAnglesXYZ(0.0f, 0.0f, 1.5707963f);
    kT.m_Translate = NiPoint3(10.0f, 0.0f, 0.0f);
    kT.m_fScale = 2.0f;
    NiBox::UpdateWorld(akPair, kT);
    EXPECT_FLOAT_EQ(akPair[1].m_afExtent[0], 1.0f);
    EXPECT_FLOAT_EQ(akPair[1].m_afExtent[1], 2.0f);
    EXPECT_NEAR((akPair[1].m_kCenter - kT.m_Translate).Length(), 2.0f, 1e-5f);
    for (const NiPoint3& kAxis : akPair[1].m_akAxis) {
        EXPECT_NEAR(kAxis.Length(), 1.0f, 1e-5f);
    }
}

TEST(NiBoxTest, EqualityIsExactOnEveryField) {
    NiBox kA = UnitBoxAt(NiPoint3(1.0f, 2.0f, 3.0f));
    NiBox kB = kA;
    EXPECT_TRUE(kA == kB);
    kB.m_afExtent[2] = 1.0001f;
    EXPECT_FALSE(kA == kB);
}

TEST(NiBoxTest, RayCases) {
    const NiBox kBox = UnitBoxAt(NiPoint3(0.0f, 0.0f, 0.0f));
    struct Case {
        NiPoint3 kOrigin;
        NiPoint3 kDir;
        bool bHit;
    };
    const Case akCases[] = {
        {NiPoint3(0.5f, 0.5f, 0.5f), NiPoint3(0.0f, 0.0f, 0.0f), true},   // inside, zero direction
        {NiPoint3(0.0f, 0.0f, 0.0f), NiPoint3(3.0f, -1.0f, 0.0f), true},  // inside
        {NiPoint3(-5.0f, 0.0f, 0.0f), NiPoint3(1.0f, 0.0f, 0.0f), true},
        {NiPoint3(-5.0f, 0.0f, 0.0f), NiPoint3(-1.0f, 0.0f, 0.0f), false},  // pointing away
        {NiPoint3(-5.0f, 2.0f, 0.0f), NiPoint3(1.0f, 0.0f, 0.0f), false},   // parallel, outside slab
        {NiPoint3(-5.0f, 0.9f, 0.0f), NiPoint3(1.0f, 0.0f, 0.0f), true},    // parallel, inside slab
        {NiPoint3(-5.0f, 0.0f, 0.0f), NiPoint3(1.0f, 2.0f, 0.0f), false},
    };
    for (const Case& kCase : akCases) {
        EXPECT_EQ(NiBox::TestRay(kCase.kOrigin, kCase.kDir, kBox), kCase.bHit)
            << kCase.kOrigin.x << "," << kCase.kOrigin.y << " dir " << kCase.kDir.x << "," << kCase.kDir.y;
    }
}

TEST(NiBoxTest, SurfaceNormalOfFlatBoxIsItsFlatAxis) {
    NiBox kBox;
    kBox.m_afExtent[1] = 0.0f;
    NiPoint3 kNormal;
    NiBox::GetSurfaceNormal(kBox, NiPoint3(5.0f, -3.0f, 1.0f), kNormal);
    EXPECT_EQ(kNormal, NiPoint3(0.0f, 1.0f, 0.0f));

    NiBox kCube;
    NiBox::GetSurfaceNormal(kCube, NiPoint3(1.0f, 0.0f, 0.0f), kNormal);
    EXPECT_NEAR(kNormal.x, 1.0f, 1e-6f);
    EXPECT_NEAR(kNormal.y, 0.0f, 1e-6f);
}

TEST(NiBoxTest, PointsInAnAxisPlaneFitAThinBox) {
    const NiPoint3 akPoints[] = {NiPoint3(0.0f, 0.0f, 3.0f), NiPoint3(4.0f, 0.0f, 3.0f),
                                 NiPoint3(0.0f, 2.0f, 3.0f)};
    NiBox kBox;
    NiBox::FitToPoints(kBox, 3, akPoints);
    EXPECT_EQ(kBox.m_kCenter, NiPoint3(2.0f, 1.0f, 3.0f));
    EXPECT_FLOAT_EQ(kBox.m_afExtent[0], 2.0f);
    EXPECT_FLOAT_EQ(kBox.m_afExtent[1], 1.0f);
    EXPECT_FLOAT_EQ(kBox.m_afExtent[2], 0.1f);
    EXPECT_EQ(kBox.m_akAxis[2], NiPoint3(0.0f, 0.0f, 1.0f));
}

TEST(NiBoxTest, FittedBoxEnclosesScatteredPoints) {
    const NiPoint3 akPoints[] = {NiPoint3(0.0f, 0.0f, 0.0f), NiPoint3(4.0f, 1.0f, 0.5f),
                                 NiPoint3(1.0f, 3.0f, 2.0f), NiPoint3(-1.0f, 0.5f, 1.0f)};
    NiBox kBox;
    NiBox::FitToPoints(kBox, 4, akPoints);
    for (const NiPoint3& kP : akPoints) {
        const NiPoint3 kD = kP - kBox.m_kCenter;
        for (int i = 0; i < 3; ++i) {
            EXPECT_LE(std::fabs(kD.Dot(kBox.m_akAxis[i])), kBox.m_afExtent[i] + 1e-4f);
        }
    }
    EXPECT_NEAR(kBox.m_akAxis[0].Dot(kBox.m_akAxis[1]), 0.0f, 1e-4f);
}
