#include "engine/main/av_object.h"

#include "engine/main/alpha_property.h"
#include "engine/main/material_property.h"
#include "engine/main/node.h"
#include "engine/main/stream_testutil.h"
#include "engine/main/viewer_strings.h"
#include "engine/main/zbuffer_property.h"
#include "tools/nif/scene_records.h"
#include "tools/nif/test_named_object.h"
#include "tools/nif/test_scene_objects.h"

#include <gtest/gtest.h>

namespace av_object_test {

using AVObjectTest = NiStreamTest;

TEST_F(AVObjectTest, NewObjectAndRootUpdate) {
    NiRefPtr<NiTestLeaf> sp = new NiTestLeaf;
    EXPECT_EQ(sp->GetFlags(), 0x0010);
    EXPECT_EQ(sp->GetWorldBound().GetRadius(), 0.0f);
    EXPECT_EQ(sp->GetParent(), nullptr);
    EXPECT_FALSE(sp->IsNode());
    NiMatrix3 kRot;
    kRot.MakeZRotation(0.5f);
    sp->SetRotate(kRot);
    sp->SetTranslate(NiPoint3(1, 2, 3));
    sp->SetScale(-2.0f);
    EXPECT_EQ(sp->GetScale(), 2.0f);
    sp->Update(0.0f);
    EXPECT_TRUE(sp->GetWorldTransform() == sp->GetLocalTransform());
    EXPECT_TRUE(NiRefPtr<NiNode>(new NiNode)->IsNode());
}

TEST_F(AVObjectTest, OldFilesClearTheNoSortBit) {
    struct Case {
        std::uint32_t uiVersion;
        std::uint16_t usExpected;
    };
    for (Case k : {Case{NifVersion(20, 0, 0, 3), 0x0001}, Case{NifVersion(20, 0, 0, 4), 0x0041},
                   Case{NifVersion(10, 1, 0, 0), 0x0001}}) {
        NifFixtureWriter kFile(k.uiVersion);
        kFile.AddObject(kFile.AddClass("NiTestLeaf"), NifWriteTestLeaf(kFile, "leaf", 0x0041));
        kFile.AddTopObject(0);
        ASSERT_TRUE(LoadBytes(kFile.Build())) << m_pkStream->GetLastErrorMessage();
        auto* pkLeaf = NiDynamicCast<NiTestLeaf>(m_pkStream->GetObjectAt(0));
        ASSERT_NE(pkLeaf, nullptr);
        EXPECT_EQ(pkLeaf->GetFlags(), k.usExpected) << std::hex << k.uiVersion;
    }
}

TEST_F(AVObjectTest, PropertyListOrderSurvivesSaveAndLoad) {
    NiRefPtr<NiTestLeaf> sp = new NiTestLeaf;
    NiRefPtr<NiProperty> spA = new NiAlphaProperty, spB = new NiMaterialProperty, spC = new NiZBufferProperty;
    spA->SetName("A");
    spB->SetName("B");
    spC->SetName("C");
    sp->AttachProperty(spC);
    sp->AttachProperty(spB);
    sp->AttachProperty(spA);
    NiObjectPtr spLoaded = SaveAndLoad(sp);
    auto* pkLeaf = NiDynamicCast<NiTestLeaf>(spLoaded);
    ASSERT_NE(pkLeaf, nullptr);
    const char* apcNames[] = {"A", "B", "C"};
    int i = 0;
    const NiPropertyList& kList = pkLeaf->GetPropertyList();
    for (NiTListIterator kPos = kList.GetHeadPos(); kPos; kPos = kList.GetNextPos(kPos), ++i) {
        ASSERT_LT(i, 3);
        EXPECT_TRUE(kList.Get(kPos)->GetName().Equals(apcNames[i]));
    }
    EXPECT_EQ(i, 3);
    EXPECT_TRUE(sp->IsEqual(pkLeaf));
}

TEST_F(AVObjectTest, LaterAttachedPropertyIsFoundFirstButTheEarlierOneIsAccumulated) {
    NiRefPtr<NiTestLeaf> sp = new NiTestLeaf;
    NiRefPtr<NiMaterialProperty> spFirst = new NiMaterialProperty;
    NiRefPtr<NiMaterialProperty> spSecond = new NiMaterialProperty;
    sp->AttachProperty(spFirst);
    sp->AttachProperty(spSecond);
    EXPECT_EQ(sp->GetProperty(NiProperty::MATERIAL), spSecond.Get());
    sp->UpdateProperties();
    ASSERT_NE(sp->m_spPropertyState, nullptr);
    EXPECT_EQ(sp->m_spPropertyState->GetProperty(NiProperty::MATERIAL), spFirst.Get());
    EXPECT_EQ(sp->m_spPropertyState->GetProperty(NiProperty::ALPHA), nullptr);
    NiPropertyPtr spDetached = sp->DetachProperty(NiProperty::MATERIAL);
    EXPECT_EQ(spDetached, spSecond.Get());
    EXPECT_EQ(sp->GetProperty(NiProperty::MATERIAL), spFirst.Get());
    EXPECT_EQ(sp->DetachProperty(NiProperty::FOG), nullptr);
}

TEST_F(AVObjectTest, EqualityIgnoresWorldDataAndFlagsOtherThanAppCulled) {
    NiRefPtr<NiTestLeaf> spA = new NiTestLeaf, spB = new NiTestLeaf;
    NiRefPtr<NiNode> spParent = new NiNode;
    spParent->SetTranslate(NiPoint3(5, 5, 5));
    spParent->AttachChild(spB);
    spParent->Update(0.0f);
    spB->SetFlags(spB->GetFlags() | 0x00FE);
    EXPECT_TRUE(spA->IsEqual(spB));
    spB->SetAppCulled(true);
    EXPECT_FALSE(spA->IsEqual(spB));
    spB->SetAppCulled(false);
    spB->SetTranslate(NiPoint3(0, 0, 1e-6f));
    EXPECT_FALSE(spA->IsEqual(spB));
}

TEST_F(AVObjectTest, SelectiveUpdateFlagsOfALeaf) {
    NiRefPtr<NiTestLeaf> sp = new NiTestLeaf;
    bool bSelective = true, bRigid = false;
    sp->SetFlags(0x000E);
    sp->SetSelectiveUpdateFlags(bSelective, false, bRigid);
    EXPECT_FALSE(bSelective);
    EXPECT_TRUE(bRigid);
    EXPECT_EQ(sp->GetFlags() & 0x001E, 0x0010);

    sp->SetFlags(NiAVObject::EXTERNAL_TRANSFORM_MASK);
    sp->SetSelectiveUpdateFlags(bSelective, false, bRigid);
    EXPECT_TRUE(bSelective);
    EXPECT_FALSE(bRigid);
    EXPECT_EQ(sp->GetFlags() & 0x001E, 0x0016);

    // A property controller makes the leaf take part, with bit 3.
    NiRefPtr<NiAlphaProperty> spAlpha = new NiAlphaProperty;
    NiRefPtr<NiTestController> spCtrl = new NiTestController;
    spCtrl->SetTarget(spAlpha);
    sp->SetFlags(0);
    sp->AttachProperty(spAlpha);
    sp->SetSelectiveUpdateFlags(bSelective, false, bRigid);
    EXPECT_TRUE(bSelective);
    EXPECT_TRUE(bRigid);
    EXPECT_EQ(sp->GetFlags() & 0x001E, 0x001A);
    sp->UpdateSelected(2.5f);
    EXPECT_EQ(spCtrl->m_fLastUpdate, 2.5f);
    EXPECT_EQ(sp->m_uiWorldUpdates, 0u);
}

TEST_F(AVObjectTest, ViewerLinesAfterTheNamedObjectLines) {
    NiRefPtr<NiTestLeaf> sp = new NiTestLeaf;
    NiViewerStringsArray kNamed;
    sp->NiObjectNET::GetViewerStrings(&kNamed);
    NiViewerStringsArray kAll;
    sp->GetViewerStrings(&kAll);
    ASSERT_EQ(kAll.GetSize(), kNamed.GetSize() + 13);
    const char* apcExpected[] = {"--- NiAVObject ---",
                                 "m_bAppCulled = false",
                                 "m_localTranslate = (0,0,0)",
                                 "m_localRotate = ((1,0,0),(0,1,0),(0,0,1))",
                                 "m_fLocalScale = 1",
                                 "m_worldTranslate = (0,0,0)",
                                 "m_worldRotate = ((1,0,0),(0,1,0),(0,0,1))",
                                 "m_worldScale = 1",
                                 "m_kWorldBound = (0, 0, 0) , 0",
                                 "SelUpdate = false",
                                 "SelUpdateTransforms = false",
                                 "SelUpdateRigid = true",
                                 "SelUpdatePropControllers = false"};
    for (std::uint32_t i = 0; i < 13; ++i) {
        EXPECT_STREQ(kAll.GetAt(kNamed.GetSize() + i), apcExpected[i]);
    }
}

TEST_F(AVObjectTest, CollisionObjectLinksBothWays) {
    NiRefPtr<NiTestLeaf> spA = new NiTestLeaf, spB = new NiTestLeaf;
    NiRefPtr<NiTestCollisionObject> spCollision = new NiTestCollisionObject;
    spCollision->SetSceneObject(spA);
    EXPECT_EQ(spA->GetCollisionObject(), spCollision.Get());
    spA->SetCollisionObject(spCollision);  // already held: no call back
    EXPECT_EQ(spCollision->GetSceneObject(), spA.Get());
    spA->Update(0.0f);
    EXPECT_EQ(spCollision->m_uiWorldUpdates, 1u);
    spCollision->SetSceneObject(spB);
    EXPECT_EQ(spB->GetCollisionObject(), spCollision.Get());

    NiRefPtr<NiTestCollisionObject> spNone = new NiTestCollisionObject;
    NiRefPtr<NiTestCollisionObject> spOther = new NiTestCollisionObject;
    EXPECT_TRUE(spNone->IsEqual(spOther));
    EXPECT_FALSE(spNone->IsEqual(spCollision));
    NiViewerStringsArray kLines;
    spNone->GetViewerStrings(&kLines);
    int iHeaders = 0;
    for (std::uint32_t i = 0; i < kLines.GetSize(); ++i) {
        iHeaders += std::string(kLines.GetAt(i)) == "--- NiCollisionObject ---";
    }
    EXPECT_EQ(iHeaders, 2);

    // The clone of the scene object carries a clone pointed back at it.
    NiObjectPtr spClone = spB->Clone();
    auto* pkClone = static_cast<NiTestLeaf*>(spClone.Get());
    ASSERT_NE(pkClone->GetCollisionObject(), nullptr);
    EXPECT_NE(pkClone->GetCollisionObject(), spCollision.Get());
    EXPECT_EQ(pkClone->GetCollisionObject()->GetSceneObject(), pkClone);

    // Saved and loaded, the pair is restored and told it was linked.
    NiObjectPtr spLoaded = SaveAndLoad(spB);
    auto* pkLoaded = NiDynamicCast<NiTestLeaf>(spLoaded);
    ASSERT_NE(pkLoaded, nullptr);
    auto* pkLoadedCollision = NiDynamicCast<NiTestCollisionObject>(pkLoaded->GetCollisionObject());
    ASSERT_NE(pkLoadedCollision, nullptr);
    EXPECT_EQ(pkLoadedCollision->GetSceneObject(), pkLoaded);
    EXPECT_EQ(pkLoadedCollision->m_uiPostLinks, 1u);
}

}  // namespace av_object_test
