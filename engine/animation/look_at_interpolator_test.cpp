// The look-at interpolator: the frame it builds toward (or away from) its
// target, the near and straight-up cases, the roll channel, binding by name
// and its record.
#include "engine/animation/key_interpolators.h"
#include "engine/animation/look_at_interpolator.h"
#include "engine/engine_testutil.h"
#include "engine/main/av_object_palette.h"
#include "engine/main/ni_matrix3.h"
#include "engine/main/node.h"
#include "engine/main/stream_testutil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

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

// A damaged file whose look-at interpolator names itself as one of its
// channels: the load fails, and nothing is kept alive by the self-reference.
TEST_F(LookAtInterpolatorTest, AChannelThatIsTheInterpolatorItselfFailsTheLoad) {
    const std::vector<std::uint8_t> kFile = {
        0x52, 0x69, 0x72, 0x75, 0x64, 0x65, 0x7A, 0x65, 0x20, 0x46, 0x69, 0x6C, 0x65, 0x20, 0x46, 0x6F, 0x72,
        0x6D, 0x61, 0x74, 0x2C, 0x22, 0x56, 0x65, 0x72, 0x73, 0x69, 0x6F, 0x6E, 0x20, 0x32, 0x30, 0x2E, 0x33,
        0x2E, 0x30, 0x2E, 0x39, 0x0A, 0x09, 0x00, 0x03, 0x14, 0x01, 0x00, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00,
        0x00, 0x05, 0x00, 0x14, 0x00, 0x00, 0x00, 0x4E, 0x69, 0x4C, 0x6F, 0x6F, 0x6B, 0x41, 0x74, 0x49, 0x6E,
        0x74, 0x65, 0x72, 0x70, 0x6F, 0x6C, 0x61, 0x74, 0x6F, 0x72, 0x14, 0x00, 0x00, 0x00, 0x4E, 0x69, 0x50,
        0x6F, 0x69, 0x6E, 0x74, 0x33, 0x49, 0x6E, 0x74, 0x65, 0x72, 0x70, 0x6F, 0x6C, 0x61, 0x74, 0x6F, 0x72,
        0x09, 0x00, 0x00, 0x00, 0x4E, 0x69, 0x50, 0x6F, 0x73, 0x44, 0x61, 0x74, 0x61, 0x13, 0x00, 0x00, 0x00,
        0x4E, 0x69, 0x46, 0x6C, 0x6F, 0x61, 0x74, 0x49, 0x6E, 0x74, 0x65, 0x72, 0x70, 0x6F, 0x6C, 0x61, 0x74,
        0x6F, 0x72, 0x0B, 0x00, 0x00, 0x00, 0x4E, 0x69, 0x46, 0x6C, 0x6F, 0x61, 0x74, 0x44, 0x61, 0x74, 0x61,
        0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00, 0x36, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00,
        0x00, 0x38, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
        0x06, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x74, 0x61, 0x72, 0x67, 0x65, 0x74, 0x00, 0x00, 0x00,
        0x00, 0x03, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF,
        0x7F, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F,
        0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F, 0x28, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0x02,
        0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x40, 0x3F, 0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x10, 0x40, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x20,
        0x40, 0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0xA0, 0x3F, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0xC0, 0x3F,
        0x00, 0x00, 0x10, 0x40, 0x00, 0x00, 0x80, 0x3E, 0xFF, 0xFF, 0x7F, 0xFF, 0x04, 0x00, 0x00, 0x00, 0x04,
        0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x3F, 0x00, 0x00,
        0x80, 0x3F, 0x00, 0x00, 0x20, 0x40, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x40,
        0x40, 0x00, 0x00, 0x00, 0x3F, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    };
    {
        NiQuietEngineLog kQuiet;
        EXPECT_FALSE(LoadBytes(kFile));
    }
    delete m_pkStream;
    m_pkStream = nullptr;
    EXPECT_EQ(NiRefObject::GetTotalObjectCount(), m_uiLibraryObjects);
}

}  // namespace look_at_interpolator_test
