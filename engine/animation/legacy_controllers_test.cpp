// Roll, path and look-at controllers; position-key lookup and path frames;
// Euler keys; key ranges; quaternion transforms.
#include "engine/animation/legacy_controllers.h"
#include "engine/animation/key_interpolators.h"
#include "engine/main/cloning_process.h"
#include "engine/main/node.h"
#include "engine/main/stream_testutil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace legacy_controllers_test {

using LegacyControllerTest = NiStreamTest;
using Key = NiAnimationKey;

NiPosData* LinearPath(std::initializer_list<NiPoint3> kPoints) {
    auto uiCount = static_cast<std::uint32_t>(kPoints.size());
    auto* pk = static_cast<NiPositionKeyLinear*>(NiKeyOperations::NewKeys(Key::POSKEY, Key::LINKEY)(uiCount));
    std::uint32_t i = 0;
    for (const NiPoint3& kPoint : kPoints) {
        pk[i].m_fTime = static_cast<float>(i);
        pk[i].m_kPos = kPoint;
        ++i;
    }
    auto* pkData = new NiPosData;
    pkData->ReplaceKeys(pk, uiCount, Key::LINKEY);
    return pkData;
}

NiFloatData* FloatKeys(std::initializer_list<std::pair<float, float>> kKeys) {
    auto uiCount = static_cast<std::uint32_t>(kKeys.size());
    auto* pk = static_cast<NiFloatKeyLinear*>(NiKeyOperations::NewKeys(Key::FLOATKEY, Key::LINKEY)(uiCount));
    std::uint32_t i = 0;
    for (const auto& kKey : kKeys) {
        pk[i].m_fTime = kKey.first;
        pk[i].m_fValue = kKey.second;
        ++i;
    }
    auto* pkData = new NiFloatData;
    pkData->ReplaceKeys(pk, uiCount, Key::LINKEY);
    return pkData;
}

void ExpectNear(const NiPoint3& kA, const NiPoint3& kB) {
    EXPECT_NEAR(kA.x, kB.x, 1e-5f);
    EXPECT_NEAR(kA.y, kB.y, 1e-5f);
    EXPECT_NEAR(kA.z, kB.z, 1e-5f);
}

TEST_F(LegacyControllerTest, PositionKeyLookupAndFrame) {
    NiRefPtr<NiPosData> spData = LinearPath({NiPoint3(0, 0, 0), NiPoint3(0, 0, 4)});
    spData->GetKeyAt(1)->m_fTime = 2.0f;
    NiAnimationKey* pk = spData->GetKeys();
    EXPECT_EQ(NiPositionKey::ValueAtTime(2, pk, 0.5f, Key::LINKEY, 16), NiPoint3(0, 0, 1));  // u 0.25
    EXPECT_EQ(NiPositionKey::ValueAtTime(2, pk, -1.0f, Key::LINKEY, 16), NiPoint3(0, 0, 0));
    EXPECT_EQ(NiPositionKey::ValueAtTime(2, pk, 0.0f, Key::LINKEY, 16), NiPoint3(0, 0, 0));
    EXPECT_EQ(NiPositionKey::ValueAtTime(2, pk, 3.0f, Key::LINKEY, 16), NiPoint3(0, 0, 4));
    // Equal key times: u is 0, not 0/0.
    spData->GetKeyAt(1)->m_fTime = 0.0f;
    EXPECT_EQ(NiPositionKey::ValueAtTime(2, pk, 0.0f, Key::LINKEY, 16), NiPoint3(0, 0, 0));
    // A straight path along Z: normal (0, -1, 0), bend 0.
    NiPoint3 kT, kN, kB;
    float fBend = 1.0f;
    NiPositionKey::PathFrame(Key::LINKEY, 0.5f, spData->GetKeyAt(0), spData->GetKeyAt(1), kT, kN, kB, fBend);
    EXPECT_EQ(kT, NiPoint3(0, 0, 1));
    ExpectNear(kN, NiPoint3(0, -1, 0));
    EXPECT_EQ(fBend, 0.0f);
}

TEST_F(LegacyControllerTest, EulerKeysRangesAndTransforms) {
    EXPECT_FALSE(NiEulerAnglesKey::Register());  // the library registered it
    auto* pkEuler = static_cast<NiEulerAnglesKey*>(NiKeyOperations::NewKeys(Key::ROTKEY, Key::XYZKEY)(1));
    auto* pkZ = static_cast<NiFloatKeyLinear*>(NiKeyOperations::NewKeys(Key::FLOATKEY, Key::LINKEY)(1));
    pkZ[0].m_fTime = 0.0f;
    pkZ[0].m_fValue = 3.14159265f / 2.0f;
    pkEuler->ReplaceAxis(2, pkZ, 1, Key::LINKEY);
    std::uint32_t uiIndex = 0;
    NiQuaternion kQ = NiEvaluateRotationKeys(1.0f, pkEuler, Key::XYZKEY, 1, uiIndex,
                                             NiKeyOperations::KeySize(Key::ROTKEY, Key::XYZKEY));
    EXPECT_NEAR(kQ.m_fW, std::cos(3.14159265f / 4.0f), 1e-6f);
    EXPECT_NEAR(kQ.m_fX, 0.0f, 1e-6f);
    EXPECT_NEAR(kQ.m_fY, 0.0f, 1e-6f);
    EXPECT_NEAR(kQ.m_fZ, std::sin(3.14159265f / 4.0f), 1e-6f);
    NiKeyOperations::FreeKeys(Key::ROTKEY, Key::XYZKEY, pkEuler);

    float fBegin = -1.0f;
    float fEnd = -1.0f;
    NiRefPtr<NiFloatInterpolator> spNone = new NiFloatInterpolator(1.0f);
    spNone->GetActiveTimeRange(fBegin, fEnd);
    EXPECT_EQ(fBegin, 0.0f);
    EXPECT_EQ(fEnd, 0.0f);
    NiRefPtr<NiFloatInterpolator> spOne = new NiFloatInterpolator(FloatKeys({{2.5f, 1.0f}}));
    spOne->GetActiveTimeRange(fBegin, fEnd);
    EXPECT_EQ(fBegin, 2.5f);
    EXPECT_EQ(fEnd, 2.5f);
    EXPECT_EQ(spOne->GetKeyAt(0, 0)->m_fTime, 2.5f);

    NiQuatTransform kInverse;
    NiQuatTransform::Invert(NiQuatTransform(NiPoint3(1, 0, 0), NiQuaternion::IDENTITY, 2.0f), kInverse);
    EXPECT_EQ(kInverse.GetTranslate(), NiPoint3(-0.5f, 0, 0));
    EXPECT_EQ(kInverse.GetRotate(), NiQuaternion::IDENTITY);
    EXPECT_EQ(kInverse.GetScale(), 0.5f);
    NiQuatTransform kComposed;
    NiQuatTransform::Compose(NiQuatTransform(NiPoint3(0, 0, 0), NiQuaternion::IDENTITY, 2.0f), kComposed,
                             NiQuatTransform(NiPoint3(1, 0, 0), NiQuaternion::IDENTITY, 3.0f));
    EXPECT_EQ(kComposed.GetTranslate(), NiPoint3(6, 0, 0));
    EXPECT_EQ(kComposed.GetScale(), 6.0f);
}

TEST_F(LegacyControllerTest, RollAddsItsAngleAtEachUpdate) {
    NiRefPtr<NiNode> spNode = new NiNode;
    NiRefPtr<NiRollController> spRoll = new NiRollController;
    spRoll->AssignRollData(FloatKeys({{0.0f, 0.5f}, {10.0f, 0.5f}}));
    spRoll->SetBeginKeyTime(0.0f);
    spRoll->SetEndKeyTime(10.0f);
    spRoll->SetTarget(spNode);
    spRoll->Update(1.0f);
    spRoll->Update(2.0f);
    NiMatrix3 kExpected;
    kExpected.MakeZRotation(-1.0f);
    for (std::uint32_t r = 0; r < 3; ++r) {
        for (std::uint32_t c = 0; c < 3; ++c) {
            EXPECT_NEAR(spNode->GetRotate().GetEntry(r, c), kExpected.GetEntry(r, c), 1e-5f);
        }
    }
    spRoll->SetTarget(nullptr);
    auto* pkLoaded = NiDynamicCast<NiRollController>(SaveAndLoad(spRoll).Get());
    ASSERT_NE(pkLoaded, nullptr);
    EXPECT_TRUE(pkLoaded->IsEqual(spRoll));
}

TEST_F(LegacyControllerTest, PathSearchesAndFrames) {
    NiRefPtr<NiPathController> spPath = new NiPathController;
    spPath->AssignPathData(
        LinearPath({NiPoint3(0, 0, 0), NiPoint3(1, 0, 0), NiPoint3(2, 0, 0), NiPoint3(4, 0, 0)}));
    std::uint32_t i1 = 9, i2 = 9;
    float fT = -1.0f;
    spPath->FindPercentKeys(0.0f, i1, i2, fT);
    EXPECT_EQ(i1, 0u);
    EXPECT_EQ(i2, 1u);
    EXPECT_EQ(fT, 0.0f);
    spPath->FindPercentKeys(2.5f, i1, i2, fT);
    EXPECT_EQ(i1, 2u);
    EXPECT_FLOAT_EQ(fT, 0.5f);
    // Constant velocity: total length 4; -0.25 acts as 0.75 (distance 3).
    spPath->SetPathFlags(NiPathController::OPEN_CURVE | NiPathController::CONSTANT_VELOCITY);
    EXPECT_FLOAT_EQ(spPath->PathLength(), 4.0f);
    std::uint32_t j1 = 9, j2 = 9;
    float fU = -1.0f;
    spPath->FindPercentKeys(-0.25f, i1, i2, fT);
    spPath->FindPercentKeys(0.75f, j1, j2, fU);
    EXPECT_EQ(i1, j1);
    EXPECT_EQ(i1, 2u);
    EXPECT_NEAR(fT, fU, 1e-5f);
    EXPECT_NEAR(fT, 0.5f, 1e-4f);
    spPath->FindPercentKeys(1.0f, i1, i2, fT);
    EXPECT_EQ(i1, 2u);
    EXPECT_EQ(fT, 1.0f);

    // Coincident keys: a zero-length segment gives t 0 and Newton stops.
    NiRefPtr<NiPathController> spStill = new NiPathController;
    spStill->AssignPathData(LinearPath({NiPoint3(1, 1, 1), NiPoint3(1, 1, 1)}));
    spStill->SetPathFlags(NiPathController::CONSTANT_VELOCITY);
    spStill->FindPercentKeys(0.5f, i1, i2, fT);
    EXPECT_EQ(fT, 0.0f);
    spStill->GetPathData()->GetKeyAt(1)->m_fTime = 0.0f;
    spStill->SetPathFlags(0);
    spStill->FindPercentKeys(0.0f, i1, i2, fT);
    EXPECT_FALSE(std::isnan(fT));
}

TEST_F(LegacyControllerTest, SmoothingBlendsTheClosedCurvesLastSegment) {
    NiRefPtr<NiPathController> spPath = new NiPathController;
    NiPosData* pkData =
        LinearPath({NiPoint3(0, 0, 0), NiPoint3(1, 0, 0), NiPoint3(1, 1, 0), NiPoint3(0, 1, 1)});
    spPath->AssignPathData(pkData);
    spPath->SetPathFlags(NiPathController::CURVATURE_FRAME);  // closed
    spPath->SetSmoothing(0.2f);
    NiMatrix3 kM = spPath->RotationAt(2, 3, 0.9f);
    NiPoint3 kT, kN1, kN2, kB;
    float fC = 0.0f;
    NiPositionKey::PathFrame(Key::LINKEY, 0.8f, pkData->GetKeyAt(2), pkData->GetKeyAt(3), kT, kN1, kB, fC);
    NiPositionKey::PathFrame(Key::LINKEY, 0.2f, pkData->GetKeyAt(0), pkData->GetKeyAt(1), kT, kN2, kB, fC);
    NiPoint3 kN = kN1 * 0.75f + kN2 * 0.25f;
    kN.Unitize();
    ExpectNear(kM.GetCol(1), -kN);
}

TEST_F(LegacyControllerTest, APathOfOneKeyStandsOnIt) {
    NiRefPtr<NiNode> spNode = new NiNode;
    spNode->SetRotate(NiMatrix3(0, 1, 0, -1, 0, 0, 0, 0, 1));
    NiRefPtr<NiPathController> spPath = new NiPathController;
    spPath->AssignPathData(LinearPath({NiPoint3(3, 4, 5)}));
    spPath->AssignPercentData(FloatKeys({{0.0f, 0.0f}, {1.0f, 1.0f}}));
    spPath->SetPathFlags(NiPathController::OPEN_CURVE | NiPathController::FOLLOW);
    spPath->SetBeginKeyTime(0.0f);
    spPath->SetEndKeyTime(1.0f);
    spPath->SetTarget(spNode);
    spPath->Update(0.5f);
    EXPECT_EQ(spNode->GetTranslate(), NiPoint3(3, 4, 5));
    EXPECT_EQ(spNode->GetRotate(), NiMatrix3::IDENTITY);
    spPath->SetPathFlags(NiPathController::OPEN_CURVE | NiPathController::FOLLOW |
                         NiPathController::CONSTANT_VELOCITY);
    spPath->Update(0.75f);
    EXPECT_EQ(spNode->GetTranslate(), NiPoint3(3, 4, 5));
    auto* pkLoaded = NiDynamicCast<NiPathController>(SaveAndLoad(spPath).Get());
    ASSERT_NE(pkLoaded, nullptr);
    EXPECT_NE(pkLoaded->GetPathData(), nullptr);
    spPath->SetTarget(nullptr);
}

TEST_F(LegacyControllerTest, LookAtFrames) {
    NiRefPtr<NiNode> spRoot = new NiNode;
    NiRefPtr<NiNode> spTarget = new NiNode;
    NiRefPtr<NiNode> spLookAt = new NiNode;
    spRoot->AttachChild(spTarget);
    spRoot->AttachChild(spLookAt);
    NiRefPtr<NiLookAtController> spLook = new NiLookAtController;
    spLook->SetLookAt(spLookAt);
    spLook->SetLookAtFlags(0x0001 | (2 << 1));  // Z points at it
    spLook->SetTarget(spTarget);
    spTarget->SetRotate(NiMatrix3(0, 1, 0, -1, 0, 0, 0, 0, 1));
    spLookAt->SetTranslate(NiPoint3(0.03f, 0, 0));
    spRoot->Update(0.0f);
    spLook->Update(0.0f);
    EXPECT_EQ(spTarget->GetRotate(), NiMatrix3::IDENTITY);  // too close

    // Straight down: +Y is the up vector, the frame stays a rotation.
    spLookAt->SetTranslate(NiPoint3(0, 0, -5));
    spRoot->Update(0.0f);
    spLook->Update(0.0f);
    ExpectNear(spTarget->GetRotate().GetCol(2), NiPoint3(0, 0, -1));
    ExpectNear(spTarget->GetRotate().GetCol(1), NiPoint3(0, 1, 0));
    EXPECT_FALSE(std::isnan(spTarget->GetRotate().GetEntry(0, 0)));

    // A file whose look-at object hangs in no saved scene does not load: the
    // controller would point at an object nobody holds.
    NiRefPtr<NiNode> spLoose = new NiNode;
    NiRefPtr<NiLookAtController> spLooseLook = new NiLookAtController;
    spLooseLook->SetLookAt(spLoose);
    {
        NiQuietEngineLog kQuiet;
        EXPECT_EQ(SaveAndLoad(spLooseLook), nullptr);
    }
    // Held by the saved scene: it loads and points at the loaded object.
    NiObjectPtr spScene = SaveAndLoad(spRoot);
    ASSERT_NE(spScene, nullptr);

    // Axis 3 leaves the rotation.
    spLook->SetLookAtFlags(0x0007);
    NiMatrix3 kBefore = spTarget->GetRotate();
    spLookAt->SetTranslate(NiPoint3(5, 0, 0));
    spRoot->Update(0.0f);
    spLook->Update(0.0f);
    EXPECT_EQ(spTarget->GetRotate(), kBefore);
    spLook->SetTarget(nullptr);
}

}  // namespace legacy_controllers_test
