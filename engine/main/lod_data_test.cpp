// Range and screen-size level-of-detail rules: levels, indices, world
// updates, stream records and refused counts.
#include "engine/main/camera.h"
#include "engine/main/culling_process.h"
#include "engine/main/lod_node.h"
#include "engine/main/range_lod_data.h"
#include "engine/main/screen_lod_data.h"
#include "engine/main/stream_testutil.h"
#include "engine/main/viewer_strings.h"
#include "tools/nif/geokind_seeds.h"
#include "tools/nif/nif_fixture_writer.h"
#include "tools/nif/test_scene_objects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lod_data_test {

using LODDataTest = NiStreamTest;

NiRefPtr<NiRangeLODData> Ranges(std::initializer_list<std::pair<float, float>> kRanges) {
    NiRefPtr<NiRangeLODData> sp = new NiRangeLODData;
    sp->SetRangeCount(static_cast<std::uint32_t>(kRanges.size()));
    std::uint32_t i = 0;
    for (const auto& k : kRanges) {
        sp->SetRange(i++, k.first, k.second);
    }
    return sp;
}

NiRefPtr<NiLODNode> ScaledNode(float fScale) {
    NiRefPtr<NiLODNode> sp = new NiLODNode;
    sp->SetScale(fScale);
    sp->Update(0.0f);
    return sp;
}

TEST_F(LODDataTest, RangeLevelsFollowTheScaledRanges) {
    NiRefPtr<NiRangeLODData> spData = Ranges({{0.0f, 10.0f}, {10.0f, 50.0f}});
    NiRefPtr<NiLODNode> spNode = ScaledNode(2.0f);
    spNode->SetLODData(spData);
    spNode->Update(0.0f);
    EXPECT_EQ(spData->GetRange(1)->m_fScaledNear, 20.0f);
    EXPECT_EQ(spData->GetRange(1)->m_fScaledFar, 100.0f);
    struct Case {
        float fDistance;
        float fAdjust;
        std::int32_t iLevel;
    };
    const Case akCases[] = {
        {15.0f, 1.0f, 0},   {25.0f, 1.0f, 1}, {20.0f, 1.0f, 1},  // near is inside
        {100.0f, 1.0f, -1},                                      // far is outside
        {150.0f, 2.0f, 1},  // no range holds 150, but 150 / 2 is below 100
        {250.0f, 2.0f, -1},
    };
    for (const Case& k : akCases) {
        EXPECT_EQ(spData->GetLODLevelAt(k.fDistance, k.fAdjust), k.iLevel) << k.fDistance;
    }
    NiRefPtr<NiRangeLODData> spEmpty = new NiRangeLODData;
    EXPECT_EQ(spEmpty->GetLODLevelAt(1.0f, 1.0f), -1);
    EXPECT_EQ(spEmpty->GetLODIndex(0), -1);
}

NiRefPtr<NiCamera> CameraAt(const NiPoint3& kPosition, float fLODAdjust = 1.0f) {
    NiRefPtr<NiCamera> sp = new NiCamera;  // looks along +x
    sp->SetTranslate(kPosition);
    sp->SetLODAdjust(fLODAdjust);
    sp->Update(0.0f);
    return sp;
}

TEST_F(LODDataTest, RangeLevelIsTheDistanceAlongTheViewAxis) {
    NiRefPtr<NiRangeLODData> spData = Ranges({{0.0f, 10.0f}, {10.0f, 50.0f}});
    NiRefPtr<NiLODNode> spNode = ScaledNode(2.0f);
    spNode->SetLODData(spData);
    spNode->Update(0.0f);
    NiRefPtr<NiCamera> spCamera = CameraAt(NiPoint3(0, 0, 0));
    struct Case {
        NiPoint3 kCenter;
        std::int32_t iLevel;
    };
    // Only the distance along the view axis counts, on either side.
    for (Case k : {Case{{15, 0, 0}, 0}, Case{{25, 7, 0}, 1}, Case{{-25, 0, 3}, 1}, Case{{120, 0, 0}, -1}}) {
        spNode->SetWorldBound(NiBound(k.kCenter, 1.0f));
        EXPECT_EQ(spData->GetLODLevel(spCamera, spNode), k.iLevel) << k.kCenter.x;
    }
    // Without a camera nothing is shown.
    EXPECT_EQ(spData->GetLODLevel(spNode, spNode), -1);

    // Through the node: the level picks the child.
    NiRefPtr<NiTestLeaf> spNear = new NiTestLeaf, spFar = new NiTestLeaf;
    spNode->SetAt(0, spNear);
    spNode->SetAt(1, spFar);
    spNode->Update(0.0f);
    spNode->SetWorldBound(NiBound(NiPoint3(25, 0, 0), 1.0f));
    NiVisibleArray kVisible;
    NiCullingProcessPtr spCuller = new NiCullingProcess(&kVisible);
    spCuller->Cull(spCamera, spNode, nullptr);
    EXPECT_EQ(spNode->GetIndex(), 1);
}

TEST_F(LODDataTest, ScreenLevelIsTheProjectedSize) {
    NiRefPtr<NiScreenLODData> spData = new NiScreenLODData;
    spData->SetBound(NiBound(NiPoint3(0, 0, 0), 1.0f));
    spData->SetProportionCount(2);
    spData->SetProportion(0, 0.5f);
    spData->SetProportion(1, 0.2f);
    NiRefPtr<NiLODNode> spNode = new NiLODNode;
    spNode->SetLODData(spData);
    NiRefPtr<NiCamera> spCamera = CameraAt(NiPoint3(0, 0, 0));
    struct Case {
        float fDistance;
        float fRadius;
        std::int32_t iLevel;
    };
    // The default frustum is one unit wide: p = 2 x radius / distance.
    for (Case k : {Case{2, 1, 0}, Case{5, 1, 1}, Case{40, 1, 2}, Case{2, 5, 0} /* inside */}) {
        spData->SetBound(NiBound(NiPoint3(0, 0, 0), k.fRadius));
        spNode->SetTranslate(NiPoint3(k.fDistance, 0, 0));
        spNode->Update(0.0f);
        EXPECT_EQ(spData->GetLODLevel(spCamera, spNode), k.iLevel) << k.fDistance << " " << k.fRadius;
    }
    // Orthographic cameras ignore the distance; the LOD adjust scales.
    NiFrustum kOrtho = spCamera->GetViewFrustum();
    kOrtho.m_bOrtho = true;
    spCamera->SetViewFrustum(kOrtho);
    spData->SetBound(NiBound(NiPoint3(0, 0, 0), 0.15f));
    spNode->SetTranslate(NiPoint3(1000, 0, 0));
    spNode->Update(0.0f);
    EXPECT_EQ(spData->GetLODLevel(spCamera, spNode), 1);
    spCamera->SetLODAdjust(2.0f);
    EXPECT_EQ(spData->GetLODLevel(spCamera, spNode), 0);
}

TEST_F(LODDataTest, RangeIndexRanksDistinctNearValues) {
    // near values 30, 0, 10, 10: ranks 0 -> range 1, 1 -> range 3 (last of
    // the equal ones), 2 -> range 0; the level is clamped to the count.
    NiRefPtr<NiRangeLODData> spData = Ranges({{30, 40}, {0, 10}, {10, 20}, {10, 30}});
    struct Case {
        std::int32_t iLevel;
        std::int32_t iIndex;
    };
    for (Case k : {Case{-5, 1}, Case{0, 1}, Case{1, 3}, Case{2, 0}, Case{3, 0}, Case{9, 0}}) {
        EXPECT_EQ(spData->GetLODIndex(k.iLevel), k.iIndex) << k.iLevel;
    }
}

TEST_F(LODDataTest, RangeCountKeepsLeadingRecords) {
    NiRefPtr<NiRangeLODData> spData = Ranges({{1, 2}, {3, 4}, {5, 6}});
    spData->SetRangeCount(2);
    ASSERT_EQ(spData->GetRangeCount(), 2u);
    EXPECT_EQ(spData->GetRange(1)->m_fFar, 4.0f);
    EXPECT_EQ(spData->GetRange(2), nullptr);
    spData->SetRangeCount(4);
    EXPECT_EQ(spData->GetRange(0)->m_fNear, 1.0f);
    EXPECT_EQ(spData->GetRange(3)->m_fFar, 0.0f);
    spData->SetRangeCount(0);
    EXPECT_EQ(spData->GetRange(0), nullptr);
}

TEST_F(LODDataTest, ScreenLevelsFollowTheProportions) {
    NiRefPtr<NiScreenLODData> spData = new NiScreenLODData;
    spData->SetProportionCount(2);
    spData->SetProportion(0, 0.5f);
    spData->SetProportion(1, 0.2f);
    struct Case {
        float fProportion;
        std::int32_t iLevel;
    };
    for (Case k : {Case{0.3f, 1}, Case{0.6f, 0}, Case{0.1f, 2}, Case{0.5f, 0}}) {
        EXPECT_EQ(spData->GetLODLevelForProportion(k.fProportion), k.iLevel) << k.fProportion;
    }
    for (auto [iLevel, iIndex] : {std::pair{-3, 0}, {1, 1}, {2, 2}, {7, 2}}) {
        EXPECT_EQ(spData->GetLODIndex(iLevel), iIndex) << iLevel;
    }
}

TEST_F(LODDataTest, ScreenBoundComesFromTheChildrenOnce) {
    NiRefPtr<NiScreenLODData> spData = new NiScreenLODData;
    NiRefPtr<NiLODNode> spNode = new NiLODNode;
    spNode->SetTranslate(NiPoint3(10.0f, 0.0f, 0.0f));
    NiRefPtr<NiTestLeaf> spChild = new NiTestLeaf;
    spChild->SetWorldBound(NiBound(NiPoint3(10.0f, 0.0f, 0.0f), 2.0f));
    spNode->SetAt(0, spChild);
    spNode->SetLODData(spData);
    spNode->UpdateWorldData();
    EXPECT_EQ(spData->GetWorldBound().GetRadius(), 2.0f);
    // The bound is kept in the node's model space.
    EXPECT_EQ(spData->GetBound().GetCenter().x, 0.0f);
    EXPECT_EQ(spData->GetBound().GetRadius(), 2.0f);

    // Later updates only move the bound.
    spChild->SetWorldBound(NiBound(NiPoint3(0.0f, 0.0f, 0.0f), 9.0f));
    spNode->SetTranslate(NiPoint3(0.0f, 5.0f, 0.0f));
    spNode->Update(0.0f);
    EXPECT_EQ(spData->GetWorldBound().GetCenter().y, 5.0f);
    EXPECT_EQ(spData->GetWorldBound().GetRadius(), 2.0f);
}

TEST_F(LODDataTest, RangeRecordRoundTripsWithoutCenter) {
    NiRefPtr<NiRangeLODData> spData = Ranges({{0, 10}, {10, 50}});
    NiObjectPtr spLoaded = SaveAndLoad(spData);
    auto* pkLoaded = NiDynamicCast<NiRangeLODData>(spLoaded);
    ASSERT_NE(pkLoaded, nullptr);
    EXPECT_TRUE(spData->IsEqual(pkLoaded));
    EXPECT_FALSE(Ranges({{0, 10}, {10, 51}})->IsEqual(pkLoaded));
    EXPECT_FALSE(spData->IsEqual(NiRefPtr<NiScreenLODData>(new NiScreenLODData)));

    // A centre in the file is read and dropped; saving writes zeros.
    NifFixtureWriter kFile;
    NifRecordWriter kRecord = kFile.Record();
    kRecord.F32(1).F32(2).F32(3).U32(1).F32(4).F32(8);
    kFile.AddObject(kFile.AddClass("NiRangeLODData"), kRecord.Data());
    kFile.AddTopObject(0);
    ASSERT_TRUE(LoadBytes(kFile.Build())) << m_pkStream->GetLastErrorMessage();
    NiObjectPtr spFromFile = m_pkStream->GetObjectAt(0);
    NiStream kSave;
    kSave.InsertObject(spFromFile);
    std::vector<std::uint8_t> kSaved = SaveBytes(kSave);
    NifFixtureWriter kExpected;
    NifRecordWriter kZero = kExpected.Record();
    kZero.F32(0).F32(0).F32(0).U32(1).F32(4).F32(8);
    kExpected.AddObject(kExpected.AddClass("NiRangeLODData"), kZero.Data());
    kExpected.AddTopObject(0);
    EXPECT_EQ(kSaved, kExpected.Build());
}

TEST_F(LODDataTest, ScreenRecordRoundTrips) {
    NiRefPtr<NiScreenLODData> spData = new NiScreenLODData;
    spData->SetBound(NiBound(NiPoint3(1, 2, 3), 4));
    spData->SetProportionCount(3);
    spData->SetProportion(0, 0.5f);
    spData->SetProportion(1, 0.25f);
    spData->SetProportion(2, 0.125f);
    NiObjectPtr spLoaded = SaveAndLoad(spData);
    ASSERT_NE(NiDynamicCast<NiScreenLODData>(spLoaded), nullptr);
    EXPECT_TRUE(spData->IsEqual(spLoaded));
    NiObjectPtr spClone = spData->Clone();
    EXPECT_TRUE(spData->IsEqual(spClone));

    NiViewerStringsArray kLines;
    spData->GetViewerStrings(&kLines);
    ASSERT_EQ(kLines.GetSize(), 6u);
    EXPECT_STREQ(kLines.GetAt(0), "--- NiScreenLODData ---");
    EXPECT_STREQ(kLines.GetAt(5), "Proportion[2] = 0.125");
}

TEST_F(LODDataTest, NodeWithRangeDataRoundTrips) {
    NiRefPtr<NiLODNode> spNode = new NiLODNode;
    spNode->SetLODData(Ranges({{0, 5}, {5, 9}}));
    NiObjectPtr spLoaded = SaveAndLoad(spNode);
    auto* pkNode = NiDynamicCast<NiLODNode>(spLoaded);
    ASSERT_NE(pkNode, nullptr);
    ASSERT_NE(NiDynamicCast<NiRangeLODData>(pkNode->GetLODData()), nullptr);
    EXPECT_TRUE(spNode->IsEqual(pkNode));
}

TEST_F(LODDataTest, HugeCountsAreRefused) {
    NiQuietEngineLog kQuiet;
    struct Case {
        const char* pcClass;
        std::vector<float> kBefore;  // the fields ahead of the count
    };
    const Case akCases[] = {
        {"NiRangeLODData", {0, 0, 0}},
        {"NiScreenLODData", {0, 0, 0, 1, 0, 0, 0, 1}},
    };
    for (const Case& k : akCases) {
        for (std::uint32_t uiCount : {0xFFFFFFFFu, 0x20000000u, 3u}) {
            NifFixtureWriter kFile;
            NifRecordWriter kRecord = kFile.Record();
            for (float f : k.kBefore) {
                kRecord.F32(f);
            }
            kRecord.U32(uiCount).F32(1).F32(2);  // fewer values than counted
            kFile.AddObject(kFile.AddClass(k.pcClass), kRecord.Data());
            kFile.AddTopObject(0);
            EXPECT_FALSE(LoadBytes(kFile.Build())) << k.pcClass << " " << uiCount;
        }
    }
}

TEST_F(LODDataTest, SeedFilesOfTheseKindsLoad) {
    for (const auto& [kName, kBytes] : NifBuildGeoKindSeedFiles()) {
        ASSERT_TRUE(LoadBytes(std::vector<std::uint8_t>(kBytes.begin(), kBytes.end())))
            << kName << ": " << m_pkStream->GetLastErrorMessage();
        EXPECT_EQ(m_pkStream->GetObjectCount(), 7u) << kName;
    }
}

}  // namespace lod_data_test
