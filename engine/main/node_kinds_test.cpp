#include "engine/main/billboard_node.h"
#include "engine/main/bsp_node.h"
#include "engine/main/culling_process.h"
#include "engine/main/lod_node.h"
#include "engine/main/sort_adjust_node.h"
#include "engine/main/stream_testutil.h"
#include "engine/main/switch_node.h"
#include "engine/main/viewer_strings.h"
#include "tools/nif/scene_records.h"
#include "tools/nif/test_scene_objects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace node_kinds_test {

using NodeKindsTest = NiStreamTest;

NiRefPtr<NiTestLeaf> Leaf(const char* pcName, float fRadius = 1.0f) {
    NiRefPtr<NiTestLeaf> sp = new NiTestLeaf;
    sp->SetName(pcName);
    sp->SetWorldBound(NiBound(NiPoint3(0, 0, 0), fRadius));
    return sp;
}

// A camera stand-in: a scene object whose world frame is the view.
NiRefPtr<NiTestLeaf> Camera(const NiPoint3& kPosition, const NiMatrix3& kRotate = NiMatrix3::IDENTITY) {
    NiRefPtr<NiTestLeaf> sp = new NiTestLeaf;
    sp->SetTranslate(kPosition);
    sp->SetRotate(kRotate);
    sp->Update(0.0f);
    return sp;
}

// A camera at the position with the rotation as its world frame.
NiCameraPtr CullCamera(const NiPoint3& kPosition, const NiMatrix3& kRotate) {
    NiCameraPtr sp = new NiCamera;
    sp->SetTranslate(kPosition);
    sp->SetRotate(kRotate);
    sp->Update(0.0f);
    return sp;
}

TEST_F(NodeKindsTest, SortAdjustSetsOrClearsTheNoSortBitOfWhatItAdds) {
    NiRefPtr<NiSortAdjustNode> spOff = new NiSortAdjustNode, spInherit = new NiSortAdjustNode;
    spOff->SetSortingMode(NiSortAdjustNode::SORTING_OFF);
    NiRefPtr<NiTestLeaf> spA = Leaf("A"), spB = Leaf("B");
    spOff->AttachChild(spA);
    spOff->AttachChild(spB);
    spOff->UpdateWorldBound();
    NiVisibleArray kVisible;
    NiRefPtr<NiTestLeaf> spBefore = Leaf("before");
    kVisible.Add(*spBefore);
    NiCullingProcessPtr spCuller = new NiCullingProcess(&kVisible);
    spCuller->Cull(nullptr, spOff, nullptr);
    ASSERT_EQ(kVisible.GetCount(), 3u);
    EXPECT_TRUE(spA->GetFlags() & NiAVObject::NO_SORT_MASK);
    EXPECT_TRUE(spB->GetFlags() & NiAVObject::NO_SORT_MASK);
    EXPECT_FALSE(spBefore->GetFlags() & NiAVObject::NO_SORT_MASK);

    spInherit->AttachChild(spA);
    spInherit->AttachChild(spB);
    spInherit->UpdateWorldBound();
    spCuller->Cull(nullptr, spInherit, nullptr);
    EXPECT_FALSE(spA->GetFlags() & NiAVObject::NO_SORT_MASK);
    EXPECT_FALSE(spB->GetFlags() & NiAVObject::NO_SORT_MASK);
    spInherit->AppendToList(nullptr, kVisible);
    EXPECT_EQ(kVisible.GetCount(), 5u);
}

TEST_F(NodeKindsTest, SortAdjustRecordsOldAndNew) {
    struct Case {
        std::uint32_t uiVersion;
        std::int32_t iMode;
        std::int32_t iExpected;
    };
    for (Case k : {Case{NifVersion(20, 0, 0, 3), 5, 0}, Case{NifVersion(20, 0, 0, 3), 1, 1},
                   Case{NifVersion(20, 3, 0, 9), 1, 1}, Case{NifVersion(20, 3, 0, 9), 2, 0}}) {
        NifFixtureWriter kFile(k.uiVersion);
        std::uint16_t usSort = kFile.AddClass("NiSortAdjustNode");
        std::uint16_t usNode = kFile.AddClass("NiNode");
        NifRecordWriter kRecord = NifNamedRecord(kFile, "sort");
        NifWriteAVObjectFields(kRecord, {});
        NifWriteNodeFields(kRecord, {1});
        kRecord.U32(static_cast<std::uint32_t>(k.iMode));
        if (k.uiVersion < NifVersion(20, 0, 0, 4)) {
            kRecord.U32(1);  // the obsolete link
        }
        kFile.AddObject(usSort, kRecord.Data());
        kFile.AddObject(usNode, NifWriteNode(kFile, "child", {}, {}, {}));
        NifAVObjectFields kLinked;
        kFile.AddObject(usNode, NifWriteNode(kFile, "other", {1}, kLinked));
        kFile.AddTopObject(0);
        ASSERT_TRUE(LoadBytes(kFile.Build())) << m_pkStream->GetLastErrorMessage();
        // Held here: the next load releases what this stream loaded.
        NiRefPtr<NiSortAdjustNode> pkSort = NiDynamicCast<NiSortAdjustNode>(m_pkStream->GetObjectAt(0));
        ASSERT_NE(pkSort, nullptr);
        EXPECT_EQ(pkSort->GetSortingMode(), k.iExpected);
        EXPECT_TRUE(pkSort->IsNode());
        NiObjectPtr spAgain = SaveAndLoad(pkSort);
        ASSERT_NE(spAgain, nullptr);
        EXPECT_TRUE(pkSort->IsEqual(spAgain));
    }
}

TEST_F(NodeKindsTest, BspOrdersItsSlotsByTheCameraSide) {
    NiRefPtr<NiBSPNode> spBsp = new NiBSPNode;
    EXPECT_EQ(spBsp->GetChildCapacity(), 2);
    NiRefPtr<NiTestLeaf> spFront = Leaf("front"), spBack = Leaf("back");
    spBsp->SetAt(0, spFront);
    spBsp->SetAt(1, spBack);
    spBsp->SetModelPlane(NiPlane(NiPoint3(0, 0, 1), 0));
    spBsp->Update(0.0f);
    struct Case {
        NiPoint3 kPosition;
        NiMatrix3 kRotate;
        NiTestLeaf* pkFirst;
    };
    NiMatrix3 kLookDown(0, 0, 0, 0, 1, 0, -1, 0, 0);  // view direction (0, 0, -1)
    const Case akCases[] = {
        {NiPoint3(0, 0, 5), NiMatrix3::IDENTITY, spFront},
        {NiPoint3(0, 0, -5), NiMatrix3::IDENTITY, spBack},
        {NiPoint3(3, 0, 0), kLookDown, spBack},
        {NiPoint3(3, 0, 0), NiMatrix3::IDENTITY, spFront},
    };
    for (const Case& k : akCases) {
        NiCameraPtr spCamera = CullCamera(k.kPosition, k.kRotate);
        NiVisibleArray kVisible;
        NiCullingProcessPtr spCuller = new NiCullingProcess(&kVisible);
        spCuller->Cull(spCamera, spBsp, nullptr);
        ASSERT_EQ(kVisible.GetCount(), 2u);
        EXPECT_EQ(&kVisible.GetAt(0), k.pkFirst);
    }

    NiRefPtr<NiBSPNode> spPlaced = new NiBSPNode;
    spPlaced->SetModelPlane(NiPlane(NiPoint3(0, 0, 1), 2));
    spPlaced->SetTranslate(NiPoint3(0, 0, 5));
    spPlaced->SetScale(3.0f);
    spPlaced->Update(0.0f);
    EXPECT_EQ(spPlaced->GetWorldPlane(), NiPlane(NiPoint3(0, 0, 1), 11));

    NiObjectPtr spLoaded = SaveAndLoad(spPlaced);
    ASSERT_NE(spLoaded, nullptr);
    EXPECT_TRUE(spPlaced->IsEqual(spLoaded));
    NiViewerStringsArray kLines;
    spPlaced->GetViewerStrings(&kLines);
    EXPECT_STREQ(kLines.GetAt(kLines.GetSize() - 2), "(0,0,1), 2");
    EXPECT_STREQ(kLines.GetAt(kLines.GetSize() - 1), "(0,0,1), 11");
}

TEST_F(NodeKindsTest, BspApplyTransformMovesTheModelPlane) {
    NiRefPtr<NiBSPNode> spBsp = new NiBSPNode;
    spBsp->SetModelPlane(NiPlane(NiPoint3(0, 0, 1), 2));
    spBsp->ApplyTransform(NiMatrix3::IDENTITY, NiPoint3(0, 0, 3), false);
    EXPECT_EQ(spBsp->GetModelPlane(), NiPlane(NiPoint3(0, 0, 1), 5));
}

TEST_F(NodeKindsTest, SwitchShowsAndUpdatesTheActiveChild) {
    NiRefPtr<NiSwitchNode> spSwitch = new NiSwitchNode;
    EXPECT_EQ(spSwitch->GetSwitchFlags(), 3);
    EXPECT_EQ(spSwitch->GetIndex(), -1);
    spSwitch->UpdateWorldBound();
    EXPECT_EQ(spSwitch->GetWorldBound().GetRadius(), 0.0f);
    NiRefPtr<NiTestLeaf> aspChildren[3] = {Leaf("0"), Leaf("1"), Leaf("2")};
    for (NiTestLeaf* pk : aspChildren) {
        spSwitch->AttachChild(pk);
    }
    NiVisibleArray kVisible;
    NiCullingProcessPtr spCuller = new NiCullingProcess(&kVisible);
    spCuller->Cull(nullptr, spSwitch, nullptr);
    EXPECT_EQ(kVisible.GetCount(), 0u);

    spSwitch->SetIndex(1);
    spSwitch->UpdateDownwardPass(5.0f, true);
    EXPECT_EQ(aspChildren[0]->m_uiWorldUpdates, 0u);
    EXPECT_EQ(aspChildren[1]->m_uiWorldUpdates, 1u);
    EXPECT_EQ(aspChildren[2]->m_uiWorldUpdates, 0u);
    spSwitch->SetIndex(2);
    spCuller->Cull(nullptr, spSwitch, nullptr);
    EXPECT_EQ(aspChildren[2]->m_uiWorldUpdates, 1u);
    ASSERT_EQ(kVisible.GetCount(), 1u);
    EXPECT_EQ(&kVisible.GetAt(0), aspChildren[2].Get());
    spCuller->Cull(nullptr, spSwitch, nullptr);
    EXPECT_EQ(aspChildren[2]->m_uiWorldUpdates, 1u);  // already up to date

    spSwitch->SetUpdateOnlyActiveChild(false);
    spSwitch->UpdateDownwardPass(6.0f, true);
    EXPECT_EQ(aspChildren[0]->m_uiWorldUpdates, 1u);
    kVisible.RemoveAll();
    spCuller->Cull(nullptr, spSwitch, nullptr);
    EXPECT_EQ(kVisible.GetCount(), 1u);

    spSwitch->DetachChild(aspChildren[0]);
    EXPECT_EQ(spSwitch->GetIndex(), 2);
    spSwitch->DetachChild(aspChildren[2]);
    EXPECT_EQ(spSwitch->GetIndex(), -1);
}

TEST_F(NodeKindsTest, SwitchRecordsAndEquality) {
    NifFixtureWriter kFile;
    NifRecordWriter kRecord = NifNamedRecord(kFile, "switch");
    NifWriteAVObjectFields(kRecord, {});
    NifWriteNodeFields(kRecord, {});
    kRecord.U16(0).U32(0xFFFFFFFFu);
    kFile.AddObject(kFile.AddClass("NiSwitchNode"), kRecord.Data());
    kFile.AddTopObject(0);
    ASSERT_TRUE(LoadBytes(kFile.Build())) << m_pkStream->GetLastErrorMessage();
    auto* pkSwitch = NiDynamicCast<NiSwitchNode>(m_pkStream->GetObjectAt(0));
    ASSERT_NE(pkSwitch, nullptr);
    EXPECT_EQ(pkSwitch->GetSwitchFlags(), 2);
    EXPECT_EQ(pkSwitch->GetIndex(), -1);

    NiRefPtr<NiSwitchNode> spA = new NiSwitchNode, spB = new NiSwitchNode;
    spB->UpdateDownwardPass(0.0f, false);  // clears bit 1 only
    EXPECT_EQ(spB->GetSwitchFlags(), 1);
    EXPECT_TRUE(spA->IsEqual(spB));
    spB->SetUpdateOnlyActiveChild(false);
    EXPECT_FALSE(spA->IsEqual(spB));
}

// A rule that answers a fixed level.
class NiFixedLODData : public NiLODData {
    NiDeclareRTTI;

public:
    std::int32_t m_iLevel = 0;
    std::uint32_t m_uiWorldUpdates = 0;
    std::int32_t GetLODLevel(const NiAVObject*, NiLODNode*) override { return m_iLevel; }
    void UpdateWorldData(NiLODNode*) override { ++m_uiWorldUpdates; }
    NiLODData* Duplicate() override {
        auto* pk = new NiFixedLODData;
        pk->m_iLevel = m_iLevel;
        return pk;
    }
    std::int32_t GetLODIndex(std::int32_t iLevel) override { return iLevel; }
};
NiImplementRTTI(NiFixedLODData, NiLODData);

TEST_F(NodeKindsTest, LodNodePicksTheNearestLowerChild) {
    NiRefPtr<NiLODNode> spLod = new NiLODNode;
    NiRefPtr<NiFixedLODData> spData = new NiFixedLODData;
    spLod->SetLODData(spData);
    spLod->SetLODData(spData);
    EXPECT_EQ(spData->GetRefCount(), 2u);
    NiRefPtr<NiTestLeaf> spNear = Leaf("near"), spFar = Leaf("far");
    spLod->SetAt(0, spNear);
    spLod->SetAt(2, spFar);
    spLod->Update(0.0f);
    EXPECT_EQ(spData->m_uiWorldUpdates, 1u);
    struct Case {
        std::int32_t iLevel;
        std::int32_t iIndex;
    };
    for (Case k : {Case{0, 0}, Case{1, 0}, Case{2, 2}, Case{7, 2}, Case{-1, -1}}) {
        spData->m_iLevel = k.iLevel;
        NiVisibleArray kVisible;
        NiCullingProcessPtr spCuller = new NiCullingProcess(&kVisible);
        spCuller->Cull(nullptr, spLod, nullptr);
        EXPECT_EQ(spLod->GetIndex(), k.iIndex) << k.iLevel;
        EXPECT_EQ(kVisible.GetCount(), k.iIndex < 0 ? 0u : 1u);
    }
    spLod->SetLODActive(false);
    spData->m_iLevel = 0;
    NiVisibleArray kVisible;
    NiCullingProcessPtr spCuller = new NiCullingProcess(&kVisible);
    spCuller->Cull(nullptr, spLod, nullptr);
    EXPECT_EQ(spLod->GetIndex(), -1);

    NiObjectPtr spClone = NiCloneKeepingNames(spLod);
    auto* pkClone = static_cast<NiLODNode*>(spClone.Get());
    ASSERT_NE(pkClone->GetLODData(), nullptr);
    EXPECT_NE(pkClone->GetLODData(), spData.Get());
    EXPECT_TRUE(spLod->IsEqual(pkClone));
    NiViewerStringsArray kLines;
    NiRefPtr<NiLODNode>(new NiLODNode)->GetViewerStrings(&kLines);
    EXPECT_STREQ(kLines.GetAt(kLines.GetSize() - 1), "NULL LOD Data");
}

TEST_F(NodeKindsTest, BillboardModesAndBound) {
    NiRefPtr<NiBillboardNode> spBoard = new NiBillboardNode;
    EXPECT_EQ(spBoard->GetMode(), NiBillboardNode::ROTATE_ABOUT_UP);
    spBoard->SetMode(NiBillboardNode::RIGID_FACE_CENTER);
    EXPECT_EQ(spBoard->GetBillboardFlags(), 12);

    NiRefPtr<NiTestLeaf> spChild = Leaf("c", 1.0f);
    spChild->SetWorldBound(NiBound(NiPoint3(3, 0, 0), 1.0f));
    spBoard->AttachChild(spChild);
    spBoard->SetTranslate(NiPoint3(1, 0, 0));
    spBoard->UpdateWorldData();
    spBoard->UpdateWorldBound();
    EXPECT_EQ(spBoard->GetWorldBound().GetCenter(), NiPoint3(1, 0, 0));

    // Rotating about up: the local z axis turns toward the camera.
    NiRefPtr<NiBillboardNode> spUp = new NiBillboardNode;
    spUp->Update(0.0f);
    NiRefPtr<NiTestLeaf> spCamera = Camera(NiPoint3(5, 3, 0));
    spUp->RotateToCamera(spCamera);
    NiPoint3 kZ = spUp->GetWorldZAxis();
    EXPECT_NEAR(kZ.x, 1.0f, 1e-6f);
    EXPECT_NEAR(kZ.z, 0.0f, 1e-6f);
    NiRefPtr<NiTestLeaf> spAbove = Camera(NiPoint3(0, 4, 0));
    spUp->RotateToCamera(spAbove);
    EXPECT_EQ(spUp->GetWorldRotate(), NiMatrix3::IDENTITY);

    // Facing the centre from the node's own position leaves it unrotated.
    NiRefPtr<NiBillboardNode> spCentre = new NiBillboardNode;
    spCentre->SetMode(NiBillboardNode::ALWAYS_FACE_CENTER);
    spCentre->RotateToCamera(Camera(NiPoint3(0, 0, 0)));
    EXPECT_EQ(spCentre->GetWorldRotate(), NiMatrix3::IDENTITY);
    // From elsewhere its local z axis points at the camera.
    spCentre->RotateToCamera(Camera(NiPoint3(0, 0, -6)));
    NiPoint3 kFace = spCentre->GetWorldZAxis();
    EXPECT_NEAR(kFace.z, -1.0f, 1e-5f);

    // Rigid facing takes the camera frame with the view reversed.
    NiRefPtr<NiBillboardNode> spRigid = new NiBillboardNode;
    spRigid->SetMode(NiBillboardNode::RIGID_FACE_CAMERA);
    NiMatrix3 kRoll;
    kRoll.MakeXRotation(0.3f);
    spRigid->RotateToCamera(Camera(NiPoint3(9, 9, 9), kRoll));
    NiPoint3 kCamUp = kRoll.GetCol(1);
    EXPECT_NEAR(spRigid->GetWorldYAxis().y, kCamUp.y, 1e-6f);
    EXPECT_NEAR(spRigid->GetWorldYAxis().z, kCamUp.z, 1e-6f);
    EXPECT_NEAR(spRigid->GetWorldZAxis().x, -1.0f, 1e-6f);
}

TEST_F(NodeKindsTest, BillboardRecordsSetTheControllersBit) {
    NifFixtureWriter kFile;
    NifRecordWriter kRecord = NifNamedRecord(kFile, "board");
    NifWriteAVObjectFields(kRecord, {});
    NifWriteNodeFields(kRecord, {});
    kRecord.U16(0x0002);
    kFile.AddObject(kFile.AddClass("NiBillboardNode"), kRecord.Data());
    kFile.AddTopObject(0);
    ASSERT_TRUE(LoadBytes(kFile.Build())) << m_pkStream->GetLastErrorMessage();
    auto* pkBoard = NiDynamicCast<NiBillboardNode>(m_pkStream->GetObjectAt(0));
    ASSERT_NE(pkBoard, nullptr);
    EXPECT_EQ(pkBoard->GetBillboardFlags(), 0x000A);
    EXPECT_EQ(pkBoard->GetMode(), NiBillboardNode::RIGID_FACE_CAMERA);
    NiRefPtr<NiBillboardNode> spOther = new NiBillboardNode;
    spOther->SetName("board");
    spOther->SetMode(NiBillboardNode::RIGID_FACE_CAMERA);
    EXPECT_TRUE(spOther->IsEqual(pkBoard));
    NiViewerStringsArray kLines;
    pkBoard->GetViewerStrings(&kLines);
    EXPECT_STREQ(kLines.GetAt(kLines.GetSize() - 1), "m_eMode = RIGID_FACE_CAMERA");
}

TEST_F(NodeKindsTest, KindTestsAndTheLoaderAlias) {
    NiRefPtr<NiBillboardNode> spBoard = new NiBillboardNode;
    EXPECT_TRUE(NiIsKindOf<NiNode>(spBoard));
    EXPECT_FALSE(NiIsExactKindOf<NiNode>(spBoard));
    NiCreateFunction pfnCreate = nullptr;
    ASSERT_TRUE(NiStream::GetCreateFunction("NiCollisionSwitch", pfnCreate));
    NiObjectPtr spObject = pfnCreate();
    EXPECT_TRUE(NiIsExactKindOf<NiNode>(spObject));
}

}  // namespace node_kinds_test
