// Key records, key data replacement and float-interpolator key replacement.
#include "engine/animation/interpolators.h"
#include "engine/engine_testutil.h"

#include <gtest/gtest.h>

namespace interpolators_test {

using AnimationTest = NiEngineTest;

NiFloatKey* TwoLinearKeys() {
    auto* pkKeys = static_cast<NiFloatKeyLinear*>(
        NiKeyOperations::NewKeys(NiAnimationKey::FLOATKEY, NiAnimationKey::LINKEY)(2));
    pkKeys[0].m_fTime = 0.0f;
    pkKeys[0].m_fValue = 1.0f;
    pkKeys[1].m_fTime = 2.0f;
    pkKeys[1].m_fValue = 3.0f;
    return pkKeys;
}

TEST_F(AnimationTest, KeySizesAndRecords) {
    EXPECT_EQ(NiKeyOperations::KeySize(NiAnimationKey::FLOATKEY, NiAnimationKey::LINKEY), 8u);
    EXPECT_EQ(NiKeyOperations::KeySize(NiAnimationKey::FLOATKEY, NiAnimationKey::BEZKEY), 16u);
    EXPECT_EQ(NiKeyOperations::KeySize(NiAnimationKey::FLOATKEY, NiAnimationKey::XYZKEY), 0u);
    EXPECT_EQ(NiKeyOperations::KeySize(NiAnimationKey::COLORKEY, NiAnimationKey::BEZKEY), 0u);
    EXPECT_EQ(NiKeyOperations::KeySize(NiAnimationKey::BOOLKEY, NiAnimationKey::TCBKEY), 0u);
    // Pairs that readers refuse: no record, type 0, types out of range.
    EXPECT_FALSE(NiKeyOperations::HasRecord(NiAnimationKey::FLOATKEY, NiAnimationKey::XYZKEY));
    EXPECT_FALSE(NiKeyOperations::HasRecord(NiAnimationKey::BOOLKEY, NiAnimationKey::LINKEY));
    EXPECT_FALSE(NiKeyOperations::HasRecord(NiAnimationKey::POSKEY, NiAnimationKey::NULLKEY));
    EXPECT_FALSE(NiKeyOperations::HasRecord(NiAnimationKey::FLOATKEY, 6));
    EXPECT_FALSE(NiKeyOperations::HasRecord(4, NiAnimationKey::LINKEY));
    EXPECT_FALSE(NiKeyOperations::HasRecord(7, NiAnimationKey::LINKEY));
    EXPECT_TRUE(NiKeyOperations::HasRecord(NiAnimationKey::ROTKEY, NiAnimationKey::XYZKEY));
    EXPECT_TRUE(NiKeyOperations::HasRecord(NiAnimationKey::BOOLKEY, NiAnimationKey::HOLDKEY));
    // Registering again changes nothing.
    EXPECT_FALSE(NiKeyOperations::Register(NiAnimationKey::FLOATKEY, NiAnimationKey::LINKEY, {}));
    EXPECT_EQ(NiKeyOperations::KeySize(NiAnimationKey::FLOATKEY, NiAnimationKey::LINKEY), 8u);
}

TEST_F(AnimationTest, KeyDataReplacement) {
    NiRefPtr<NiFloatData> spData = new NiFloatData;
    EXPECT_TRUE(spData->ReplaceKeys(TwoLinearKeys(), 2, NiAnimationKey::LINKEY));
    EXPECT_EQ(spData->GetNumKeys(), 2u);
    EXPECT_EQ(spData->GetKeySize(), sizeof(NiFloatKeyLinear));
    EXPECT_EQ(spData->GetKeyAt(1)->m_fValue, 3.0f);
    EXPECT_EQ(spData->GetKeyAt(2), nullptr);

    // A type float keys do not have: refused, the data is left empty and the
    // array stays the caller's.
    NiFloatKey* pkKeys = TwoLinearKeys();
    EXPECT_FALSE(spData->ReplaceKeys(pkKeys, 2, NiAnimationKey::XYZKEY));
    EXPECT_EQ(spData->GetNumKeys(), 0u);
    EXPECT_EQ(spData->GetKeys(), nullptr);
    EXPECT_EQ(spData->GetKeyType(), NiAnimationKey::NULLKEY);
    NiKeyOperations::FreeKeys(NiAnimationKey::FLOATKEY, NiAnimationKey::LINKEY, pkKeys);
}

TEST_F(AnimationTest, FloatInterpolatorKeyReplacement) {
    NiRefPtr<NiFloatInterpolator> spInterp = new NiFloatInterpolator;
    // Count 0 without data makes none.
    EXPECT_TRUE(spInterp->ReplaceKeys(nullptr, 0, NiAnimationKey::LINKEY));
    EXPECT_EQ(spInterp->GetFloatData(), nullptr);

    spInterp->SetCachedIndex(7);
    EXPECT_TRUE(spInterp->ReplaceKeys(TwoLinearKeys(), 2, NiAnimationKey::LINKEY));
    ASSERT_NE(spInterp->GetFloatData(), nullptr);
    EXPECT_EQ(spInterp->GetFloatData()->GetNumKeys(), 2u);
    EXPECT_EQ(spInterp->GetCachedIndex(), 0u);

    NiFloatData* pkData = spInterp->GetFloatData();
    EXPECT_TRUE(spInterp->ReplaceKeys(nullptr, 0, NiAnimationKey::LINKEY));
    EXPECT_EQ(spInterp->GetFloatData(), pkData);  // the data stays, empty
    EXPECT_EQ(pkData->GetNumKeys(), 0u);
    EXPECT_EQ(pkData->GetKeys(), nullptr);
    EXPECT_EQ(pkData->GetKeyType(), NiAnimationKey::NULLKEY);
    EXPECT_EQ(pkData->GetKeySize(), 0u);
}

}  // namespace interpolators_test
