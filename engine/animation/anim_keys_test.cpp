// Key records and their operations: evaluation (cached and range-checked),
// insertion, range copies, derived values and Euler keys.
#include "engine/animation/anim_keys.h"
#include "engine/engine_testutil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>
#include <vector>

namespace anim_keys_test {

using AnimKeysTest = NiEngineTest;
using Key = NiAnimationKey;
using Ops = NiKeyOperations;

template <class R>
R* NewKeys(Key::KeyContent eContent, Key::KeyType eType, std::uint32_t uiCount) {
    return static_cast<R*>(Ops::NewKeys(eContent, eType)(uiCount));
}

// Float keys of one type from (time, value) pairs.
template <class R>
R* FloatKeys(Key::KeyType eType, std::initializer_list<std::pair<float, float>> kPairs) {
    R* pk = NewKeys<R>(Key::FLOATKEY, eType, static_cast<std::uint32_t>(kPairs.size()));
    std::uint32_t i = 0;
    for (auto [fTime, fValue] : kPairs) {
        pk[i].m_fTime = fTime;
        pk[i].m_fValue = fValue;
        ++i;
    }
    return pk;
}

struct FreeOnExit {
    Key::KeyContent eContent;
    Key::KeyType eType;
    Key*& pkKeys;
    ~FreeOnExit() { Ops::FreeKeys(eContent, eType, pkKeys); }
};

TEST_F(AnimKeysTest, LinearFloatEvaluationCachedAndRangeChecked) {
    Key* pk = FloatKeys<NiFloatKeyLinear>(Key::LINKEY, {{0.0f, 0.0f}, {1.0f, 10.0f}});
    FreeOnExit kFree{Key::FLOATKEY, Key::LINKEY, pk};
    std::uint32_t uiIdx = 0;
    EXPECT_FLOAT_EQ(NiEvaluateFloatKeys(0.25f, pk, Key::LINKEY, 2, uiIdx, 8), 2.5f);
    EXPECT_EQ(uiIdx, 0u);
    EXPECT_FLOAT_EQ(NiEvaluateFloatKeys(1.0f, pk, Key::LINKEY, 2, uiIdx, 8), 10.0f);
    // Before the first key the first segment is extrapolated; after the last
    // key (and for NaN) the last value is given.
    EXPECT_FLOAT_EQ(NiEvaluateFloatKeys(-0.5f, pk, Key::LINKEY, 2, uiIdx, 8), -5.0f);
    EXPECT_FLOAT_EQ(NiEvaluateFloatKeys(2.0f, pk, Key::LINKEY, 2, uiIdx, 8), 10.0f);
    EXPECT_FLOAT_EQ(
        NiEvaluateFloatKeys(std::numeric_limits<float>::quiet_NaN(), pk, Key::LINKEY, 2, uiIdx, 8), 10.0f);

    EXPECT_FLOAT_EQ(NiEvaluateFloatKeysAt(2, pk, 5.0f, Key::LINKEY, 8), 10.0f);
    EXPECT_FLOAT_EQ(NiEvaluateFloatKeysAt(2, pk, -1.0f, Key::LINKEY, 8), 0.0f);
    EXPECT_FLOAT_EQ(NiEvaluateFloatKeysAt(2, pk, 0.5f, Key::LINKEY, 8), 5.0f);
}

TEST_F(AnimKeysTest, CachedIndexRestartsAndStaysInsideTheArray) {
    Key* pk =
        FloatKeys<NiFloatKeyLinear>(Key::LINKEY, {{0, 0}, {1, 1}, {2, 4}, {3, 9}, {4, 16}, {5, 25}, {6, 36}});
    FreeOnExit kFree{Key::FLOATKEY, Key::LINKEY, pk};
    std::uint32_t uiIdx = 0;
    EXPECT_FLOAT_EQ(NiEvaluateFloatKeys(5.5f, pk, Key::LINKEY, 7, uiIdx, 8), 30.5f);
    EXPECT_EQ(uiIdx, 5u);
    // An index past the time restarts at 0.
    EXPECT_FLOAT_EQ(NiEvaluateFloatKeys(0.5f, pk, Key::LINKEY, 7, uiIdx, 8), 0.5f);
    EXPECT_EQ(uiIdx, 0u);
    // An index left from a larger array (shared data replaced by fewer keys)
    // restarts at 0 instead of reading past the array.
    for (std::uint32_t uiStale : {2u, 3u, 6u, 1000u}) {
        uiIdx = uiStale;
        EXPECT_FLOAT_EQ(NiEvaluateFloatKeys(1.5f, pk, Key::LINKEY, 3, uiIdx, 8), 2.5f) << uiStale;
        EXPECT_LT(uiIdx, 2u);
    }
}

TEST_F(AnimKeysTest, KeysWithOneTimeGiveTheFirstValue) {
    Key* pk = FloatKeys<NiFloatKeyLinear>(Key::LINKEY, {{1.0f, 3.0f}, {1.0f, 7.0f}});
    FreeOnExit kFree{Key::FLOATKEY, Key::LINKEY, pk};
    std::uint32_t uiIdx = 0;
    float f = NiEvaluateFloatKeys(1.0f, pk, Key::LINKEY, 2, uiIdx, 8);
    EXPECT_FLOAT_EQ(f, 3.0f);

    // TCB tangents with neighbours at one time stay finite.
    Key* pkTCB = FloatKeys<NiFloatKeyTCB>(Key::TCBKEY, {{0, 0}, {0, 5}, {0, 1}});
    FreeOnExit kFreeTCB{Key::FLOATKEY, Key::TCBKEY, pkTCB};
    Ops::ComputeDerived(Key::FLOATKEY, Key::TCBKEY)(pkTCB, 3, sizeof(NiFloatKeyTCB));
    auto* pkT = static_cast<NiFloatKeyTCB*>(pkTCB);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(std::isfinite(pkT[i].m_fDS) && std::isfinite(pkT[i].m_fDD)) << i;
    }
    uiIdx = 0;
    EXPECT_TRUE(
        std::isfinite(NiEvaluateFloatKeys(0.0f, pkTCB, Key::TCBKEY, 3, uiIdx, sizeof(NiFloatKeyTCB))));
}

TEST_F(AnimKeysTest, HoldKeysSwitchAtTheNextKey) {
    Key* pk = FloatKeys<NiFloatKeyHold>(Key::HOLDKEY, {{0.0f, 1.0f}, {1.0f, 2.0f}});
    FreeOnExit kFree{Key::FLOATKEY, Key::HOLDKEY, pk};
    float f = 0.0f;
    Ops::Interpolate(Key::FLOATKEY, Key::HOLDKEY)(0.999f, pk, Key::GetKeyAt(pk, 1, 8), &f);
    EXPECT_EQ(f, 1.0f);
    Ops::Interpolate(Key::FLOATKEY, Key::HOLDKEY)(1.0f, pk, Key::GetKeyAt(pk, 1, 8), &f);
    EXPECT_EQ(f, 2.0f);
}

TEST_F(AnimKeysTest, EmptyArraysGiveTheDefaults) {
    EXPECT_EQ(NiEvaluateFloatKeysAt(0, nullptr, 1.0f, Key::LINKEY, 8), 0.0f);
    EXPECT_EQ(NiPositionKey::ValueAtTime(0, nullptr, 1.0f, Key::LINKEY, 16), NiPoint3::ZERO);
    EXPECT_EQ(NiEvaluateRotationKeysAt(0, nullptr, 1.0f, Key::LINKEY, 20), NiQuaternion::IDENTITY);
    EXPECT_EQ(NiEvaluateColorKeysAt(0, nullptr, 1.0f, Key::LINKEY, 20), NiColorA(0, 0, 0, 1));
    EXPECT_FALSE(NiEvaluateBoolKeysAt(0, nullptr, 1.0f, Key::HOLDKEY, 8));
}

TEST_F(AnimKeysTest, InsertionKeepsTheArrayOrRefusesAnExistingTime) {
    Key* pk = FloatKeys<NiFloatKeyLinear>(Key::LINKEY, {{1.0f, 4.0f}, {2.0f, 8.0f}});
    FreeOnExit kFree{Key::FLOATKEY, Key::LINKEY, pk};
    std::uint32_t uiCount = 2;
    Key* pkBefore = pk;
    EXPECT_FALSE(Ops::InsertKey(Key::FLOATKEY, Key::LINKEY)(2.0f, pk, uiCount));
    EXPECT_EQ(pk, pkBefore);
    EXPECT_EQ(uiCount, 2u);
    // Before the first key: the first value.
    EXPECT_TRUE(Ops::InsertKey(Key::FLOATKEY, Key::LINKEY)(0.0f, pk, uiCount));
    ASSERT_EQ(uiCount, 3u);
    auto* pkLin = static_cast<NiFloatKeyLinear*>(pk);
    EXPECT_EQ(pkLin[0].m_fTime, 0.0f);
    EXPECT_EQ(pkLin[0].m_fValue, 4.0f);
    EXPECT_EQ(pkLin[1].m_fTime, 1.0f);
    EXPECT_EQ(pkLin[2].m_fValue, 8.0f);
    // The two-time form adds at most two keys.
    NiInsertKeysAtTimes(Key::FLOATKEY, Key::LINKEY, pk, uiCount, 1.5f, 3.0f);
    ASSERT_EQ(uiCount, 5u);
    pkLin = static_cast<NiFloatKeyLinear*>(pk);
    EXPECT_EQ(pkLin[2].m_fTime, 1.5f);
    EXPECT_FLOAT_EQ(pkLin[2].m_fValue, 6.0f);
    EXPECT_EQ(pkLin[4].m_fTime, 3.0f);
    EXPECT_EQ(pkLin[4].m_fValue, 8.0f);
}

TEST_F(AnimKeysTest, BezierInsertionKeepsTheCurve) {
    auto* pkBez = FloatKeys<NiFloatKeyBezier>(Key::BEZKEY, {{0.0f, 0.0f}, {2.0f, 4.0f}});
    pkBez[0].m_fInTan = 0.0f;
    pkBez[0].m_fOutTan = 6.0f;
    pkBez[1].m_fInTan = -3.0f;
    pkBez[1].m_fOutTan = 0.0f;
    Key* pk = pkBez;
    FreeOnExit kFree{Key::FLOATKEY, Key::BEZKEY, pk};
    std::vector<float> kBefore;
    for (int i = 0; i <= 20; ++i) {
        kBefore.push_back(NiEvaluateFloatKeysAt(2, pk, 0.1f * i, Key::BEZKEY, 16));
    }
    std::uint32_t uiCount = 2;
    ASSERT_TRUE(Ops::InsertKey(Key::FLOATKEY, Key::BEZKEY)(0.7f, pk, uiCount));
    ASSERT_EQ(uiCount, 3u);
    for (int i = 0; i <= 20; ++i) {
        EXPECT_NEAR(NiEvaluateFloatKeysAt(3, pk, 0.1f * i, Key::BEZKEY, 16), kBefore[i], 1e-4f) << i;
    }
}

TEST_F(AnimKeysTest, RangeCopies) {
    Key* pk = FloatKeys<NiFloatKeyLinear>(Key::LINKEY, {{1, 10}, {2, 20}, {3, 30}, {5, 50}});
    FreeOnExit kFree{Key::FLOATKEY, Key::LINKEY, pk};
    Key* pkCopy = nullptr;
    std::uint32_t uiCount = 0;
    NiCopyKeyRange(Key::FLOATKEY, Key::LINKEY, pk, 4, 2.0f, 4.0f, pkCopy, uiCount);
    ASSERT_EQ(uiCount, 2u);
    auto* pkLin = static_cast<NiFloatKeyLinear*>(pkCopy);
    EXPECT_EQ(pkLin[0].m_fTime, 0.0f);
    EXPECT_EQ(pkLin[0].m_fValue, 20.0f);
    EXPECT_EQ(pkLin[1].m_fTime, 1.0f);
    Ops::FreeKeys(Key::FLOATKEY, Key::LINKEY, pkCopy);
    // Between two keys: nothing.
    NiCopyKeyRange(Key::FLOATKEY, Key::LINKEY, pk, 4, 3.5f, 4.5f, pkCopy, uiCount);
    EXPECT_EQ(pkCopy, nullptr);
    EXPECT_EQ(uiCount, 0u);
}

TEST_F(AnimKeysTest, TwoTCBKeysUseMirroredNeighbours) {
    auto* pkTCB = FloatKeys<NiFloatKeyTCB>(Key::TCBKEY, {{0.0f, 0.0f}, {1.0f, 2.0f}});
    Key* pk = pkTCB;
    FreeOnExit kFree{Key::FLOATKEY, Key::TCBKEY, pk};
    for (int i = 0; i < 2; ++i) {
        pkTCB[i].m_fTension = pkTCB[i].m_fContinuity = pkTCB[i].m_fBias = 0.0f;
    }
    Ops::ComputeDerived(Key::FLOATKEY, Key::TCBKEY)(pk, 2, sizeof(NiFloatKeyTCB));
    // Key 0: previous 2 P0 - P1 = -2, next 2: tangents (0.5 * 2 + 0.5 * 2) = 2.
    EXPECT_FLOAT_EQ(pkTCB[0].m_fDS, 2.0f);
    EXPECT_FLOAT_EQ(pkTCB[0].m_fDD, 2.0f);
    EXPECT_FLOAT_EQ(pkTCB[1].m_fDS, 2.0f);
    EXPECT_FLOAT_EQ(pkTCB[1].m_fDD, 2.0f);
    std::uint32_t uiIdx = 0;
    EXPECT_FLOAT_EQ(NiEvaluateFloatKeys(0.5f, pk, Key::TCBKEY, 2, uiIdx, sizeof(NiFloatKeyTCB)), 1.0f);
}

TEST_F(AnimKeysTest, RotationKeysAreFlippedIntoOneHemisphere) {
    auto* pkRot = NewKeys<NiRotationKeyLinear>(Key::ROTKEY, Key::LINKEY, 3);
    Key* pk = pkRot;
    FreeOnExit kFree{Key::ROTKEY, Key::LINKEY, pk};
    pkRot[0].m_kQuat = NiQuaternion(1, 0, 0, 0);
    pkRot[1].m_kQuat = NiQuaternion(-1, 0, 0, 0);
    pkRot[2].m_kQuat = NiQuaternion(1.5f, 0, 0, 0);
    Ops::ComputeDerived(Key::ROTKEY, Key::LINKEY)(pk, 3, sizeof(NiRotationKeyLinear));
    EXPECT_EQ(pkRot[1].m_kQuat, NiQuaternion(1, 0, 0, 0));
    EXPECT_EQ(pkRot[2].m_kQuat, NiQuaternion(1, 0, 0, 0));  // w clamped

    // Aligning again changes nothing, also where w was out of range: the
    // pair below would flip back and forth if w were clamped after the
    // comparison.
    pkRot[0].m_kQuat = NiQuaternion(-2.0f, 0.5f, 0, 0);
    pkRot[1].m_kQuat = NiQuaternion(1.0f, 0.6f, 0, 0);
    pkRot[2].m_kQuat = NiQuaternion(0.1f, -0.9f, 0.1f, 0);
    Ops::ComputeDerived(Key::ROTKEY, Key::LINKEY)(pk, 3, sizeof(NiRotationKeyLinear));
    NiQuaternion akFirst[3] = {pkRot[0].m_kQuat, pkRot[1].m_kQuat, pkRot[2].m_kQuat};
    EXPECT_EQ(akFirst[0], NiQuaternion(-1.0f, 0.5f, 0, 0));
    EXPECT_EQ(akFirst[1], NiQuaternion(-1.0f, -0.6f, 0, 0));
    Ops::ComputeDerived(Key::ROTKEY, Key::LINKEY)(pk, 3, sizeof(NiRotationKeyLinear));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pkRot[i].m_kQuat, akFirst[i]) << i;
    }
}

TEST_F(AnimKeysTest, PositionDerivativesAndCurvature) {
    auto* pkLin = NewKeys<NiPositionKeyLinear>(Key::POSKEY, Key::LINKEY, 2);
    Key* pk = pkLin;
    FreeOnExit kFree{Key::POSKEY, Key::LINKEY, pk};
    pkLin[0].m_kPos = NiPoint3(1, 2, 3);
    pkLin[1].m_kPos = NiPoint3(4, 6, 8);
    NiPoint3 kD;
    Ops::FirstDerivative(Key::POSKEY, Key::LINKEY)(0.3f, pk, &pkLin[1], &kD);
    EXPECT_EQ(kD, NiPoint3(3, 4, 5));
    Ops::FirstDerivative(Key::POSKEY, Key::HOLDKEY)(0.3f, pk, &pkLin[1], &kD);
    EXPECT_EQ(kD, NiPoint3(-3, -4, -5));

    // A straight Bezier line has no curvature; one key has none either.
    auto* pkBez = NewKeys<NiPositionKeyBezier>(Key::POSKEY, Key::BEZKEY, 2);
    Key* pkB = pkBez;
    FreeOnExit kFreeB{Key::POSKEY, Key::BEZKEY, pkB};
    pkBez[0].m_kPos = NiPoint3(0, 0, 0);
    pkBez[1].m_kPos = NiPoint3(3, 0, 0);
    pkBez[0].m_kOutTan = pkBez[1].m_kInTan = NiPoint3(3, 0, 0);
    Ops::ComputeDerived(Key::POSKEY, Key::BEZKEY)(pkB, 2, sizeof(NiPositionKeyBezier));
    EXPECT_EQ(Ops::MaxCurvature(Key::POSKEY, Key::BEZKEY)(pkB, 2), 0.0f);
    EXPECT_EQ(Ops::MaxCurvature(Key::POSKEY, Key::BEZKEY)(pkB, 1), 0.0f);
    NiPoint3 kP;
    Ops::Interpolate(Key::POSKEY, Key::BEZKEY)(0.5f, pkB, &pkBez[1], &kP);
    EXPECT_FLOAT_EQ(kP.x, 1.5f);

    // Curve frame of a straight line along z: the fixed perpendicular normal.
    pkLin[0].m_kPos = NiPoint3(0, 0, 0);
    pkLin[1].m_kPos = NiPoint3(0, 0, 2);
    NiPoint3 kT, kN, kBn;
    float fCurvature = 1.0f;
    NiPositionKey::PathFrame(Key::LINKEY, 0.5f, pk, &pkLin[1], kT, kN, kBn, fCurvature);
    EXPECT_EQ(kT, NiPoint3(0, 0, 1));
    EXPECT_EQ(kN, NiPoint3(0, -1, 0));
    EXPECT_EQ(fCurvature, 0.0f);
}

TEST_F(AnimKeysTest, EulerKeysBuildTheQuaternionFromTheirAxes) {
    Key* pk = Ops::NewKeys(Key::ROTKEY, Key::XYZKEY)(1);
    FreeOnExit kFree{Key::ROTKEY, Key::XYZKEY, pk};
    auto* pkEuler = static_cast<NiEulerAnglesKey*>(pk);
    const float fHalfPi = 1.5707964f;
    pkEuler->ReplaceAxis(2, FloatKeys<NiFloatKeyLinear>(Key::LINKEY, {{0, fHalfPi}, {1, fHalfPi}}), 2,
                         Key::LINKEY);
    std::uint32_t uiIdx = 0;
    NiQuaternion kQ = NiEvaluateRotationKeys(0.5f, pk, Key::XYZKEY, 1, uiIdx, sizeof(NiEulerAnglesKey));
    EXPECT_NEAR(kQ.m_fW, std::cos(fHalfPi / 2), 1e-6f);
    EXPECT_NEAR(kQ.m_fZ, std::sin(fHalfPi / 2), 1e-6f);
    EXPECT_EQ(kQ.m_fX, 0.0f);

    // A deep copy equals its source; insertion reaches the axis with keys.
    Key* pkCopy = Ops::NewKeys(Key::ROTKEY, Key::XYZKEY)(1);
    FreeOnExit kFreeCopy{Key::ROTKEY, Key::XYZKEY, pkCopy};
    Ops::CopyKey(Key::ROTKEY, Key::XYZKEY)(pkCopy, pk);
    EXPECT_TRUE(Ops::KeysEqual(Key::ROTKEY, Key::XYZKEY)(*pkCopy, *pk));
    std::uint32_t uiCount = 1;
    EXPECT_TRUE(Ops::InsertKey(Key::ROTKEY, Key::XYZKEY)(0.5f, pk, uiCount));
    EXPECT_EQ(pkEuler->m_auiNumKeys[2], 3u);
    EXPECT_FALSE(Ops::KeysEqual(Key::ROTKEY, Key::XYZKEY)(*pkCopy, *pk));

    Key* pkRange = nullptr;
    std::uint32_t uiRange = 0;
    NiCopyKeyRange(Key::ROTKEY, Key::XYZKEY, pk, 1, 0.5f, 1.0f, pkRange, uiRange);
    FreeOnExit kFreeRange{Key::ROTKEY, Key::XYZKEY, pkRange};
    ASSERT_EQ(uiRange, 1u);
    EXPECT_EQ(static_cast<NiEulerAnglesKey*>(pkRange)->m_auiNumKeys[2], 2u);
    EXPECT_EQ(static_cast<NiEulerAnglesKey*>(pkRange)->m_auiNumKeys[0], 0u);
}

}  // namespace anim_keys_test
