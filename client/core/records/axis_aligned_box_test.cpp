#include "client/core/records/axis_aligned_box.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

void ExpectPoint(const NiPoint3& p, float x, float y, float z) {
    EXPECT_NEAR(p.x, x, 1e-5f);
    EXPECT_NEAR(p.y, y, 1e-5f);
    EXPECT_NEAR(p.z, z, 1e-5f);
}

}  // namespace

TEST(AxisAlignedBox, DefaultIsTheDegenerateBoxAtTheOrigin) {
    AxisAlignedBox box;
    EXPECT_EQ(box.m_min, NiPoint3(0, 0, 0));
    EXPECT_EQ(box.m_max, NiPoint3(0, 0, 0));
    EXPECT_EQ(box.m_hasAnchor, 0u);
    // Extending a default box keeps the origin inside it.
    box.Extend(NiPoint3(2, 3, 4));
    EXPECT_EQ(box.m_min, NiPoint3(0, 0, 0));
    EXPECT_EQ(box.m_max, NiPoint3(2, 3, 4));
}

TEST(AxisAlignedBox, TwoCornerConstructorKeepsTheOrder) {
    AxisAlignedBox box(NiPoint3(1, 1, 1), NiPoint3(-1, -1, -1));
    EXPECT_EQ(box.m_min, NiPoint3(1, 1, 1));
    EXPECT_EQ(box.m_max, NiPoint3(-1, -1, -1));
}

TEST(AxisAlignedBox, FromPointsEmptyLeavesTheBoxAndOnePointGivesZeroSize) {
    AxisAlignedBox box(NiPoint3(-1, -1, -1), NiPoint3(1, 1, 1));
    EXPECT_FALSE(AxisAlignedBox::FromPoints({}, box));
    EXPECT_EQ(box.m_max, NiPoint3(1, 1, 1));
    EXPECT_TRUE(AxisAlignedBox::FromPoints({NiPoint3(5, 6, 7)}, box));
    EXPECT_EQ(box.m_min, NiPoint3(5, 6, 7));
    EXPECT_EQ(box.m_max, NiPoint3(5, 6, 7));
    EXPECT_TRUE(AxisAlignedBox::FromPoints({NiPoint3(5, 6, 7), NiPoint3(-5, 8, 0)}, box));
    EXPECT_EQ(box.m_min, NiPoint3(-5, 6, 0));
    EXPECT_EQ(box.m_max, NiPoint3(5, 8, 7));
}

TEST(AxisAlignedBox, BaseCenterUsesTheAnchorButTheBottomFace) {
    AxisAlignedBox box(NiPoint3(-1, 2, -3), NiPoint3(1, 4, 3));
    ExpectPoint(box.GetBaseCenter(), 0, 2, 0);
    ExpectPoint(box.GetCenter(), 0, 3, 0);
    box.m_hasAnchor = 1;
    box.m_anchor = NiPoint3(5, 9, 5);
    ExpectPoint(box.GetBaseCenter(), 5, 2, 5);
}

TEST(AxisAlignedBox, CornersInTheirOrder) {
    AxisAlignedBox box(NiPoint3(0, 0, 0), NiPoint3(1, 2, 3));
    std::vector<NiPoint3> corners{NiPoint3(9, 9, 9)};
    box.GetCorners(corners);
    const std::vector<NiPoint3> expected{NiPoint3(9, 9, 9), NiPoint3(0, 0, 0), NiPoint3(0, 0, 3),
                                         NiPoint3(0, 2, 3), NiPoint3(0, 2, 0), NiPoint3(1, 2, 0),
                                         NiPoint3(1, 0, 0), NiPoint3(1, 0, 3), NiPoint3(1, 2, 3)};
    EXPECT_EQ(corners, expected);
}

TEST(AxisAlignedBox, RotateAboutTheCentreOrTheAnchor) {
    const NiMatrix3 identity(1, 0, 0, 0, 1, 0, 0, 0, 1);
    // 90 degrees about y: x' = z, z' = -x.
    const NiMatrix3 quarterY(0, 0, 1, 0, 1, 0, -1, 0, 0);

    AxisAlignedBox same(NiPoint3(-1, 0, -2), NiPoint3(1, 1, 2));
    same.Rotate(identity);
    EXPECT_EQ(same.m_min, NiPoint3(-1, 0, -2));
    EXPECT_EQ(same.m_max, NiPoint3(1, 1, 2));

    AxisAlignedBox turned(NiPoint3(-1, 0, -2), NiPoint3(1, 1, 2));
    turned.Rotate(quarterY);
    ExpectPoint(turned.m_min, -2, 0, -1);
    ExpectPoint(turned.m_max, 2, 1, 1);

    AxisAlignedBox anchored(NiPoint3(0, 0, 0), NiPoint3(2, 1, 4));
    anchored.m_hasAnchor = 1;
    anchored.m_anchor = NiPoint3(0, 0, 0);
    anchored.Rotate(quarterY);
    ExpectPoint(anchored.m_min, 0, 0, -2);
    ExpectPoint(anchored.m_max, 4, 1, 0);
    EXPECT_EQ(anchored.m_anchor, NiPoint3(0, 0, 0));
    EXPECT_EQ(anchored.m_hasAnchor, 1u);
}
