// What the key-based, path and B-spline interpolators answer: updates and
// their caches, collapse, sequence copies, time ranges, the invalid-value
// convention, and that updating allocates nothing.
#include "engine/animation/bspline_interpolators.h"
#include "engine/animation/key_interpolators.h"
#include "engine/animation/path_interpolator.h"
#include "engine/engine_testutil.h"
#include "engine/main/cloning_process.h"
#include "engine/main/viewer_strings.h"
#include "engine/system/allocator.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>

namespace interpolator_update_test {

using InterpolatorUpdateTest = NiEngineTest;
using Key = NiAnimationKey;

NiFloatData* LinearFloatData(std::initializer_list<std::pair<float, float>> kKeys,
                             Key::KeyType eType = Key::LINKEY) {
    auto* pkData = new NiFloatData;
    std::uint32_t uiCount = static_cast<std::uint32_t>(kKeys.size());
    NiAnimationKey* pk = NiKeyOperations::NewKeys(Key::FLOATKEY, eType)(uiCount);
    std::uint8_t ucSize = NiKeyOperations::KeySize(Key::FLOATKEY, eType);
    std::uint32_t i = 0;
    for (auto [fTime, fValue] : kKeys) {
        auto* pkKey = static_cast<NiFloatKey*>(Key::GetKeyAt(pk, i++, ucSize));
        pkKey->m_fTime = fTime;
        pkKey->m_fValue = fValue;
    }
    pkData->ReplaceKeys(static_cast<NiFloatKey*>(pk), uiCount, eType);
    return pkData;
}

TEST_F(InterpolatorUpdateTest, FloatInterpolatorPlaysItsKeys) {
    NiRefPtr<NiFloatInterpolator> spInterp = new NiFloatInterpolator(LinearFloatData({{0, 0}, {1, 10}}));
    float f = 0.0f;
    // A fresh interpolator at exactly its last time answers its (invalid) value.
    EXPECT_FALSE(spInterp->Update(-FLT_MAX, nullptr, f));
    EXPECT_TRUE(spInterp->Update(0.25f, nullptr, f));
    EXPECT_FLOAT_EQ(f, 2.5f);
    EXPECT_TRUE(spInterp->Update(2.0f, nullptr, f));
    EXPECT_FLOAT_EQ(f, 10.0f);
    EXPECT_TRUE(spInterp->Update(-0.5f, nullptr, f));
    EXPECT_FLOAT_EQ(f, -5.0f);
    EXPECT_EQ(spInterp->GetLastTime(), -0.5f);
    // The same time again answers the stored value, even with other data.
    spInterp->SetFloatData(LinearFloatData({{0, 100}}));
    EXPECT_TRUE(spInterp->Update(-0.5f, nullptr, f));
    EXPECT_FLOAT_EQ(f, -5.0f);
    EXPECT_TRUE(spInterp->Update(7.0f, nullptr, f));
    EXPECT_FLOAT_EQ(f, 100.0f);
    // Other value kinds are not supported.
    NiPoint3 kPoint;
    EXPECT_FALSE(spInterp->Update(1.0f, nullptr, kPoint));
    EXPECT_TRUE(spInterp->IsFloatValueSupported());
    EXPECT_FALSE(spInterp->IsBoolValueSupported());
}

TEST_F(InterpolatorUpdateTest, SharedDataReplacedByFewerKeysStaysInside) {
    NiRefPtr<NiFloatData> spData = LinearFloatData({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}});
    NiRefPtr<NiFloatInterpolator> spA = new NiFloatInterpolator(spData.Get());
    float f = 0.0f;
    ASSERT_TRUE(spA->Update(5.5f, nullptr, f));
    EXPECT_EQ(spA->GetCachedIndex(), 5u);
    // The shared data gets two keys; the index 5 must not be used.
    NiRefPtr<NiFloatData> spSmall = LinearFloatData({{0, 0}, {1, 10}});
    NiFloatKey* pkKeys = spSmall->GetKeys();
    spSmall->SetKeys(nullptr, 0, Key::NULLKEY);
    spData->ReplaceKeys(pkKeys, 2, Key::LINKEY);
    ASSERT_TRUE(spA->Update(0.5f, nullptr, f));
    EXPECT_FLOAT_EQ(f, 5.0f);
    ASSERT_TRUE(spA->Update(0.75f, nullptr, f));
    EXPECT_FLOAT_EQ(f, 7.5f);
}

TEST_F(InterpolatorUpdateTest, CollapseCases) {
    struct Case {
        const char* pcName;
        NiFloatData* pkData;
        bool bCollapses;
        float fPose;
    };
    Case akCases[] = {
        {"linear, all 2", LinearFloatData({{0, 2}, {1, 2}, {3, 2}}), true, 2.0f},
        {"hold, all 2", LinearFloatData({{0, 2}, {1, 2}}, Key::HOLDKEY), true, 2.0f},
        {"Bezier, all 2", LinearFloatData({{0, 2}, {1, 2}}, Key::BEZKEY), false, 0.0f},
        {"linear, varying", LinearFloatData({{0, 2}, {1, 3}}), false, 0.0f},
        {"one key", LinearFloatData({{4, 9}}, Key::TCBKEY), true, 9.0f},
        {"no keys", new NiFloatData, true, -FLT_MAX},
    };
    for (const Case& k : akCases) {
        NiRefPtr<NiFloatInterpolator> spInterp = new NiFloatInterpolator(k.pkData);
        spInterp->Collapse();
        EXPECT_EQ(spInterp->GetFloatData() == nullptr, k.bCollapses) << k.pcName;
        if (k.bCollapses) {
            EXPECT_EQ(spInterp->GetValue(), k.fPose) << k.pcName;
            EXPECT_EQ(spInterp->GetChannelPosed(0), k.fPose != -FLT_MAX) << k.pcName;
        }
    }

    // Transform: constant translation, varying rotation, no scale keys.
    NiRefPtr<NiTransformData> spData = new NiTransformData;
    auto* pkPos = static_cast<NiPositionKeyLinear*>(NiKeyOperations::NewKeys(Key::POSKEY, Key::LINKEY)(2));
    pkPos[0].m_fTime = 0;
    pkPos[1].m_fTime = 1;
    pkPos[0].m_kPos = pkPos[1].m_kPos = NiPoint3(1, 2, 3);
    spData->ReplacePosKeys(pkPos, 2, Key::LINKEY);
    auto* pkRot = static_cast<NiRotationKeyLinear*>(NiKeyOperations::NewKeys(Key::ROTKEY, Key::LINKEY)(2));
    pkRot[0].m_fTime = 0;
    pkRot[1].m_fTime = 1;
    pkRot[0].m_kQuat = NiQuaternion::IDENTITY;
    pkRot[1].m_kQuat = NiQuaternion(0, 1, 0, 0);
    spData->ReplaceRotKeys(pkRot, 2, Key::LINKEY);
    NiQuatTransform kPose(NiPoint3(9, 9, 9), NiQuaternion::IDENTITY, 3.0f);
    NiRefPtr<NiTransformInterpolator> spTransform = new NiTransformInterpolator(kPose);
    spTransform->SetTransformData(spData);
    spTransform->Collapse();
    ASSERT_EQ(spTransform->GetTransformData(), spData.Get());
    EXPECT_EQ(spData->GetNumPosKeys(), 0u);
    EXPECT_EQ(spData->GetNumRotKeys(), 2u);
    EXPECT_EQ(spTransform->GetTransformValue().GetTranslate(), NiPoint3(1, 2, 3));
    EXPECT_EQ(spTransform->GetTransformValue().GetScale(), 3.0f);
    EXPECT_TRUE(spTransform->GetChannelPosed(NiTransformInterpolator::POSITION));
    EXPECT_FALSE(spTransform->GetChannelPosed(NiTransformInterpolator::ROTATION));
    EXPECT_EQ(spTransform->GetKeyContent(3), Key::NUMKEYCONTENTS);
}

TEST_F(InterpolatorUpdateTest, SequenceCopiesAndTimeRanges) {
    NiRefPtr<NiFloatData> spData = LinearFloatData({{1, 1}, {2, 2}, {3, 3}, {5, 5}});
    NiRefPtr<NiFloatData> spRange = spData->GetSequenceData(2.0f, 4.0f);
    ASSERT_EQ(spRange->GetNumKeys(), 2u);
    EXPECT_EQ(spRange->GetKeyAt(0)->m_fTime, 0.0f);
    EXPECT_EQ(spRange->GetKeyAt(1)->m_fTime, 1.0f);
    NiRefPtr<NiFloatData> spNone = spData->GetSequenceData(6.0f, 7.0f);
    EXPECT_EQ(spNone->GetNumKeys(), 0u);

    NiRefPtr<NiFloatInterpolator> spInterp =
        new NiFloatInterpolator(LinearFloatData({{0, 0}, {1, 1}, {1.5f, 1.5f}, {2, 2}, {3, 3}}));
    float f = 0.0f;
    spInterp->Update(2.5f, nullptr, f);
    NiRefPtr<NiInterpolator> spSeq = spInterp->GetSequenceInterpolator(1.0f, 2.0f);
    auto* pkSeq = NiDynamicCast<NiFloatInterpolator>(spSeq);
    ASSERT_NE(pkSeq, nullptr);
    ASSERT_NE(pkSeq->GetFloatData(), spInterp->GetFloatData());
    ASSERT_EQ(pkSeq->GetFloatData()->GetNumKeys(), 3u);
    EXPECT_EQ(pkSeq->GetFloatData()->GetKeyAt(0)->m_fTime, 0.0f);
    EXPECT_EQ(pkSeq->GetFloatData()->GetKeyAt(1)->m_fTime, 0.5f);
    EXPECT_EQ(pkSeq->GetFloatData()->GetKeyAt(2)->m_fTime, 1.0f);
    EXPECT_EQ(pkSeq->GetLastTime(), -FLT_MAX);
    EXPECT_EQ(pkSeq->GetCachedIndex(), 0u);

    float fBegin = 1.0f;
    float fEnd = 1.0f;
    spInterp->GetActiveTimeRange(fBegin, fEnd);
    EXPECT_EQ(fBegin, 0.0f);
    EXPECT_EQ(fEnd, 3.0f);
    NiRefPtr<NiFloatInterpolator> spPosed = new NiFloatInterpolator(1.0f);
    spPosed->GetActiveTimeRange(fBegin, fEnd);
    EXPECT_EQ(fBegin, 0.0f);
    EXPECT_EQ(fEnd, 0.0f);
    // Keys at both ends of a played range.
    spInterp->GuaranteeTimeRange(0.5f, 4.0f);
    EXPECT_EQ(spInterp->GetFloatData()->GetNumKeys(), 7u);
}

TEST_F(InterpolatorUpdateTest, BoolValuesAndTheirInvalidForm) {
    NiRefPtr<NiBoolInterpolator> spInvalid = new NiBoolInterpolator;
    bool b = true;
    EXPECT_FALSE(spInvalid->Update(1.0f, nullptr, b));
    EXPECT_FALSE(b);
    b = true;
    EXPECT_FALSE(spInvalid->Update(-FLT_MAX, nullptr, b));
    EXPECT_FALSE(b);
    NiViewerStringsArray kLines;
    spInvalid->GetViewerStrings(&kLines);
    bool bFound = false;
    for (std::uint32_t i = 0; i < kLines.GetSize(); ++i) {
        bFound = bFound || std::string(kLines.GetAt(i)) == "m_bBoolValue = 2";
    }
    EXPECT_TRUE(bFound);

    NiRefPtr<NiBoolInterpolator> spTrue = new NiBoolInterpolator(true);
    EXPECT_TRUE(spTrue->Update(0.0f, nullptr, b));
    EXPECT_TRUE(b);
}

TEST_F(InterpolatorUpdateTest, TransformPartsAreValidOneByOne) {
    NiQuatTransform kPose;
    kPose.SetRotate(NiQuaternion(0, 0, 0, 1));
    NiRefPtr<NiTransformInterpolator> spInterp = new NiTransformInterpolator(kPose);
    NiQuatTransform kOut;
    EXPECT_TRUE(spInterp->Update(1.0f, nullptr, kOut));
    EXPECT_FALSE(kOut.IsTranslateValid());
    EXPECT_TRUE(kOut.IsRotateValid());
    EXPECT_FALSE(kOut.IsScaleValid());
    NiRefPtr<NiTransformInterpolator> spNone = new NiTransformInterpolator;
    EXPECT_FALSE(spNone->Update(1.0f, nullptr, kOut));
    EXPECT_TRUE(kOut.IsTransformInvalid());
    EXPECT_EQ(spNone->GetLastTime(), -FLT_MAX);
}

// ---- path

NiPosData* PathData(std::initializer_list<std::pair<float, NiPoint3>> kKeys) {
    auto* pkData = new NiPosData;
    std::uint32_t uiCount = static_cast<std::uint32_t>(kKeys.size());
    auto* pk = static_cast<NiPositionKeyLinear*>(NiKeyOperations::NewKeys(Key::POSKEY, Key::LINKEY)(uiCount));
    std::uint32_t i = 0;
    for (const auto& [fTime, kPos] : kKeys) {
        pk[i].m_fTime = fTime;
        pk[i].m_kPos = kPos;
        ++i;
    }
    pkData->ReplaceKeys(pk, uiCount, Key::LINKEY);
    return pkData;
}

TEST_F(InterpolatorUpdateTest, PathPercentWrapsAndStaysInside) {
    NiRefPtr<NiPathInterpolator> spPath =
        new NiPathInterpolator(PathData({{0.0f, {0, 0, 0}}, {0.5f, {1, 0, 0}}, {1.0f, {2, 0, 0}}}),
                               LinearFloatData({{0, 0}, {1, 1}}));
    spPath->SetPathFlags(NiPathInterpolator::TABLE_OUT_OF_DATE | NiPathInterpolator::CONSTANT_VELOCITY);
    spPath->UpdatePathTable();
    EXPECT_FLOAT_EQ(spPath->GetPathLength(), 2.0f);
    std::uint32_t uiI0 = 9;
    std::uint32_t uiI1 = 9;
    float fU = -1.0f;
    spPath->FindSegment(1.25f, uiI0, uiI1, fU);
    EXPECT_EQ(uiI0, 0u);
    EXPECT_NEAR(fU, 0.5f, 1e-4f);
    spPath->FindSegment(-0.25f, uiI0, uiI1, fU);
    EXPECT_EQ(uiI0, 1u);
    EXPECT_NEAR(fU, 0.5f, 1e-4f);
    for (float fBad : {std::numeric_limits<float>::quiet_NaN(), 1e30f, -1e30f, 7.0f}) {
        spPath->FindSegment(fBad, uiI0, uiI1, fU);
        EXPECT_LT(uiI1, 3u) << fBad;
        EXPECT_EQ(uiI1, uiI0 + 1) << fBad;
    }
    // By key times (no constant velocity): times are fractions of the path.
    spPath->SetPathFlags(0);
    spPath->FindSegment(0.75f, uiI0, uiI1, fU);
    EXPECT_EQ(uiI0, 1u);
    EXPECT_FLOAT_EQ(fU, 0.5f);
    NiQuatTransform kOut;
    EXPECT_TRUE(spPath->Update(0.25f, nullptr, kOut));
    EXPECT_EQ(kOut.GetTranslate(), NiPoint3(0.5f, 0, 0));
    EXPECT_FALSE(kOut.IsRotateValid());
    EXPECT_FALSE(kOut.IsScaleValid());
}

TEST_F(InterpolatorUpdateTest, PathEdgeCasesGiveFiniteValues) {
    // One path key: its position.
    NiRefPtr<NiPathInterpolator> spOne =
        new NiPathInterpolator(PathData({{0.0f, {4, 5, 6}}}), LinearFloatData({{0, 0}, {1, 1}}));
    spOne->SetPathFlags(NiPathInterpolator::FOLLOW | NiPathInterpolator::CONSTANT_VELOCITY);
    NiQuatTransform kOut;
    ASSERT_TRUE(spOne->Update(0.5f, nullptr, kOut));
    EXPECT_EQ(kOut.GetTranslate(), NiPoint3(4, 5, 6));

    // Zero-length segments with constant velocity, a frame, banking and a
    // forward axis out of range.
    NiRefPtr<NiPathInterpolator> spFlat =
        new NiPathInterpolator(PathData({{0.0f, {1, 1, 1}}, {0.0f, {1, 1, 1}}, {0.0f, {1, 1, 1}}}),
                               LinearFloatData({{0, 0}, {1, 1}}));
    spFlat->SetPathFlags(NiPathInterpolator::TABLE_OUT_OF_DATE | NiPathInterpolator::CONSTANT_VELOCITY |
                         NiPathInterpolator::FOLLOW | NiPathInterpolator::BANK |
                         NiPathInterpolator::CURVE_FRAME);
    spFlat->SetForwardAxis(7);
    spFlat->SetFrameBlend(0.2f);
    spFlat->SetBankLimit(0.5f);
    spFlat->UpdatePathTable();
    for (float fTime : {0.0f, 0.3f, 0.5f, 1.0f, 2.0f}) {
        ASSERT_TRUE(spFlat->Update(fTime, nullptr, kOut)) << fTime;
        EXPECT_EQ(kOut.GetTranslate(), NiPoint3(1, 1, 1)) << fTime;
        EXPECT_TRUE(std::isfinite(kOut.GetRotate().m_fW)) << fTime;
    }

    // No percent keys: false, output untouched.
    NiRefPtr<NiPathInterpolator> spNone = new NiPathInterpolator(PathData({{0.0f, {1, 1, 1}}}), nullptr);
    NiQuatTransform kUntouched(NiPoint3(7, 7, 7), NiQuaternion::IDENTITY, 1.0f);
    EXPECT_FALSE(spNone->Update(0.5f, nullptr, kUntouched));
    EXPECT_EQ(kUntouched.GetTranslate(), NiPoint3(7, 7, 7));
    // The same time while nothing was computed marks the parts invalid.
    EXPECT_FALSE(spNone->Update(-FLT_MAX, nullptr, kUntouched));
    EXPECT_FALSE(kUntouched.IsTranslateValid());
    EXPECT_FALSE(kUntouched.IsScaleValid());
}

TEST_F(InterpolatorUpdateTest, PathClonesShareThePathAndCopyThePercentRange) {
    NiRefPtr<NiPathInterpolator> spPath =
        new NiPathInterpolator(PathData({{0.0f, {0, 0, 0}}, {0.5f, {1, 0, 0}}, {1.0f, {2, 0, 0}}}),
                               LinearFloatData({{0, 0}, {1, 0.5f}, {2, 1}}));
    spPath->SetPathFlags(NiPathInterpolator::TABLE_OUT_OF_DATE | NiPathInterpolator::CONSTANT_VELOCITY);
    spPath->UpdatePathTable();
    EXPECT_EQ(spPath->GetKeyChannelCount(), 2u);
    EXPECT_EQ(spPath->GetKeyContent(0), Key::POSKEY);
    EXPECT_EQ(spPath->GetKeyContent(1), Key::FLOATKEY);
    EXPECT_EQ(spPath->GetKeyContent(2), Key::NUMKEYCONTENTS);
    EXPECT_EQ(spPath->GetKeyCount(2), 0u);

    NiRefPtr<NiObject> spClone = spPath->Clone();
    EXPECT_TRUE(spPath->IsEqual(spClone));
    NiRefPtr<NiInterpolator> spSeq = spPath->GetSequenceInterpolator(1.0f, 2.0f);
    auto* pkSeq = NiDynamicCast<NiPathInterpolator>(spSeq);
    ASSERT_NE(pkSeq, nullptr);
    EXPECT_EQ(pkSeq->GetPathData(), spPath->GetPathData());
    ASSERT_EQ(pkSeq->GetPercentData()->GetNumKeys(), 2u);
    float fBegin = 0.0f;
    float fEnd = 0.0f;
    pkSeq->GetActiveTimeRange(fBegin, fEnd);
    EXPECT_EQ(fBegin, 0.0f);
    EXPECT_EQ(fEnd, 1.0f);
    NiQuatTransform kOut;
    ASSERT_TRUE(pkSeq->Update(0.0f, nullptr, kOut));
    EXPECT_NEAR(kOut.GetTranslate().x, 1.0f, 1e-3f);
}

TEST_F(InterpolatorUpdateTest, PathBankGrowsWithCurvature) {
    NiRefPtr<NiPathInterpolator> spPath = new NiPathInterpolator;
    spPath->SetBankLimit(1.0f);
    spPath->SetPeakCurvature(2.0f);
    EXPECT_NEAR(spPath->GetBankAngle(1.0f), 0.5903f, 1e-4f);
    EXPECT_EQ(spPath->GetBankAngle(0.0f), 0.0f);
    EXPECT_EQ(spPath->GetBankAngle(2.0f), 1.0f);
    spPath->SetBankSign(-1);
    EXPECT_EQ(spPath->GetBankAngle(3.0f), -1.0f);
}

// ---- B-splines

TEST_F(InterpolatorUpdateTest, CubicBasisValues) {
    NiBSplineCubicBasis kBasis;
    kBasis.SetNumControlPoints(4);
    std::uint32_t uiFirst = 9;
    std::uint32_t uiLast = 9;
    kBasis.Evaluate(0.5f, uiFirst, uiLast);
    EXPECT_EQ(uiFirst, 0u);
    EXPECT_EQ(uiLast, 3u);
    const float afHalf[4] = {0.125f, 0.375f, 0.375f, 0.125f};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(kBasis.GetWeights()[k], afHalf[k]) << k;
    }
    // A repeated parameter keeps the values, even with another n.
    kBasis.SetNumControlPoints(7);
    kBasis.Evaluate(0.5f, uiFirst, uiLast);
    EXPECT_FLOAT_EQ(kBasis.GetWeights()[0], 0.125f);

    kBasis.Evaluate(1.0f, uiFirst, uiLast);
    EXPECT_EQ(uiFirst, 3u);
    EXPECT_EQ(uiLast, 6u);
    const float afEnd[4] = {0, 0, 0, 1};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(kBasis.GetWeights()[k], afEnd[k], 1e-6f) << k;
    }
    kBasis.Evaluate(0.0f, uiFirst, uiLast);
    EXPECT_EQ(uiFirst, 0u);
    const float afStart[4] = {1, 0, 0, 0};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(kBasis.GetWeights()[k], afStart[k], 1e-6f) << k;
    }
    // Outside [0, 1] the parameter is clamped; weights always sum to 1.
    for (float fT : {-0.5f, -100.0f, 1.7f, 0.33f, std::numeric_limits<float>::quiet_NaN()}) {
        kBasis.Evaluate(fT, uiFirst, uiLast);
        EXPECT_LE(uiLast, 6u) << fT;
        EXPECT_EQ(uiLast, uiFirst + 3) << fT;
        const float* pf = kBasis.GetWeights();
        EXPECT_NEAR(pf[0] + pf[1] + pf[2] + pf[3], 1.0f, 1e-5f) << fT;
    }
}

struct SplineSetup {
    NiRefPtr<NiBSplineData> spData = new NiBSplineData;
    NiRefPtr<NiBSplineBasisData> spBasis = new NiBSplineBasisData;
};

TEST_F(InterpolatorUpdateTest, SplineFloatOverItsSpan) {
    SplineSetup k;
    const float afPoints[4] = {0, 0, 10, 10};
    k.spData->SetControlPoints(afPoints, 4);
    k.spBasis->GetBasis().SetNumControlPoints(4);
    NiRefPtr<NiBSplineFloatInterpolator> spInterp = new NiBSplineFloatInterpolator;
    spInterp->SetData(k.spData, k.spBasis);
    spInterp->SetTimeRange(1.0f, 3.0f);
    EXPECT_EQ(spInterp->CountControlPoints(0), 0u);  // no curve yet
    spInterp->SetChannelHandle(0, 0);
    EXPECT_EQ(spInterp->CountControlPoints(0), 4u);
    EXPECT_EQ(spInterp->CountControlPoints(1), 0u);
    EXPECT_EQ(spInterp->GetChannelBytes(0), 16u);
    float f = 0.0f;
    ASSERT_TRUE(spInterp->Update(2.0f, nullptr, f));
    EXPECT_FLOAT_EQ(f, 5.0f);
    // Times outside the span clamp to its ends.
    ASSERT_TRUE(spInterp->Update(9.0f, nullptr, f));
    EXPECT_FLOAT_EQ(f, 10.0f);
    ASSERT_TRUE(spInterp->Update(-9.0f, nullptr, f));
    EXPECT_FLOAT_EQ(f, 0.0f);
    // A zero span evaluates at the start.
    spInterp->SetTimeRange(2.0f, 2.0f);
    ASSERT_TRUE(spInterp->Update(2.0f, nullptr, f));
    EXPECT_FLOAT_EQ(f, 0.0f);
    // A channel past its pool, or a basis under four points, keeps the value.
    spInterp->SetTimeRange(1.0f, 3.0f);
    spInterp->SetPoseValue(42.0f);
    spInterp->SetChannelHandle(1, 0);
    ASSERT_TRUE(spInterp->Update(2.5f, nullptr, f));
    EXPECT_EQ(f, 42.0f);
    spInterp->SetChannelHandle(0, 0);
    k.spBasis->GetBasis().SetNumControlPoints(3);
    ASSERT_TRUE(spInterp->Update(2.25f, nullptr, f));
    EXPECT_EQ(f, 42.0f);
    EXPECT_EQ(spInterp->GetSequenceInterpolator(0.0f, 1.0f), nullptr);
}

TEST_F(InterpolatorUpdateTest, CompactSplinesDecodeTheirRange) {
    SplineSetup k;
    const std::int16_t asPoints[4] = {32767, 32767, 32767, 32767};
    k.spData->SetCompactControlPoints(asPoints, 4);
    k.spBasis->GetBasis().SetNumControlPoints(4);
    NiRefPtr<NiBSplineCompFloatInterpolator> spInterp = new NiBSplineCompFloatInterpolator;
    spInterp->SetData(k.spData, k.spBasis);
    spInterp->SetTimeRange(0.0f, 1.0f);
    spInterp->SetChannelHandle(0, 0);
    spInterp->SetCompactRange(0, 3.0f, 2.0f);
    EXPECT_TRUE(spInterp->IsCompact());
    EXPECT_EQ(spInterp->GetChannelBytes(0), 8u);
    for (float fTime : {0.0f, 0.3f, 0.8f, 1.0f}) {
        float f = 0.0f;
        ASSERT_TRUE(spInterp->Update(fTime, nullptr, f));
        EXPECT_NEAR(f, 5.0f, 1e-5f) << fTime;
    }
}

TEST_F(InterpolatorUpdateTest, SplineTransformChannels) {
    SplineSetup k;
    const float afRot[16] = {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1};
    k.spData->SetControlPoints(afRot, 16);
    k.spBasis->GetBasis().SetNumControlPoints(4);
    NiRefPtr<NiBSplineTransformInterpolator> spInterp = new NiBSplineTransformInterpolator;
    NiQuatTransform kOut;
    EXPECT_FALSE(spInterp->Update(0.5f, nullptr, kOut));
    EXPECT_EQ(spInterp->GetLastTime(), -FLT_MAX);

    spInterp->SetData(k.spData, k.spBasis);
    spInterp->SetTimeRange(0.0f, 1.0f);
    NiQuatTransform kPose;
    kPose.SetTranslate(NiPoint3(1, 2, 3));
    spInterp->SetPoseValue(kPose);
    spInterp->SetChannelHandle(0, NiBSplineTransformInterpolator::ROTATION);
    EXPECT_TRUE(spInterp->IsPoseChannel(NiBSplineTransformInterpolator::POSITION));
    EXPECT_FALSE(spInterp->IsPoseChannel(NiBSplineTransformInterpolator::SCALE));
    ASSERT_TRUE(spInterp->Update(0.5f, nullptr, kOut));
    EXPECT_EQ(kOut.GetTranslate(), NiPoint3(1, 2, 3));
    EXPECT_FALSE(kOut.IsScaleValid());
    NiQuaternion kQ = kOut.GetRotate();
    EXPECT_NEAR(NiQuaternion::Dot(kQ, kQ), 1.0f, 1e-5f);

    // Clones share the data and get one basis copy per cloning process.
    NiRefPtr<NiBSplineTransformInterpolator> spOther = new NiBSplineTransformInterpolator;
    spOther->SetData(k.spData, k.spBasis);
    NiCloningProcess kCloning;
    NiRefPtr<NiObject> spCloneA = spInterp->Clone(kCloning);
    NiRefPtr<NiObject> spCloneB = spOther->Clone(kCloning);
    auto* pkA = static_cast<NiBSplineInterpolator*>(spCloneA.Get());
    auto* pkB = static_cast<NiBSplineInterpolator*>(spCloneB.Get());
    EXPECT_EQ(pkA->GetData(), k.spData.Get());
    EXPECT_NE(pkA->GetBasisData(), k.spBasis.Get());
    EXPECT_EQ(pkA->GetBasisData(), pkB->GetBasisData());
    EXPECT_TRUE(spInterp->IsEqual(pkA));
}

// ---- updates allocate nothing

TEST_F(InterpolatorUpdateTest, UpdatesAllocateNothing) {
    NiRefPtr<NiFloatInterpolator> spFloat =
        new NiFloatInterpolator(LinearFloatData({{0, 0}, {1, 1}, {2, 4}}));
    NiRefPtr<NiPosData> spPos = PathData({{0.0f, {0, 0, 0}}, {1.0f, {1, 2, 0}}, {2.0f, {3, 0, 1}}});
    NiRefPtr<NiPoint3Interpolator> spPoint = new NiPoint3Interpolator(spPos.Get());
    NiRefPtr<NiQuaternionInterpolator> spQuat = new NiQuaternionInterpolator;
    {
        auto* pkRot = static_cast<NiRotationKeyTCB*>(NiKeyOperations::NewKeys(Key::ROTKEY, Key::TCBKEY)(3));
        for (int i = 0; i < 3; ++i) {
            pkRot[i].m_fTime = static_cast<float>(i);
            pkRot[i].m_kQuat = i == 1 ? NiQuaternion(0.7071f, 0.7071f, 0, 0) : NiQuaternion::IDENTITY;
        }
        NiKeyOperations::ComputeDerived(Key::ROTKEY, Key::TCBKEY)(pkRot, 3, sizeof(NiRotationKeyTCB));
        NiRefPtr<NiRotData> spRot = new NiRotData;
        spRot->ReplaceKeys(pkRot, 3, Key::TCBKEY);
        spQuat->SetQuaternionData(spRot);
    }
    NiRefPtr<NiColorData> spColorData = new NiColorData;
    {
        auto* pkColor =
            static_cast<NiColorKeyLinear*>(NiKeyOperations::NewKeys(Key::COLORKEY, Key::LINKEY)(2));
        pkColor[0].m_fTime = 0;
        pkColor[1].m_fTime = 2;
        spColorData->ReplaceKeys(pkColor, 2, Key::LINKEY);
    }
    NiRefPtr<NiColorInterpolator> spColor = new NiColorInterpolator(spColorData.Get());
    NiRefPtr<NiBoolData> spBoolData = new NiBoolData;
    {
        auto* pkBool = static_cast<NiBoolKeyHold*>(NiKeyOperations::NewKeys(Key::BOOLKEY, Key::HOLDKEY)(2));
        pkBool[0].m_fTime = 0;
        pkBool[0].m_bBool = true;
        pkBool[1].m_fTime = 1;
        pkBool[1].m_bBool = false;
        spBoolData->ReplaceKeys(pkBool, 2, Key::HOLDKEY);
    }
    NiRefPtr<NiBoolInterpolator> spBool = new NiBoolInterpolator(spBoolData.Get());
    NiRefPtr<NiTransformData> spTransformData = new NiTransformData;
    NiRefPtr<NiTransformInterpolator> spTransform = new NiTransformInterpolator(spTransformData.Get());
    spTransform->SetPoseValue(NiQuatTransform(NiPoint3(1, 1, 1), NiQuaternion::IDENTITY, 1.0f));
    {
        NiRefPtr<NiPosData> spMore = PathData({{0.0f, {0, 0, 0}}, {2.0f, {1, 2, 0}}});
        std::uint32_t uiCount = 0;
        Key::KeyType eType = Key::NULLKEY;
        std::uint8_t ucSize = 0;
        NiPositionKey* pkKeys = spMore->GetKeys(uiCount, eType, ucSize);
        spMore->SetKeys(nullptr, 0, Key::NULLKEY);
        spTransformData->ReplacePosKeys(pkKeys, uiCount, eType);
    }
    NiRefPtr<NiPathInterpolator> spPath =
        new NiPathInterpolator(spPos.Get(), LinearFloatData({{0, 0}, {2, 1}}));
    spPath->SetPathFlags(NiPathInterpolator::TABLE_OUT_OF_DATE | NiPathInterpolator::CONSTANT_VELOCITY |
                         NiPathInterpolator::FOLLOW | NiPathInterpolator::BANK |
                         NiPathInterpolator::CURVE_FRAME);
    spPath->UpdatePathTable();
    SplineSetup k;
    float afPoints[64];
    for (int i = 0; i < 64; ++i) {
        afPoints[i] = static_cast<float>(i % 5);
    }
    std::int16_t asPoints[64] = {};
    k.spData->SetControlPoints(afPoints, 64);
    k.spData->SetCompactControlPoints(asPoints, 64);
    k.spBasis->GetBasis().SetNumControlPoints(5);
    NiRefPtr<NiBSplineInterpolator> aspSplines[] = {
        new NiBSplineFloatInterpolator,     new NiBSplinePoint3Interpolator,
        new NiBSplineColorInterpolator,     new NiBSplineTransformInterpolator,
        new NiBSplineCompFloatInterpolator, new NiBSplineCompPoint3Interpolator,
        new NiBSplineCompColorInterpolator, new NiBSplineCompTransformInterpolator};
    for (auto& sp : aspSplines) {
        sp->SetData(k.spData, k.spBasis);
        sp->SetTimeRange(0.0f, 2.0f);
        for (std::uint16_t us = 0; us < sp->CountChannels(); ++us) {
            sp->SetChannelHandle(us * 20, us);
        }
    }

    auto* pkCounting = new NiCountingAllocator;
    float f = 0.0f;
    bool b = false;
    NiPoint3 kPoint;
    NiQuaternion kQuat;
    NiColorA kColor;
    NiQuatTransform kTransform;
    for (int i = 0; i < 1000; ++i) {
        float fTime = 0.002f * static_cast<float>(i);
        spFloat->Update(fTime, nullptr, f);
        spPoint->Update(fTime, nullptr, kPoint);
        spQuat->Update(fTime, nullptr, kQuat);
        spColor->Update(fTime, nullptr, kColor);
        spBool->Update(fTime, nullptr, b);
        spTransform->Update(fTime, nullptr, kTransform);
        spPath->Update(fTime, nullptr, kTransform);
        aspSplines[0]->Update(fTime, nullptr, f);
        aspSplines[1]->Update(fTime, nullptr, kPoint);
        aspSplines[2]->Update(fTime, nullptr, kColor);
        aspSplines[3]->Update(fTime, nullptr, kTransform);
        aspSplines[4]->Update(fTime, nullptr, f);
        aspSplines[5]->Update(fTime, nullptr, kPoint);
        aspSplines[6]->Update(fTime, nullptr, kColor);
        aspSplines[7]->Update(fTime, nullptr, kTransform);
    }
    const std::uint32_t uiEvents = pkCounting->m_uiEvents;
    delete pkCounting;
    EXPECT_EQ(uiEvents, 0u);
}

}  // namespace interpolator_update_test
