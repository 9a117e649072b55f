// The look-at interpolator: the frame it builds toward (or away from) its
// target, the near and straight-up cases, the roll channel, binding by name
// and its record.
#include "engine/animation/key_interpolators.h"
#include "engine/animation/look_at_interpolator.h"
#include "engine/main/av_object_palette.h"
#include "engine/main/ni_matrix3.h"
#include "engine/main/node.h"
#include "engine/main/stream_testutil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace look_at_interpolator_test {

using LookAtInterpolatorTest = NiStreamTest;

struct LookAtScene {
    NiNodePtr spRoot = new NiNode;
    NiNodePtr spObject = new NiNode;
    NiNodePtr spTarget = new NiNode;

    explicit LookAtScene(const NiPoint3& kTarget) {
        spRoot->SetName("root");
        spObject->SetName("object");
        spTarget->SetName("target");
        spRoot->AttachChild(spObject);
        spRoot->AttachChild(spTarget);
        spTarget->SetTranslate(kTarget);
        spRoot->Update(0.0f);
    }
};

NiMatrix3 RotationOf(const NiQuatTransform& kValue) {
    NiMatrix3 kRot;
    kValue.GetRotate().ToRotation(kRot);
    return kRot;
}

TEST_F(LookAtInterpolatorTest, AxisPointsAwayUnlessFlaggedToward) {
    LookAtScene kScene(NiPoint3(5.0f, 0.0f, 0.0f));
    for (bool bToward : {false, true}) {
        NiLookAtInterpolatorPtr spInterp =
            new NiLookAtInterpolator(kScene.spTarget, NiLookAtInterpolator::X, bToward);
        NiQuatTransform kValue;
        ASSERT_TRUE(spInterp->Update(0.0f, kScene.spObject, kValue));
        NiPoint3 kAxis = RotationOf(kValue).GetCol(0);
        EXPECT_NEAR(kAxis.x, bToward ? 1.0f : -1.0f, 1e-4f);
        EXPECT_NEAR(kAxis.y, 0.0f, 1e-4f);
        EXPECT_NEAR(kAxis.z, 0.0f, 1e-4f);
    }
}

TEST_F(LookAtInterpolatorTest, StraightUpUsesTheYReferenceAndNearTargetsGiveIdentity) {
    LookAtScene kUp(NiPoint3(0.0f, 0.0f, 3.0f));
    NiLookAtInterpolatorPtr spInterp = new NiLookAtInterpolator(kUp.spTarget, NiLookAtInterpolator::Z, true);
    NiQuatTransform kValue;
    ASSERT_TRUE(spInterp->Update(0.0f, kUp.spObject, kValue));
    NiMatrix3 kRot = RotationOf(kValue);
    EXPECT_NEAR(kRot.GetCol(2).z, 1.0f, 1e-4f);
    EXPECT_NEAR(kRot.GetCol(1).y, 1.0f, 1e-4f);

    LookAtScene kNear(NiPoint3(0.01f, 0.01f, 0.0f));
    NiLookAtInterpolatorPtr spNear = new NiLookAtInterpolator(kNear.spTarget, NiLookAtInterpolator::X, true);
    spNear->SetChannelInterpolator(NiLookAtInterpolator::ROLL, new NiFloatInterpolator(1.0f));
    ASSERT_TRUE(spNear->Update(0.0f, kNear.spObject, kValue));
    EXPECT_NEAR(std::fabs(kValue.GetRotate().m_fW), 1.0f, 1e-5f);
}

TEST_F(LookAtInterpolatorTest, RollTurnsAboutLocalZ) {
    LookAtScene kScene(NiPoint3(0.0f, 5.0f, 0.0f));
    NiLookAtInterpolatorPtr spPlain =
        new NiLookAtInterpolator(kScene.spTarget, NiLookAtInterpolator::X, true);
    NiLookAtInterpolatorPtr spRolled =
        new NiLookAtInterpolator(kScene.spTarget, NiLookAtInterpolator::X, true);
    spRolled->SetChannelInterpolator(NiLookAtInterpolator::ROLL, new NiFloatInterpolator(1.5707963f));
    NiQuatTransform kPlain;
    NiQuatTransform kRolled;
    ASSERT_TRUE(spPlain->Update(0.0f, kScene.spObject, kPlain));
    ASSERT_TRUE(spRolled->Update(0.0f, kScene.spObject, kRolled));
    NiMatrix3 kTurn;
    kTurn.MakeZRotation(-1.5707963f);
    NiMatrix3 kExpected = RotationOf(kPlain) * kTurn;
    NiMatrix3 kActual = RotationOf(kRolled);
    for (std::uint32_t c = 0; c < 3; ++c) {
        NiPoint3 kA = kActual.GetCol(c);
        NiPoint3 kE = kExpected.GetCol(c);
        EXPECT_NEAR(kA.x, kE.x, 1e-4f);
        EXPECT_NEAR(kA.y, kE.y, 1e-4f);
        EXPECT_NEAR(kA.z, kE.z, 1e-4f);
    }
}

TEST_F(LookAtInterpolatorTest, UnboundFailsAndPaletteBindsByName) {
    LookAtScene kScene(NiPoint3(5.0f, 0.0f, 0.0f));
    NiLookAtInterpolatorPtr spInterp =
        new NiLookAtInterpolator(kScene.spTarget, NiLookAtInterpolator::X, true);
    NiInterpolatorPtr spSeq = spInterp->GetSequenceInterpolator(0.0f, 1.0f);
    auto* pkSeq = static_cast<NiLookAtInterpolator*>(spSeq.Get());
    EXPECT_EQ(pkSeq->GetLookAt(), nullptr);
    EXPECT_STREQ(pkSeq->GetLookAtName(), "target");
    NiQuatTransform kValue;
    EXPECT_FALSE(pkSeq->Update(0.0f, kScene.spObject, kValue));
    EXPECT_FALSE(kValue.IsScaleValid());

    NiDefaultAVObjectPalettePtr spPalette = new NiDefaultAVObjectPalette(kScene.spRoot);
    pkSeq->SetLookAtName("nobody");
    EXPECT_FALSE(pkSeq->ResolveDependencies(spPalette));
    pkSeq->SetLookAtName("target");
    EXPECT_TRUE(pkSeq->ResolveDependencies(spPalette));
    EXPECT_EQ(pkSeq->GetLookAt(), kScene.spTarget.Get());
    EXPECT_TRUE(pkSeq->Update(0.0f, kScene.spObject, kValue));
}

TEST_F(LookAtInterpolatorTest, RecordRoundTripsWithTargetAndChannels) {
    LookAtScene kScene(NiPoint3(5.0f, 0.0f, 0.0f));
    NiLookAtInterpolatorPtr spInterp =
        new NiLookAtInterpolator(kScene.spTarget, NiLookAtInterpolator::Y, true);
    spInterp->SetLookAtName("target");
    spInterp->SetChannelInterpolator(NiLookAtInterpolator::TRANSLATE,
                                     new NiPoint3Interpolator(NiPoint3(1, 2, 3)));
    spInterp->SetChannelInterpolator(NiLookAtInterpolator::SCALE, new NiFloatInterpolator(2.0f));
    NiQuatTransform kValue;
    ASSERT_TRUE(spInterp->Update(0.0f, kScene.spObject, kValue));
    EXPECT_FLOAT_EQ(kValue.GetScale(), 2.0f);
    EXPECT_FLOAT_EQ(kValue.GetTranslate().z, 3.0f);
    // Saved alone, the target is not in the file: only its name stays.
    NiObjectPtr spAlone = SaveAndLoad(spInterp);
    ASSERT_TRUE(spAlone);
    EXPECT_EQ(static_cast<NiLookAtInterpolator*>(spAlone.Get())->GetLookAt(), nullptr);
    // Saved with its scene, the link binds the target again.
    NiStream kSave;
    kSave.InsertObject(kScene.spRoot);
    kSave.InsertObject(spInterp);
    ASSERT_TRUE(LoadBytes(SaveBytes(kSave))) << m_pkStream->GetLastErrorMessage();
    ASSERT_EQ(m_pkStream->GetObjectCount(), 2u);
    NiObjectPtr spLoaded = m_pkStream->GetObjectAt(1);
    EXPECT_TRUE(spInterp->IsEqual(spLoaded));
    auto* pkLoaded = static_cast<NiLookAtInterpolator*>(spLoaded.Get());
    EXPECT_NE(pkLoaded->GetLookAt(), nullptr);
    EXPECT_STREQ(pkLoaded->GetLookAtName(), "target");
    float fBegin = 1.0f;
    float fEnd = 1.0f;
    pkLoaded->GetActiveTimeRange(fBegin, fEnd);
    EXPECT_EQ(fBegin, 0.0f);
    EXPECT_EQ(fEnd, 0.0f);
}

}  // namespace look_at_interpolator_test
