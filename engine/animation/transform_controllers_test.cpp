// The accumulating transform blend and the transform controllers: motion
// across loop wraps, item hand-over, scales, slot targets and records.
#include "engine/animation/blend_accum_transform.h"
#include "engine/animation/transform_controllers.h"
#include "engine/main/cloning_process.h"
#include "engine/main/node.h"
#include "engine/main/stream_testutil.h"
#include "tools/nif/nif_fixture_writer.h"
#include "tools/nif/test_named_object.h"

#include <gtest/gtest.h>

#include <cmath>

namespace transform_controllers_test {

using TransformControllerTest = NiStreamTest;

// Translation keys (0, 0, 0) at 0 and (fEnd, 0, 0) at 1; no rotation or
// scale.
NiTransformInterpolator* Walk(float fEnd) {
    auto* pkKeys = static_cast<NiPositionKeyLinear*>(
        NiKeyOperations::NewKeys(NiAnimationKey::POSKEY, NiAnimationKey::LINKEY)(2));
    pkKeys[0].m_fTime = 0.0f;
    pkKeys[0].m_kPos = NiPoint3(0.0f, 0.0f, 0.0f);
    pkKeys[1].m_fTime = 1.0f;
    pkKeys[1].m_kPos = NiPoint3(fEnd, 0.0f, 0.0f);
    auto* pkData = new NiTransformData;
    pkData->ReplacePosKeys(pkKeys, 2, NiAnimationKey::LINKEY);
    return new NiTransformInterpolator(pkData);
}

float X(NiBlendInterpolator* pkBlend, float fTime) {
    NiQuatTransform kValue;
    EXPECT_TRUE(pkBlend->Update(fTime, nullptr, kValue));
    return kValue.GetTranslate().x;
}

TEST_F(TransformControllerTest, AccumulationKeepsALoopsMotionPastTheWrap) {
    NiRefPtr<NiBlendAccumTransformInterpolator> spBlend =
        new NiBlendAccumTransformInterpolator(false, 0.0f, 2);
    NiQuatTransform kAccum;
    EXPECT_FALSE(spBlend->GetAccumValue(kAccum));  // nothing accumulated yet
    spBlend->AddItem(Walk(10.0f), 1.0f, 0, 1.0f);
    EXPECT_FLOAT_EQ(X(spBlend, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(X(spBlend, 0.5f), 5.0f);
    // Wrapped: one whole cycle (10) plus a quarter of the next.
    EXPECT_FLOAT_EQ(X(spBlend, 0.25f), 12.5f);
    EXPECT_FLOAT_EQ(X(spBlend, 0.75f), 17.5f);
    EXPECT_FLOAT_EQ(X(spBlend, 0.5f), 25.0f);
    ASSERT_TRUE(spBlend->GetAccumValue(kAccum));
    EXPECT_FLOAT_EQ(kAccum.GetTranslate().x, 25.0f);
}

TEST_F(TransformControllerTest, RemovingOneOfTwoItemsKeepsTheOutput) {
    NiRefPtr<NiBlendAccumTransformInterpolator> spBlend =
        new NiBlendAccumTransformInterpolator(false, 0.0f, 2);
    std::uint8_t a = spBlend->AddItem(Walk(10.0f), 1.0f, 0, 1.0f);
    std::uint8_t b = spBlend->AddItem(Walk(20.0f), 1.0f, 0, 1.0f);
    EXPECT_FLOAT_EQ(X(spBlend, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(X(spBlend, 0.5f), 7.5f);  // the mean of 5 and 10
    // Updated again at the same times: identity deltas, nothing moves.
    EXPECT_FLOAT_EQ(X(spBlend, 0.5f), 7.5f);
    EXPECT_NE(spBlend->RemoveItem(b), nullptr);
    EXPECT_FLOAT_EQ(X(spBlend, 0.5f), 7.5f);
    EXPECT_FLOAT_EQ(X(spBlend, 0.75f), 10.0f);  // continues with the walk's own speed
    EXPECT_EQ(spBlend->GetInterpCount(), 1u);
    EXPECT_EQ(spBlend->GetSingleIdx(), a);
}

TEST_F(TransformControllerTest, AccumulatingBlendRecordsAndClones) {
    NiRefPtr<NiBlendAccumTransformInterpolator> spBlend =
        new NiBlendAccumTransformInterpolator(false, 0.0f, 2);
    spBlend->AddItem(Walk(10.0f), 1.0f, 0, 1.0f);
    X(spBlend, 0.5f);
    NiObjectPtr spLoaded = SaveAndLoad(spBlend);
    ASSERT_NE(spLoaded, nullptr);
    EXPECT_TRUE(spBlend->IsEqual(spLoaded));
    NiCloningProcess kCloning;
    NiObjectPtr spClone = spBlend->CreateClone(kCloning);
    spBlend->ProcessClone(kCloning);
    EXPECT_TRUE(spBlend->IsEqual(spClone));
    // A manager-controlled one reloads without items.
    NiRefPtr<NiBlendAccumTransformInterpolator> spManaged =
        new NiBlendAccumTransformInterpolator(true, 0.0f, 2);
    spManaged->AddItem(Walk(1.0f), 1.0f, 0, 1.0f);
    auto* pkLoaded = NiDynamicCast<NiBlendAccumTransformInterpolator>(SaveAndLoad(spManaged).Get());
    ASSERT_NE(pkLoaded, nullptr);
    EXPECT_EQ(pkLoaded->GetInterpCount(), 0u);
    EXPECT_EQ(pkLoaded->GetArraySize(), 2u);
}

TEST_F(TransformControllerTest, NegativeScalesAreZeroOrAbsolute) {
    NiRefPtr<NiNode> spRoot = new NiNode;
    NiRefPtr<NiNode> spChild = new NiNode;
    spRoot->AttachChild(spChild);
    spChild->SetTranslate(NiPoint3(1.0f, 2.0f, 3.0f));
    spChild->SetFlags(static_cast<std::uint16_t>(spChild->GetFlags() | NiAVObject::SELECTIVE_UPDATE_MASK));

    NiRefPtr<NiTransformController> spSingle = new NiTransformController;
    spSingle->SetSlotInterpolator(new NiTransformInterpolator(NiQuatTransform(
                                      NiPoint3(-FLT_MAX, -FLT_MAX, -FLT_MAX), NiQuaternion::IDENTITY, -2.0f)),
                                  0);
    spSingle->SetTarget(spChild);
    spSingle->SetBeginKeyTime(0.0f);
    spSingle->SetEndKeyTime(2.0f);
    EXPECT_TRUE(spSingle->IsTargetTypeSupported());
    spSingle->Update(1.0f);
    EXPECT_EQ(spChild->GetScale(), 0.0f);
    EXPECT_EQ(spChild->GetTranslate(), NiPoint3(1.0f, 2.0f, 3.0f));  // invalid part left alone
    spSingle->SetTarget(nullptr);

    NiRefPtr<NiMultiTargetTransformController> spMulti = new NiMultiTargetTransformController;
    spMulti->AllocateSlots(1);
    spMulti->SetTarget(spRoot);
    ASSERT_EQ(spMulti->AddSlotTarget(spChild), 0u);
    spMulti->MakeBlendInterpolator(0, true, false, 0.0f, 2)
        ->AddItem(new NiTransformInterpolator(
                      NiQuatTransform(NiPoint3(4.0f, 5.0f, 6.0f), NiQuaternion::IDENTITY, -2.0f)),
                  1.0f, 0, 1.0f);
    static_cast<NiBlendInterpolator*>(spMulti->GetSlotInterpolator(0))->SetManagerControlled(false);
    spMulti->Update(1.0f);
    EXPECT_EQ(spChild->GetScale(), 2.0f);
    EXPECT_EQ(spChild->GetTranslate(), NiPoint3(4.0f, 5.0f, 6.0f));
    // Without the selective-update flag the slot is not updated.
    spChild->SetScale(7.0f);
    spChild->SetFlags(static_cast<std::uint16_t>(spChild->GetFlags() & ~NiAVObject::SELECTIVE_UPDATE_MASK));
    spMulti->Update(2.0f);
    EXPECT_EQ(spChild->GetScale(), 7.0f);
    spMulti->SetTarget(nullptr);
}

TEST_F(TransformControllerTest, SlotTargetsFillInOrderAndNamesFindThem) {
    NiRefPtr<NiMultiTargetTransformController> spMulti = new NiMultiTargetTransformController;
    spMulti->AllocateSlots(2);
    NiRefPtr<NiNode> spA = new NiNode;
    NiRefPtr<NiNode> spB = new NiNode;
    NiRefPtr<NiNode> spC = new NiNode;
    spA->SetName("Bip01");
    spB->SetName("Bip01");
    EXPECT_EQ(spMulti->GetSlotName(0), nullptr);
    EXPECT_EQ(spMulti->AddSlotTarget(spA), 0u);
    EXPECT_EQ(spMulti->AddSlotTarget(spB), 1u);
    EXPECT_NE(spA->GetFlags() & NiAVObject::EXTERNAL_TRANSFORM_MASK, 0);
    std::uint16_t usFlags = spC->GetFlags();
    EXPECT_EQ(spMulti->AddSlotTarget(spC), NiInterpController::INVALID_SLOT);
    EXPECT_EQ(spC->GetFlags(), usFlags);
    EXPECT_EQ(spMulti->FindSlotByName("Bip01"), 0u);  // the lower index wins
    EXPECT_EQ(spMulti->FindSlotByName(nullptr), NiInterpController::INVALID_SLOT);
    EXPECT_EQ(spMulti->FindSlotByName("Head"), NiInterpController::INVALID_SLOT);
    EXPECT_STREQ(spMulti->GetSlotName(1), "Bip01");

    // Key range: no keys and not manager-controlled gives 0 and 0; a
    // manager-controlled controller leaves its range.
    spMulti->UpdateKeyTimeRange();
    EXPECT_EQ(spMulti->GetBeginKeyTime(), 0.0f);
    EXPECT_EQ(spMulti->GetEndKeyTime(), 0.0f);
    spMulti->SetBeginKeyTime(3.0f);
    spMulti->SetManagerControlled(true);
    spMulti->UpdateKeyTimeRange();
    EXPECT_EQ(spMulti->GetBeginKeyTime(), 3.0f);

    // A clone whose targets were not cloned has the slots, empty.
    NiCloningProcess kCloning;
    NiRefPtr<NiMultiTargetTransformController> spClone =
        static_cast<NiMultiTargetTransformController*>(spMulti->CreateClone(kCloning));
    spMulti->ProcessClone(kCloning);
    EXPECT_EQ(spClone->GetSlotCount(), 2u);
    EXPECT_EQ(spClone->GetSlotTarget(0), nullptr);
}

// A slot target that leaves the scene and is dropped by everyone else stays
// alive while its slot names it (the sanitizer tree checks the reads).
TEST_F(TransformControllerTest, SlotTargetsOutliveTheirScene) {
    NiRefPtr<NiNode> spRoot = new NiNode;
    NiRefPtr<NiMultiTargetTransformController> spMulti = new NiMultiTargetTransformController;
    spMulti->AllocateSlots(2);
    spMulti->SetTarget(spRoot);
    {
        NiRefPtr<NiNode> spChild = new NiNode;
        spChild->SetFlags(
            static_cast<std::uint16_t>(spChild->GetFlags() | NiAVObject::SELECTIVE_UPDATE_MASK));
        spRoot->AttachChild(spChild);
        spMulti->AddSlotTarget(spChild);
        spMulti->AddSlotTarget(spRoot);  // the own target is not held back
        spMulti->MakeBlendInterpolator(0, false, false, 0.0f, 2)
            ->AddItem(new NiTransformInterpolator(
                          NiQuatTransform(NiPoint3(1.0f, 0.0f, 0.0f), NiQuaternion::IDENTITY, 1.0f)),
                      1.0f, 0, 1.0f);
        spRoot->DetachChild(spChild);
    }
    spMulti->Update(1.0f);
    ASSERT_NE(spMulti->GetSlotTarget(0), nullptr);
    EXPECT_EQ(spMulti->GetSlotTarget(0)->GetTranslate().x, 1.0f);
    spMulti->ClearSlotTarget(0);
    EXPECT_EQ(spMulti->GetSlotTarget(0), nullptr);
    spMulti = nullptr;
    spRoot = nullptr;  // no cycle through the own target: everything is freed
}

TEST_F(TransformControllerTest, RecordsRoundTrip) {
    NiRefPtr<NiNode> spRoot = new NiNode;
    NiRefPtr<NiNode> spChild = new NiNode;
    spChild->SetName("Child");
    spRoot->AttachChild(spChild);
    NiRefPtr<NiMultiTargetTransformController> spMulti = new NiMultiTargetTransformController;
    spMulti->AllocateSlots(3);
    spMulti->SetTarget(spRoot);
    spMulti->AddSlotTarget(spChild);
    NiRefPtr<NiTransformController> spSingle = new NiTransformController;
    spSingle->SetSlotInterpolator(Walk(2.0f), 0);
    spSingle->SetTarget(spChild);

    NiObjectPtr spLoaded = SaveAndLoad(spRoot);
    ASSERT_NE(spLoaded, nullptr);
    auto* pkRoot = static_cast<NiNode*>(spLoaded.Get());
    auto* pkMulti = NiDynamicCast<NiMultiTargetTransformController>(pkRoot->GetControllers());
    ASSERT_NE(pkMulti, nullptr);
    EXPECT_TRUE(pkMulti->IsEqual(spMulti));
    EXPECT_EQ(pkMulti->GetSlotCount(), 3u);
    ASSERT_NE(pkMulti->GetSlotTarget(0), nullptr);
    EXPECT_STREQ(pkMulti->GetSlotName(0), "Child");
    EXPECT_EQ(pkMulti->GetSlotTarget(1), nullptr);
    auto* pkSingle = NiDynamicCast<NiTransformController>(pkMulti->GetSlotTarget(0)->GetControllers());
    ASSERT_NE(pkSingle, nullptr);
    EXPECT_TRUE(pkSingle->IsEqual(spSingle));
    spSingle->SetTarget(nullptr);
    spMulti->SetTarget(nullptr);
}

// Target links outside the file's objects leave their slots empty; a slot
// count the record cannot hold fails the load.
TEST_F(TransformControllerTest, SlotLinksOutsideTheFileLeaveSlotsEmpty) {
    for (std::uint16_t usCount : {std::uint16_t{3}, std::uint16_t{0xFFFF}}) {
        NifFixtureWriter kFile;
        std::uint16_t usClass = kFile.AddClass("NiMultiTargetTransformController");
        NifRecordWriter kRecord = kFile.Record();
        NifWriteGroupID(kRecord, kFile);
        kRecord.U32(0xFFFFFFFFu).U16(0x004C).F32(1.0f).F32(0.0f).F32(0.0f).F32(1.0f).U32(0xFFFFFFFFu);
        kRecord.U16(usCount).U32(0xFFFFFFFFu).U32(99).U32(0);  // none, outside, the controller itself
        kFile.AddTopObject(kFile.AddObject(usClass, kRecord.Data()));
        NiQuietEngineLog kQuiet;
        // 3 slots: link 0 names the controller itself, not a scene object;
        // 0xFFFF slots: more links than the record holds.
        EXPECT_FALSE(LoadBytes(kFile.Build())) << usCount;
    }
    NifFixtureWriter kFile;
    std::uint16_t usClass = kFile.AddClass("NiMultiTargetTransformController");
    NifRecordWriter kRecord = kFile.Record();
    NifWriteGroupID(kRecord, kFile);
    kRecord.U32(0xFFFFFFFFu).U16(0x004C).F32(1.0f).F32(0.0f).F32(0.0f).F32(1.0f).U32(0xFFFFFFFFu);
    kRecord.U16(2).U32(0xFFFFFFFFu).U32(99);
    kFile.AddTopObject(kFile.AddObject(usClass, kRecord.Data()));
    ASSERT_TRUE(LoadBytes(kFile.Build()));
    auto* pkMulti = NiDynamicCast<NiMultiTargetTransformController>(m_pkStream->GetObjectAt(0));
    ASSERT_NE(pkMulti, nullptr);
    EXPECT_EQ(pkMulti->GetSlotCount(), 2u);
    EXPECT_EQ(pkMulti->GetSlotTarget(1), nullptr);
    NiRefPtr<NiNode> spNode = new NiNode;
    EXPECT_EQ(pkMulti->AddSlotTarget(spNode), 0u);
    pkMulti->ClearSlotTarget(0);
}

}  // namespace transform_controllers_test
