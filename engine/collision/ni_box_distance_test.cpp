#include "engine/collision/ni_box_distance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

NiBox RotatedBox() {
    NiBox kBox;
    kBox.m_kCenter = NiPoint3(1.0f, -2.0f, 0.5f);
    const float fC = std::cos(0.6f), fS = std::sin(0.6f);
    kBox.m_akAxis[0] = NiPoint3(fC, fS, 0.0f);
    kBox.m_akAxis[1] = NiPoint3(-fS, fC, 0.0f);
    kBox.m_akAxis[2] = NiPoint3(0.0f, 0.0f, 1.0f);
    kBox.m_afExtent[0] = 2.0f;
    kBox.m_afExtent[1] = 0.5f;
    kBox.m_afExtent[2] = 1.0f;
    return kBox;
}

// The least point-box distance over many points of the segment.
float SampledSegmentBox(const NiSegment3& kSegment, const NiBox& kBox) {
    float fBest = 1e30f;
    float afBox[3];
    for (int i = 0; i <= 4000; ++i) {
        const float fS = static_cast<float>(i) / 4000.0f;
        fBest =
            std::min(fBest, NiSqrDistPointBox(kSegment.m_kOrigin + kSegment.m_kDirection * fS, kBox, afBox));
    }
    return fBest;
}

float Next(std::uint32_t& uiState) {
    uiState = uiState * 1664525u + 1013904223u;
    return static_cast<float>(uiState >> 8) / static_cast<float>(1u << 24) * 8.0f - 4.0f;
}

}  // namespace

TEST(NiBoxDistanceTest, PointBoxClampsToTheExtents) {
    NiBox kBox;
    float afBox[3];
    EXPECT_FLOAT_EQ(NiSqrDistPointBox(NiPoint3(3.0f, 0.0f, 0.0f), kBox, afBox), 4.0f);
    EXPECT_EQ(afBox[0], 1.0f);
    EXPECT_EQ(afBox[1], 0.0f);
    EXPECT_EQ(afBox[2], 0.0f);
    EXPECT_EQ(NiSqrDistPointBox(NiPoint3(0.5f, -0.25f, 0.0f), kBox, afBox), 0.0f);
    EXPECT_EQ(afBox[0], 0.5f);
    EXPECT_EQ(afBox[1], -0.25f);
}

TEST(NiBoxDistanceTest, SegmentBoxMatchesSampledDistance) {
    const NiBox kBox = RotatedBox();
    std::uint32_t uiState = 7;
    for (int i = 0; i < 300; ++i) {
        NiSegment3 kSegment{NiPoint3(Next(uiState), Next(uiState), Next(uiState)),
                            NiPoint3(Next(uiState), Next(uiState), Next(uiState))};
        // Every fourth segment lies in a plane of the box's axes (zero
        // components in box coordinates), every eighth along one axis.
        if (i % 4 == 1) {
            kSegment.m_kDirection.z = 0.0f;
        }
        if (i % 8 == 3) {
            kSegment.m_kDirection = kBox.m_akAxis[1] * Next(uiState);
        }
        float fS = -1.0f, afBox[3];
        const float fDist = NiSqrDistSegmentBox(kSegment, kBox, fS, afBox);
        const float fSampled = SampledSegmentBox(kSegment, kBox);
        EXPECT_NEAR(fDist, fSampled, 2e-3f + 2e-3f * fSampled) << i;
        ASSERT_GE(fS, 0.0f);
        ASSERT_LE(fS, 1.0f);
        // The box point is within the extents and as far from the segment
        // point at fS as the distance says.
        NiPoint3 kBoxPoint = kBox.m_kCenter;
        for (int k = 0; k < 3; ++k) {
            EXPECT_LE(std::fabs(afBox[k]), kBox.m_afExtent[k] * 1.0001f) << i;
            kBoxPoint += kBox.m_akAxis[k] * afBox[k];
        }
        const NiPoint3 kSegmentPoint = kSegment.m_kOrigin + kSegment.m_kDirection * fS;
        EXPECT_NEAR((kSegmentPoint - kBoxPoint).SqrLength(), fDist, 2e-3f + 2e-3f * fDist) << i;
    }
}

TEST(NiBoxDistanceTest, ZeroLengthSegmentIsThePointDistance) {
    const NiBox kBox = RotatedBox();
    const NiPoint3 kPoint(5.0f, 1.0f, -3.0f);
    float fS = -1.0f, afSegment[3], afPoint[3];
    EXPECT_FLOAT_EQ(NiSqrDistSegmentBox(NiSegment3{kPoint, NiPoint3(0.0f, 0.0f, 0.0f)}, kBox, fS, afSegment),
                    NiSqrDistPointBox(kPoint, kBox, afPoint));
    EXPECT_EQ(fS, 0.0f);
}

TEST(NiBoxDistanceTest, SurfaceNormalOfFacesEdgesAndCorners) {
    const NiBox kBox = RotatedBox();
    const NiPoint3 kNone(0.0f, 0.0f, 0.0f);
    const int aiFace[3] = {1, 0, 0};
    EXPECT_TRUE(NiBoxSurfaceNormal(kBox, aiFace, kNone) == kBox.m_akAxis[0]);
    const int aiEdge[3] = {1, -1, 0};
    const NiPoint3 kEdge = NiBoxSurfaceNormal(kBox, aiEdge, kNone);
    const NiPoint3 kExpected = (kBox.m_akAxis[0] - kBox.m_akAxis[1]) * (1.0f / std::sqrt(2.0f));
    EXPECT_NEAR(kEdge.x, kExpected.x, 1e-6f);
    EXPECT_NEAR(kEdge.y, kExpected.y, 1e-6f);
    EXPECT_NEAR(kEdge.z, kExpected.z, 1e-6f);
    // Moving along axis 2 only: the side faces do not count.
    const int aiCorner[3] = {1, 1, -1};
    EXPECT_TRUE(NiBoxSurfaceNormal(kBox, aiCorner, NiPoint3(0.0f, 0.0f, 3.0f)) == -kBox.m_akAxis[2]);
    const int aiInside[3] = {0, 0, 0};
    EXPECT_TRUE(NiBoxSurfaceNormal(kBox, aiInside, kNone) == kNone);
}
