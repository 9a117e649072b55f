#include "engine/collision/ni_box_tree.h"

#include "engine/collision/ni_collision_data.h"
#include "engine/collision/ni_moving_triangles.h"
#include "engine/engine_testutil.h"
#include "engine/main/node.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ni_box_tree_test {

using NiBoxTreeTest = NiEngineTest;

// What the callbacks saw and answer.
struct Seen {
    int iCalls = 0;
    int iAnswer = 0;
    std::vector<NiCollisionRecord> kRecords;
};
Seen g_kSide0;
Seen g_kSide1;

int Side0Callback(NiCollisionRecord& kRecord) {
    ++g_kSide0.iCalls;
    g_kSide0.kRecords.push_back(kRecord);
    return g_kSide0.iAnswer;
}
int Side1Callback(NiCollisionRecord& kRecord) {
    ++g_kSide1.iCalls;
    g_kSide1.kRecords.push_back(kRecord);
    return g_kSide1.iAnswer;
}

// A scene object at a place, with collision data holding a callback (or
// none).
NiNodePtr MakeObject(const NiPoint3& kPlace, NiCollisionData::Callback pfnCallback) {
    NiNodePtr spNode = new NiNode;
    spNode->SetTranslate(kPlace);
    spNode->Update(0.0f);
    NiCollisionData* pkData = new NiCollisionData;
    pkData->SetCollideCallback(pfnCallback);
    spNode->SetCollisionObject(pkData);
    return spNode;
}

// A strip of unit squares along x, two triangles each, in the z = 0 plane.
struct Mesh {
    std::vector<NiPoint3> kPoints;
    std::vector<std::uint16_t> kList;
};
Mesh Squares(int iCount) {
    Mesh k;
    for (int i = 0; i <= iCount; ++i) {
        k.kPoints.emplace_back(static_cast<float>(i), 0.0f, 0.0f);
        k.kPoints.emplace_back(static_cast<float>(i), 1.0f, 0.0f);
    }
    for (int i = 0; i < iCount; ++i) {
        const auto us = static_cast<std::uint16_t>(2 * i);
        k.kList.insert(k.kList.end(),
                       {us, static_cast<std::uint16_t>(us + 2), static_cast<std::uint16_t>(us + 1)});
        k.kList.insert(k.kList.end(), {static_cast<std::uint16_t>(us + 1), static_cast<std::uint16_t>(us + 2),
                                       static_cast<std::uint16_t>(us + 3)});
    }
    return k;
}

bool BuildTree(NiBoxTree& kTree, const Mesh& kMesh) {
    return kTree.Build(static_cast<std::uint16_t>(kMesh.kList.size() / 3), kMesh.kList.data(),
                       static_cast<std::uint16_t>(kMesh.kPoints.size()), kMesh.kPoints.data());
}

void ResetSeen() {
    g_kSide0 = Seen();
    g_kSide1 = Seen();
}

TEST_F(NiBoxTreeTest, CoincidentTrianglesSplitAtTheMiddle) {
    const NiPoint3 akPoints[3] = {NiPoint3(0, 0, 0), NiPoint3(1, 0, 0), NiPoint3(0, 1, 0)};
    const std::uint16_t ausList[6] = {0, 1, 2, 0, 1, 2};
    NiBoxTree kTree;
    ASSERT_TRUE(kTree.Build(2, ausList, 3, akPoints));
    NiBoxTreeNode* pkRoot = kTree.GetRoot();
    ASSERT_FALSE(pkRoot->IsLeaf());
    ASSERT_TRUE(pkRoot->GetChild(0)->IsLeaf());
    ASSERT_TRUE(pkRoot->GetChild(1)->IsLeaf());
    EXPECT_EQ(static_cast<NiBoxTreeLeaf*>(pkRoot->GetChild(0))->GetTriangle(), 0u);
    EXPECT_EQ(static_cast<NiBoxTreeLeaf*>(pkRoot->GetChild(1))->GetTriangle(), 1u);
    EXPECT_EQ(pkRoot->GetStamp(), 0u);
}

TEST_F(NiBoxTreeTest, TwoTrianglesGiveTwoLeavesAndOneGivesALoneLeaf) {
    NiBoxTree kTree;
    ASSERT_TRUE(BuildTree(kTree, Squares(1)));
    NiBoxTreeNode* pkRoot = kTree.GetRoot();
    ASSERT_FALSE(pkRoot->IsLeaf());
    EXPECT_TRUE(pkRoot->GetChild(0)->IsLeaf());
    EXPECT_TRUE(pkRoot->GetChild(1)->IsLeaf());
    // The root box holds the square, flat along one axis.
    const NiBox& kBox = pkRoot->GetModelBox();
    EXPECT_NEAR(kBox.m_kCenter.x, 0.5f, 1e-5f);
    EXPECT_NEAR(kBox.m_kCenter.y, 0.5f, 1e-5f);
    EXPECT_NEAR(kBox.m_afExtent[0] * kBox.m_afExtent[1] * kBox.m_afExtent[2], 0.0f, 1e-6f);

    const std::uint16_t ausOne[3] = {0, 1, 2};
    const NiPoint3 akPoints[3] = {NiPoint3(0, 0, 0), NiPoint3(1, 0, 0), NiPoint3(0, 1, 0)};
    ASSERT_TRUE(kTree.Build(1, ausOne, 3, akPoints));
    EXPECT_TRUE(kTree.GetRoot()->IsLeaf());
}

TEST_F(NiBoxTreeTest, BadMeshesAreRefused) {
    NiQuietEngineLog kQuiet;
    const NiPoint3 akPoints[3] = {NiPoint3(0, 0, 0), NiPoint3(1, 0, 0), NiPoint3(0, 1, 0)};
    const std::uint16_t ausList[6] = {0, 1, 2, 0, 1, 3};
    NiBoxTree kTree;
    EXPECT_FALSE(kTree.Build(2, ausList, 3, akPoints));
    EXPECT_EQ(kTree.GetRoot(), nullptr);
    EXPECT_FALSE(kTree.Build(0, ausList, 3, akPoints));
    EXPECT_EQ(NiQuietEngineLog::GetCount(), 2);
    NiBoxTree kOther;
    EXPECT_FALSE(kTree.TestIntersect(&kOther, nullptr, nullptr));
}

TEST_F(NiBoxTreeTest, ZeroAreaRangesStillGiveFiniteBoxes) {
    // Every triangle is a sliver without area: unweighted centroids.
    const NiPoint3 akPoints[4] = {NiPoint3(0, 0, 0), NiPoint3(1, 0, 0), NiPoint3(2, 0, 0), NiPoint3(3, 0, 0)};
    const std::uint16_t ausList[6] = {0, 1, 2, 1, 2, 3};
    NiBoxTree kTree;
    ASSERT_TRUE(kTree.Build(2, ausList, 4, akPoints));
    const NiBox& kBox = kTree.GetRoot()->GetModelBox();
    EXPECT_NEAR(kBox.m_kCenter.x, 1.5f, 1e-5f);
    for (float fExtent : kBox.m_afExtent) {
        EXPECT_TRUE(std::isfinite(fExtent));
    }
    // Two such trees on top of each other still collide at the box level.
    NiBoxTree kSame;
    ASSERT_TRUE(kSame.Build(2, ausList, 4, akPoints));
    EXPECT_TRUE(kTree.TestIntersect(&kSame, nullptr, nullptr, 0, 0));
}

TEST_F(NiBoxTreeTest, DepthZeroTestsTheRootBoxesAndReportsThePairOnce) {
    ResetSeen();
    NiNodePtr spA = MakeObject(NiPoint3(0, 0, 0), &Side0Callback);
    NiNodePtr spB = MakeObject(NiPoint3(0.5f, 0.5f, 0.0f), nullptr);
    NiBoxTree kA;
    NiBoxTree kB;
    ASSERT_TRUE(BuildTree(kA, Squares(3)));
    ASSERT_TRUE(BuildTree(kB, Squares(3)));
    EXPECT_TRUE(kA.TestIntersect(&kB, spA, spB, 0, 0));
    EXPECT_FALSE(kA.TestIntersect(&kA, spA, spA));
    bool bFound = false;
    EXPECT_EQ(kA.FindIntersections(&kB, spA, spB, spA, spB, bFound, 0, 0), 0);
    EXPECT_TRUE(bFound);
    ASSERT_EQ(g_kSide0.iCalls, 1);
    // Both at rest: time 0, the point between the root boxes' centres.
    const NiCollisionRecord& kRecord = g_kSide0.kRecords[0];
    EXPECT_EQ(kRecord.m_fTime, 0.0f);
    const NiPoint3 kMid =
        (kA.GetRoot()->GetWorldBox().m_kCenter + kB.GetRoot()->GetWorldBox().m_kCenter) * 0.5f;
    EXPECT_NEAR(kRecord.m_kPoint.x, kMid.x, 1e-5f);
    EXPECT_NEAR(kRecord.m_kPoint.y, kMid.y, 1e-5f);
    EXPECT_EQ(kRecord.m_pkObj0, spA);
    EXPECT_EQ(kRecord.m_pkObj1, spB);
    // Moved far apart (a new stamp), nothing touches.
    spB->SetTranslate(NiPoint3(100, 0, 0));
    spB->Update(0.0f);
    kB.MarkMoved();
    EXPECT_FALSE(kA.TestIntersect(&kB, spA, spB));
}

TEST_F(NiBoxTreeTest, CallbackAnswersStopOrContinueTheSearch) {
    NiNodePtr spA = MakeObject(NiPoint3(0, 0, 0), &Side0Callback);
    NiNodePtr spB = MakeObject(NiPoint3(0.25f, 0.25f, 0.0f), nullptr);
    NiBoxTree kA;
    NiBoxTree kB;
    ASSERT_TRUE(BuildTree(kA, Squares(4)));
    ASSERT_TRUE(BuildTree(kB, Squares(4)));
    struct Case {
        int iAnswer;
        int iResult;
        bool bOneCall;
    };
    for (const Case& k : {Case{2, 2, true}, Case{1, 1, true}, Case{7, 1, true}, Case{0, 0, false}}) {
        ResetSeen();
        g_kSide0.iAnswer = k.iAnswer;
        bool bFound = false;
        EXPECT_EQ(kA.FindIntersections(&kB, spA, spB, spA, spB, bFound), k.iResult) << k.iAnswer;
        EXPECT_TRUE(bFound);
        if (k.bOneCall) {
            EXPECT_EQ(g_kSide0.iCalls, 1) << k.iAnswer;
        } else {
            EXPECT_GT(g_kSide0.iCalls, 1);
        }
    }
}

TEST_F(NiBoxTreeTest, ALoneSideOneCallbackSeesItselfAsObjectZero) {
    ResetSeen();
    NiNodePtr spA = MakeObject(NiPoint3(0, 0, 0), nullptr);
    NiNodePtr spB = MakeObject(NiPoint3(0.5f, 0.0f, 0.0f), &Side1Callback);
    NiBoxTree kA;
    NiBoxTree kB;
    ASSERT_TRUE(BuildTree(kA, Squares(2)));
    ASSERT_TRUE(BuildTree(kB, Squares(2)));
    bool bFound = false;
    EXPECT_EQ(kA.FindIntersections(&kB, spA, spB, spA, spB, bFound, 0, 0), 0);
    EXPECT_EQ(g_kSide0.iCalls, 0);
    ASSERT_EQ(g_kSide1.iCalls, 1);
    const NiCollisionRecord& kRecord = g_kSide1.kRecords[0];
    EXPECT_EQ(kRecord.m_pkObj0, spB);
    EXPECT_EQ(kRecord.m_pkObj1, spA);
    EXPECT_EQ(kRecord.m_pkGeom0, spA);  // the geometries stay where they are
    NiPoint3 kOwnNormal;
    NiBox::GetSurfaceNormal(kB.GetRoot()->GetWorldBox(), kRecord.m_kPoint, kOwnNormal);
    EXPECT_EQ(kRecord.m_kNormal0, kOwnNormal);
}

TEST_F(NiBoxTreeTest, MovingTrianglesMeetWhenTheirSeparatingAxesClose) {
    const NiPoint3 akA[3] = {NiPoint3(0, 0, 0), NiPoint3(2, 0, 0), NiPoint3(0, 2, 0)};
    const NiPoint3 akAbove[3] = {NiPoint3(0.25f, 0.25f, 2), NiPoint3(1, 0.25f, 2), NiPoint3(0.25f, 1, 2)};
    const NiPoint3 kRest(0, 0, 0);
    float fTime = -1.0f;
    // Falling by 4 over the interval: touches at 0.5.
    EXPECT_TRUE(NiFindMovingTriangles(akA, akAbove, kRest, NiPoint3(0, 0, -4), 1.0f, fTime));
    EXPECT_NEAR(fTime, 0.5f, 1e-6f);
    // The same seen from the other side.
    EXPECT_TRUE(NiFindMovingTriangles(akAbove, akA, NiPoint3(0, 0, -4), kRest, 1.0f, fTime));
    EXPECT_NEAR(fTime, 0.5f, 1e-6f);
    // Rising, or too slow for the interval: never.
    EXPECT_FALSE(NiFindMovingTriangles(akA, akAbove, kRest, NiPoint3(0, 0, 4), 1.0f, fTime));
    EXPECT_FALSE(NiFindMovingTriangles(akA, akAbove, kRest, NiPoint3(0, 0, -1), 1.0f, fTime));
    // Coplanar: overlapping at time 0, or apart along an in-plane edge normal.
    const NiPoint3 akOverlap[3] = {NiPoint3(0.5f, 0.5f, 0), NiPoint3(3, 0.5f, 0), NiPoint3(0.5f, 3, 0)};
    EXPECT_TRUE(NiFindMovingTriangles(akA, akOverlap, kRest, kRest, 0.0f, fTime));
    EXPECT_EQ(fTime, 0.0f);
    const NiPoint3 akBeside[3] = {NiPoint3(2, 2, 0), NiPoint3(3, 2, 0), NiPoint3(2, 3, 0)};
    EXPECT_FALSE(NiFindMovingTriangles(akA, akBeside, kRest, kRest, 0.0f, fTime));
    // NaN corners never touch.
    const NiPoint3 akNan[3] = {NiPoint3(std::nanf(""), 0, 0), NiPoint3(1, 0, 0), NiPoint3(0, 1, 0)};
    EXPECT_FALSE(NiFindMovingTriangles(akA, akNan, kRest, kRest, 0.0f, fTime));
    // The midpoint of the nearest points of the two parallel triangles.
    const NiPoint3 kMid = NiTrianglesMidpoint(akA, akAbove);
    EXPECT_NEAR(kMid.z, 1.0f, 1e-5f);
}

TEST_F(NiBoxTreeTest, CrossingMeshesReportTriangleContacts) {
    ResetSeen();
    // B stands upright through the middle of A: leaf pairs touch at time 0
    // with the points on the crossing line.
    NiNodePtr spA = MakeObject(NiPoint3(0, 0, 0), &Side0Callback);
    NiNodePtr spB = MakeObject(NiPoint3(0, 0.5f, -0.5f), nullptr);
    spB->SetRotate(NiMatrix3(1, 0, 0, 0, 0, -1, 0, 1, 0));
    spB->Update(0.0f);
    NiBoxTree kA;
    NiBoxTree kB;
    ASSERT_TRUE(BuildTree(kA, Squares(4)));
    ASSERT_TRUE(BuildTree(kB, Squares(4)));
    EXPECT_TRUE(kA.TestIntersect(&kB, spA, spB));
    bool bFound = false;
    EXPECT_EQ(kA.FindIntersections(&kB, spA, spB, spA, spB, bFound), 0);
    EXPECT_TRUE(bFound);
    ASSERT_GT(g_kSide0.iCalls, 0);
    for (const NiCollisionRecord& kRecord : g_kSide0.kRecords) {
        EXPECT_EQ(kRecord.m_fTime, 0.0f);
        EXPECT_NEAR(kRecord.m_kPoint.z, 0.0f, 1e-4f);
        EXPECT_NEAR(std::fabs(kRecord.m_kNormal0.z), 1.0f, 1e-5f);
    }
}

TEST_F(NiBoxTreeTest, RaySearchStopsAtTheFirstTriangleHit) {
    NiNodePtr spA = MakeObject(NiPoint3(10, 0, 0), nullptr);
    NiBoxTree kTree;
    ASSERT_TRUE(BuildTree(kTree, Squares(4)));
    NiBoxTreeRayHit kHit;
    EXPECT_EQ(kTree.FindRayIntersections(NiPoint3(12.25f, 0.5f, 5.0f), NiPoint3(0, 0, -1), &kHit, false, spA),
              1);
    EXPECT_TRUE(kHit.m_usTriangle == 4 || kHit.m_usTriangle == 5);
    EXPECT_NEAR(kHit.m_fT, 5.0f, 1e-5f);
    EXPECT_EQ(kTree.FindRayIntersections(NiPoint3(2.25f, 0.5f, 5.0f), NiPoint3(0, 0, -1), &kHit, false, spA),
              0);
}

}  // namespace ni_box_tree_test
