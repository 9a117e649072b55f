// Blend interpolators: items, priorities, normalisation, the value kinds'
// blends, records and clones.
#include "engine/animation/interpolators.h"
#include "engine/main/stream_testutil.h"
#include "tools/nif/animation_seeds.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace blend_interpolators_test {

using BlendTest = NiStreamTest;

NiFloatInterpolator* Float(float f) { return new NiFloatInterpolator(f); }

TEST_F(BlendTest, PrioritiesAndEaseShareTheWeights) {
    struct Case {
        float fTopEase;
        float fExpectTop;
        float fExpectLow;
    };
    for (const Case& kCase : {Case{1.0f, 0.5f, 0.0f}, Case{0.5f, 0.25f, 0.5f}}) {
        NiRefPtr<NiBlendFloatInterpolator> spBlend = new NiBlendFloatInterpolator(false, 0.0f, 0);
        std::uint8_t a = spBlend->AddItem(Float(1.0f), 1.0f, 10, kCase.fTopEase);
        std::uint8_t b = spBlend->AddItem(Float(3.0f), 1.0f, 10, kCase.fTopEase);
        std::uint8_t c = spBlend->AddItem(Float(5.0f), 1.0f, 5, 1.0f);
        EXPECT_EQ(spBlend->GetArraySize(), 4u);  // grown by two, twice
        EXPECT_EQ(spBlend->GetTopPriority(), 10);
        EXPECT_EQ(spBlend->GetNextPriority(), 5);
        float fValue = 0.0f;
        ASSERT_TRUE(spBlend->Update(0.0f, nullptr, fValue));
        EXPECT_FLOAT_EQ(spBlend->GetNormalizedWeight(a), kCase.fExpectTop);
        EXPECT_FLOAT_EQ(spBlend->GetNormalizedWeight(b), kCase.fExpectTop);
        EXPECT_FLOAT_EQ(spBlend->GetNormalizedWeight(c), kCase.fExpectLow);
        EXPECT_FLOAT_EQ(fValue, kCase.fExpectTop * 4.0f + kCase.fExpectLow * 5.0f);
    }
}

TEST_F(BlendTest, ThresholdDropsSmallWeightsAndRescales) {
    NiRefPtr<NiBlendFloatInterpolator> spBlend = new NiBlendFloatInterpolator(false, 0.2f, 0);
    std::uint8_t a = spBlend->AddItem(Float(1.0f), 1.0f, 0, 1.0f);
    std::uint8_t b = spBlend->AddItem(Float(2.0f), 1.0f, 0, 1.0f);
    std::uint8_t c = spBlend->AddItem(Float(3.0f), 0.25f, 0, 1.0f);  // 0.25 / 2.25 < 0.2
    spBlend->NormalizeWeights();
    EXPECT_FLOAT_EQ(spBlend->GetNormalizedWeight(a), 0.5f);
    EXPECT_FLOAT_EQ(spBlend->GetNormalizedWeight(b), 0.5f);
    EXPECT_EQ(spBlend->GetNormalizedWeight(c), 0.0f);
    // Everything below the threshold: every weight is 0 and Update fails.
    spBlend->SetWeightThreshold(0.9f);
    float fValue = 7.0f;
    EXPECT_FALSE(spBlend->Update(0.0f, nullptr, fValue));
    EXPECT_EQ(spBlend->GetNormalizedWeight(a), 0.0f);
    EXPECT_EQ(spBlend->GetNormalizedWeight(b), 0.0f);

    // Two items: the second under the threshold gives the first everything.
    NiRefPtr<NiBlendFloatInterpolator> spTwo = new NiBlendFloatInterpolator(false, 0.3f, 0);
    a = spTwo->AddItem(Float(1.0f), 0.8f, 0, 1.0f);
    b = spTwo->AddItem(Float(2.0f), 0.2f, 0, 1.0f);
    ASSERT_TRUE(spTwo->Update(0.0f, nullptr, fValue));
    EXPECT_EQ(spTwo->GetNormalizedWeight(a), 1.0f);
    EXPECT_EQ(spTwo->GetNormalizedWeight(b), 0.0f);
    EXPECT_EQ(fValue, 1.0f);
    EXPECT_EQ(spTwo->GetTopWeightIndex(), a);
}

TEST_F(BlendTest, OnlyHighestWeightAndOneItemShortcut) {
    NiRefPtr<NiBlendFloatInterpolator> spBlend = new NiBlendFloatInterpolator(false, 0.0f, 0);
    EXPECT_EQ(spBlend->GetTopWeightIndex(), NiBlendInterpolator::INVALID_INDEX);
    float fValue = 9.0f;
    EXPECT_FALSE(spBlend->Update(0.0f, nullptr, fValue));  // empty
    EXPECT_EQ(fValue, 9.0f);
    // One item: its value whatever its weight.
    std::uint8_t a = spBlend->AddItem(Float(2.0f), 0.0f, -5, 0.0f);
    ASSERT_TRUE(spBlend->Update(0.0f, nullptr, fValue));
    EXPECT_EQ(fValue, 2.0f);
    EXPECT_EQ(spBlend->GetTopWeightIndex(), a);
    spBlend->SetItemWeight(a, 1.0f);  // ignored in the shortcut
    EXPECT_EQ(spBlend->GetItem(a)->m_fItemWeight, 0.0f);

    std::uint8_t b = spBlend->AddItem(Float(4.0f), 1.0f, -5, 1.0f);
    std::uint8_t c = spBlend->AddItem(Float(6.0f), 3.0f, -5, 1.0f);
    spBlend->SetItemWeight(a, 2.0f);
    spBlend->SetItemEaseFactor(a, 1.0f);
    spBlend->SetOnlyUseHighestWeight(true);
    ASSERT_TRUE(spBlend->Update(0.0f, nullptr, fValue));
    EXPECT_EQ(fValue, 6.0f);
    EXPECT_EQ(spBlend->GetTopWeightIndex(), c);
    EXPECT_EQ(spBlend->GetNormalizedWeight(b), 0.0f);
}

TEST_F(BlendTest, ManagerControlledItemsUseTheirOwnTimes) {
    NiRefPtr<NiFloatData> spData = new NiFloatData;
    auto* pkKeys = static_cast<NiFloatKeyLinear*>(
        NiKeyOperations::NewKeys(NiAnimationKey::FLOATKEY, NiAnimationKey::LINKEY)(2));
    pkKeys[0].m_fTime = 0.0f;
    pkKeys[0].m_fValue = 0.0f;
    pkKeys[1].m_fTime = 10.0f;
    pkKeys[1].m_fValue = 10.0f;
    spData->ReplaceKeys(pkKeys, 2, NiAnimationKey::LINKEY);
    NiRefPtr<NiBlendFloatInterpolator> spBlend = new NiBlendFloatInterpolator(true, 0.0f, 2);
    std::uint8_t a = spBlend->AddItem(new NiFloatInterpolator(spData.Get()), 1.0f, 0, 1.0f);
    float fValue = 0.0f;
    EXPECT_FALSE(spBlend->Update(5.0f, nullptr, fValue));  // no time set yet
    spBlend->SetItemTime(a, 3.0f);
    ASSERT_TRUE(spBlend->Update(5.0f, nullptr, fValue));
    EXPECT_FLOAT_EQ(fValue, 3.0f);
    std::uint8_t b = spBlend->AddItem(new NiFloatInterpolator(spData.Get()), 1.0f, 0, 1.0f);
    spBlend->SetItemTime(a, 2.0f);
    spBlend->SetItemTime(b, 6.0f);
    ASSERT_TRUE(spBlend->Update(5.0f, nullptr, fValue));
    EXPECT_FLOAT_EQ(fValue, 4.0f);
    // Removing one of two keeps the other's time for the shortcut.
    spBlend->RemoveItem(a);
    EXPECT_EQ(spBlend->GetSingleIdx(), b);
    ASSERT_TRUE(spBlend->Update(5.0f, nullptr, fValue));
    EXPECT_FLOAT_EQ(fValue, 6.0f);

    // Saved and loaded, a manager-controlled blend comes back empty.
    NiObjectPtr spLoaded = SaveAndLoad(spBlend);
    auto* pkLoaded = NiDynamicCast<NiBlendFloatInterpolator>(spLoaded.Get());
    ASSERT_NE(pkLoaded, nullptr);
    EXPECT_TRUE(pkLoaded->GetManagerControlled());
    EXPECT_EQ(pkLoaded->GetArraySize(), 2u);
    EXPECT_EQ(pkLoaded->GetInterpCount(), 0u);
    // So is its clone.
    NiRefPtr<NiBlendFloatInterpolator> spClone = static_cast<NiBlendFloatInterpolator*>(spBlend->Clone());
    EXPECT_EQ(spClone->GetInterpCount(), 0u);
    EXPECT_EQ(spClone->GetArraySize(), 2u);
}

TEST_F(BlendTest, RemovingItemsRecomputesPrioritiesAndSingle) {
    NiRefPtr<NiBlendFloatInterpolator> spBlend = new NiBlendFloatInterpolator(false, 0.0f, 0);
    NiRefPtr<NiFloatInterpolator> spKept = Float(8.0f);
    std::uint8_t a = spBlend->AddItem(Float(1.0f), 1.0f, 7, 1.0f);
    std::uint8_t b = spBlend->AddItem(spKept, 1.0f, 3, 1.0f);
    std::uint8_t c = spBlend->AddItem(Float(2.0f), 1.0f, 1, 1.0f);
    EXPECT_EQ(spBlend->RemoveItem(a)->GetRTTI(), &NiFloatInterpolator::ms_RTTI);
    EXPECT_EQ(spBlend->RemoveItem(a), nullptr);
    EXPECT_EQ(spBlend->RemoveItem(200), nullptr);
    EXPECT_EQ(spBlend->GetTopPriority(), 3);
    EXPECT_EQ(spBlend->GetNextPriority(), 1);
    // The free slot is taken first.
    EXPECT_EQ(spBlend->AddItem(Float(3.0f), 1.0f, 0, 1.0f), a);
    spBlend->RemoveItem(a);
    spBlend->RemoveItem(c);
    EXPECT_EQ(spBlend->GetSingleIdx(), b);
    EXPECT_EQ(spBlend->GetSingleInterpolator(), spKept.Get());
    float fValue = 0.0f;
    ASSERT_TRUE(spBlend->Update(0.0f, nullptr, fValue));
    EXPECT_EQ(fValue, 8.0f);
    spBlend = nullptr;
    EXPECT_EQ(spKept->GetRefCount(), 1u);
}

TEST_F(BlendTest, ArrayStopsGrowingAt255Slots) {
    NiRefPtr<NiBlendBoolInterpolator> spBlend = new NiBlendBoolInterpolator(false, 0.0f, 253);
    NiRefPtr<NiBoolInterpolator> spItem = new NiBoolInterpolator(true);
    for (int i = 0; i < 254; ++i) {
        ASSERT_EQ(spBlend->AddItem(spItem, 1.0f, 0, 1.0f), i);
    }
    EXPECT_EQ(spBlend->GetArraySize(), 255u);
    EXPECT_EQ(spBlend->AddItem(spItem, 1.0f, 0, 1.0f), 254u);
    EXPECT_EQ(spBlend->AddItem(spItem, 1.0f, 0, 1.0f), NiBlendInterpolator::INVALID_INDEX);
    EXPECT_EQ(spBlend->GetArraySize(), 255u);
    EXPECT_EQ(spBlend->GetInterpCount(), 255u);
    EXPECT_EQ(spBlend->AddItem(nullptr, 1.0f, 0, 1.0f), NiBlendInterpolator::INVALID_INDEX);
}

TEST_F(BlendTest, BoolHalfGivesTrueAndQuaternionStaysInItsHemisphere) {
    NiRefPtr<NiBlendBoolInterpolator> spBool = new NiBlendBoolInterpolator(false, 0.0f, 2);
    spBool->AddItem(new NiBoolInterpolator(true), 1.0f, 0, 1.0f);
    spBool->AddItem(new NiBoolInterpolator(false), 1.0f, 0, 1.0f);
    bool bValue = false;
    ASSERT_TRUE(spBool->Update(0.0f, nullptr, bValue));
    EXPECT_TRUE(bValue);
    EXPECT_EQ(spBool->GetValue(), 1u);

    NiQuaternion kQ(0.6f, 0.8f, 0.0f, 0.0f);
    NiRefPtr<NiBlendQuaternionInterpolator> spQuat = new NiBlendQuaternionInterpolator(false, 0.0f, 2);
    NiRefPtr<NiQuaternionInterpolator> spQ = new NiQuaternionInterpolator;
    NiRefPtr<NiQuaternionInterpolator> spMinusQ = new NiQuaternionInterpolator;
    spQ->SetPoseValue(kQ);
    spMinusQ->SetPoseValue(-kQ);
    spQuat->AddItem(spQ, 1.0f, 0, 1.0f);
    spQuat->AddItem(spMinusQ, 1.0f, 0, 1.0f);
    NiQuaternion kOut;
    ASSERT_TRUE(spQuat->Update(0.0f, nullptr, kOut));
    EXPECT_NEAR(kOut.m_fW, 0.6f, 1e-6f);
    EXPECT_NEAR(kOut.m_fX, 0.8f, 1e-6f);
}

TEST_F(BlendTest, PointAndColorSkipFailingItems) {
    NiRefPtr<NiBlendPoint3Interpolator> spPoint = new NiBlendPoint3Interpolator(false, 0.0f, 2);
    spPoint->AddItem(new NiPoint3Interpolator(NiPoint3(2.0f, 4.0f, 6.0f)), 1.0f, 0, 1.0f);
    spPoint->AddItem(new NiPoint3Interpolator, 3.0f, 0, 1.0f);  // no value
    NiPoint3 kPoint;
    ASSERT_TRUE(spPoint->Update(0.0f, nullptr, kPoint));
    EXPECT_FLOAT_EQ(kPoint.y, 4.0f);
    EXPECT_TRUE(spPoint->HasValue());

    NiRefPtr<NiBlendColorInterpolator> spColor = new NiBlendColorInterpolator(false, 0.0f, 2);
    spColor->AddItem(new NiColorInterpolator, 1.0f, 0, 1.0f);
    spColor->AddItem(new NiColorInterpolator, 1.0f, 0, 1.0f);
    NiColorA kColor(1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_FALSE(spColor->Update(0.0f, nullptr, kColor));
    EXPECT_FALSE(spColor->HasValue());
    EXPECT_EQ(kColor.r, -FLT_MAX);
}

TEST_F(BlendTest, TransformBlendsEachPartOnItsOwn) {
    NiRefPtr<NiBlendTransformInterpolator> spBlend = new NiBlendTransformInterpolator(false, 0.0f, 0);
    NiQuatTransform kA(NiPoint3(2.0f, 0.0f, 0.0f), NiQuaternion(1.0f, 0.0f, 0.0f, 0.0f), -2.0f);
    NiQuatTransform kB;  // rotation only
    kB.SetRotate(NiQuaternion(-1.0f, 0.0f, 0.0f, 0.0f));
    kB.SetScale(2.0f);
    std::uint8_t a = spBlend->AddItem(new NiTransformInterpolator(kA), 1.0f, 0, 1.0f);
    std::uint8_t b = spBlend->AddItem(new NiTransformInterpolator(kB), 1.0f, 0, 1.0f);
    // Items whose time was never set are skipped; times at 0 take part.
    spBlend->SetItemTime(a, 0.0f);
    spBlend->SetItemTime(b, 0.0f);
    NiQuatTransform kOut;
    ASSERT_TRUE(spBlend->Update(0.0f, nullptr, kOut));
    EXPECT_FLOAT_EQ(kOut.GetTranslate().x, 2.0f);  // only the first has a translation
    EXPECT_FLOAT_EQ(kOut.GetRotate().m_fW, 1.0f);  // the second flipped into the first's hemisphere
    EXPECT_FLOAT_EQ(kOut.GetScale(), 0.0f);        // scale -2 with 2 gives 0

    // An item of weight 0.01 adds nothing.
    std::uint8_t c = spBlend->AddItem(new NiTransformInterpolator(NiQuatTransform(
                                          NiPoint3(100.0f, 0.0f, 0.0f), NiQuaternion(1, 0, 0, 0), 1.0f)),
                                      0.0202f, 0, 1.0f);
    spBlend->SetItemTime(c, 0.0f);
    ASSERT_TRUE(spBlend->Update(0.0f, nullptr, kOut));
    EXPECT_LE(spBlend->GetNormalizedWeight(c), 0.01f);
    EXPECT_NEAR(kOut.GetTranslate().x, 2.0f, 1e-5f);
}

TEST_F(BlendTest, RecordsRoundTripAndClonesKeepTheirItems) {
    NiRefPtr<NiBlendFloatInterpolator> spBlend = new NiBlendFloatInterpolator(false, 0.1f, 3);
    spBlend->AddItem(Float(1.0f), 1.0f, 10, 1.0f);
    spBlend->AddItem(Float(2.0f), 0.5f, 5, 0.5f);
    float fValue = 0.0f;
    spBlend->Update(1.0f, nullptr, fValue);
    NiObjectPtr spLoaded = SaveAndLoad(spBlend);
    ASSERT_NE(spLoaded, nullptr);
    EXPECT_TRUE(spBlend->IsEqual(spLoaded));

    NiRefPtr<NiBlendFloatInterpolator> spSingle = new NiBlendFloatInterpolator(false, 0.0f, 2);
    spSingle->AddItem(Float(4.0f), 1.0f, 0, 1.0f);
    NiRefPtr<NiBlendFloatInterpolator> spClone = static_cast<NiBlendFloatInterpolator*>(spSingle->Clone());
    EXPECT_TRUE(spSingle->IsEqual(spClone));
    ASSERT_NE(spClone->GetSingleInterpolator(), nullptr);
    EXPECT_NE(spClone->GetSingleInterpolator(), spSingle->GetSingleInterpolator());
    EXPECT_EQ(spClone->GetSingleInterpolator(), spClone->GetInterpolator(0));
}

TEST_F(BlendTest, ABlendItemThatIsABlendFailsTheLoad) {
    std::uint32_t uiBefore = NiRefObject::GetTotalObjectCount();
    {
        NiRefPtr<NiBlendFloatInterpolator> spOuter = new NiBlendFloatInterpolator(false, 0.0f, 2);
        NiRefPtr<NiBlendFloatInterpolator> spInner = new NiBlendFloatInterpolator(false, 0.0f, 2);
        spOuter->AddItem(spInner, 1.0f, 0, 1.0f);
        spInner->AddItem(spOuter, 1.0f, 0, 1.0f);
        NiStream kSave;
        kSave.InsertObject(spOuter);
        std::vector<std::uint8_t> kBytes = SaveBytes(kSave);
        spInner->RemoveItem(0);  // break the cycle made here
        EXPECT_FALSE(LoadBytes(kBytes));
        LoadBytes({});
    }
    EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiBefore);
}

TEST_F(BlendTest, EveryPrefixOfTheBlendFileFailsCleanly) {
    for (const auto& [kName, kBytes] : NifBuildAnimationSeedFiles()) {
        if (kName != "anim_blend.nif") {
            continue;
        }
        std::vector<std::uint8_t> kFile(kBytes.begin(), kBytes.end());
        ASSERT_TRUE(LoadBytes(kFile));
        for (std::size_t stLength = 0; stLength < kFile.size(); ++stLength) {
            std::vector<std::uint8_t> kPrefix(kFile.begin(),
                                              kFile.begin() + static_cast<std::ptrdiff_t>(stLength));
            EXPECT_FALSE(LoadBytes(kPrefix)) << stLength;
        }
        return;
    }
    FAIL() << "no blend seed file";
}

}  // namespace blend_interpolators_test
