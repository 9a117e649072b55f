// The engine value types the client core relies on: transform composition and
// inversion, plane sides, matrix products.
#include <gtest/gtest.h>

#include "engine/main/ni_bound.h"
#include "engine/main/ni_color.h"
#include "engine/main/ni_math.h"
#include "engine/main/ni_matrix3.h"
#include "engine/main/ni_plane.h"
#include "engine/main/ni_point3.h"
#include "engine/main/ni_quaternion.h"
#include "engine/main/ni_transform.h"
#include "engine/main/stream_testutil.h"
#include "platform/win/crt_rand.h"
#include "engine/system/memory_stream.h"
#include "engine/system/raw_alloc.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

void ExpectNear(const NiPoint3& kActual, const NiPoint3& kExpected) {
    EXPECT_NEAR(kActual.x, kExpected.x, 1e-5f);
    EXPECT_NEAR(kActual.y, kExpected.y, 1e-5f);
    EXPECT_NEAR(kActual.z, kExpected.z, 1e-5f);
}

// A quarter turn about +Y: x goes to -z, z goes to x.
const NiMatrix3 kQuarterTurnY(0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, -1.0f, 0.0f, 0.0f);

TEST(NiMathTest, ValueInitialisedTypesAreZeroAndConstantsHoldTheirValues) {
    NiPoint3 kPoint{};
    EXPECT_EQ(kPoint, NiPoint3::ZERO);
    EXPECT_EQ(NiQuaternion::IDENTITY, NiQuaternion(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(NiColorA::BLACK, NiColorA(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(NiMatrix3::IDENTITY * NiPoint3(1.0f, 2.0f, 3.0f), NiPoint3(1.0f, 2.0f, 3.0f));
}

TEST(NiMathTest, TransformAppliesRotateScaleTranslate) {
    NiTransform kTransform;
    kTransform.m_Rotate = kQuarterTurnY;
    kTransform.m_fScale = 2.0f;
    kTransform.m_Translate = NiPoint3(10.0f, 0.0f, 0.0f);
    ExpectNear(kTransform * NiPoint3(1.0f, 0.0f, 0.0f), NiPoint3(10.0f, 0.0f, -2.0f));
}

TEST(NiMathTest, CompositionAndInverseUndoEachOther) {
    NiTransform kA;
    kA.m_Rotate = kQuarterTurnY;
    kA.m_fScale = 2.0f;
    kA.m_Translate = NiPoint3(1.0f, 2.0f, 3.0f);
    NiTransform kB;
    kB.m_fScale = 0.5f;
    kB.m_Translate = NiPoint3(-4.0f, 0.0f, 1.0f);

    const NiPoint3 kPoint(0.5f, -1.0f, 2.0f);
    ExpectNear((kA * kB) * kPoint, kA * (kB * kPoint));

    NiTransform kInverse;
    kA.Invert(kInverse);
    ExpectNear(kInverse * (kA * kPoint), kPoint);
    ExpectNear((kInverse * kA) * kPoint, kPoint);
}

TEST(NiMathTest, PlaneSides) {
    NiPlane kPlane(NiPoint3(0.0f, 0.0f, 1.0f), 2.0f);  // z == 2, normal towards +z
    EXPECT_EQ(kPlane.WhichSide(NiPoint3(0.0f, 0.0f, 3.0f)), NiPlane::POSITIVE_SIDE);
    EXPECT_EQ(kPlane.WhichSide(NiPoint3(5.0f, 5.0f, 1.0f)), NiPlane::NEGATIVE_SIDE);
    EXPECT_EQ(kPlane.WhichSide(NiPoint3(7.0f, 0.0f, 2.0f)), NiPlane::NO_SIDE);
}

void ExpectMatrixNear(const NiMatrix3& kA, const NiMatrix3& kB, float fTolerance = 1e-5f) {
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            EXPECT_NEAR(kA.m_pEntry[i][j], kB.m_pEntry[i][j], fTolerance) << i << "," << j;
        }
    }
}

TEST(NiMathTest, AxisRotationsAndEulerOrders) {
    NiMatrix3 kZ;
    kZ.MakeZRotation(NI_HALF_PI);
    ExpectNear(kZ * NiPoint3(1.0f, 0.0f, 0.0f), NiPoint3(0.0f, -1.0f, 0.0f));
    NiMatrix3 kEuler;
    kEuler.FromEulerAnglesXYZ(0.0f, 0.0f, 0.7f);
    kZ.MakeZRotation(0.7f);
    ExpectMatrixNear(kEuler, kZ);
    NiMatrix3 kAxis;
    kAxis.MakeRotation(0.7f, NiPoint3::UNIT_Z);
    ExpectMatrixNear(kAxis, kZ);
    NiMatrix3 kX, kAxisX;
    kX.MakeXRotation(0.4f);
    kAxisX.MakeRotation(0.4f, 1.0f, 0.0f, 0.0f);
    ExpectMatrixNear(kX, kAxisX);

    struct Case {
        float afAngles[3];
    };
    for (Case k : {Case{{0.5f, 0.3f, 0.7f}}, Case{{-1.2f, 0.9f, 2.5f}}, Case{{0.0f, -1.0f, 0.1f}}}) {
        NiMatrix3 kM;
        float a = 0, b = 0, c = 0;
        kM.FromEulerAnglesYXZ(k.afAngles[0], k.afAngles[1], k.afAngles[2]);
        EXPECT_TRUE(kM.ToEulerAnglesYXZ(a, b, c));
        EXPECT_NEAR(a, k.afAngles[0], 1e-5f);
        EXPECT_NEAR(b, k.afAngles[1], 1e-5f);
        EXPECT_NEAR(c, k.afAngles[2], 1e-5f);
        kM.FromEulerAnglesXZY(k.afAngles[0], k.afAngles[1], k.afAngles[2]);
        EXPECT_TRUE(kM.ToEulerAnglesXZY(a, b, c));
        EXPECT_NEAR(a, k.afAngles[0], 1e-5f);
        EXPECT_NEAR(b, k.afAngles[1], 1e-5f);
        EXPECT_NEAR(c, k.afAngles[2], 1e-5f);
    }
    NiMatrix3 kLocked = NiMatrix3::IDENTITY;
    kLocked.m_pEntry[1][2] = 1.0f;
    float fY = 1, fX = 0, fZ = 1;
    EXPECT_FALSE(kLocked.ToEulerAnglesYXZ(fY, fX, fZ));
    EXPECT_EQ(fX, NI_HALF_PI);
    EXPECT_EQ(fZ, 0.0f);
}

TEST(NiMathTest, InversionReorthonormalisationEigenAndSnap) {
    NiMatrix3 kSmall(1e-7f, 0, 0, 0, 1, 0, 0, 0, 1);
    NiMatrix3 kResult;
    EXPECT_FALSE(kSmall.Invert(kResult));
    EXPECT_EQ(kSmall.Inverse(), NiMatrix3::ZERO);
    EXPECT_TRUE(NiMatrix3::IDENTITY.Invert(kResult));
    EXPECT_EQ(kResult, NiMatrix3::IDENTITY);
    EXPECT_EQ(NiMatrix3::IDENTITY.Inverse(), NiMatrix3::IDENTITY);
    NiMatrix3 kScaled(2, 0, 0, 0, 4, 0, 1, 0, 1);
    ExpectMatrixNear(kScaled * kScaled.Inverse(), NiMatrix3::IDENTITY);

    NiMatrix3 kShort(1e-6f, 0, 0, 0, 1, 0, 0, 0, 1);
    EXPECT_FALSE(kShort.Reorthonormalize());
    NiMatrix3 kSkew(2, 1, 0, 0, 1, 0, 0, 0.5f, 3);
    EXPECT_TRUE(kSkew.Reorthonormalize());
    ExpectMatrixNear(kSkew.Transpose() * kSkew, NiMatrix3::IDENTITY);

    float afValues[3];
    NiMatrix3 kVectors;
    NiMatrix3(3, 0, 0, 0, 5, 0, 0, 0, 7).EigenSolve(afValues, kVectors);
    EXPECT_EQ(afValues[0], 3.0f);
    EXPECT_EQ(afValues[1], 5.0f);
    EXPECT_EQ(afValues[2], 7.0f);
    EXPECT_EQ(kVectors, NiMatrix3::IDENTITY);
    // A full symmetric matrix: every row of the output is an eigenvector.
    NiMatrix3 kSym(4, 1, 2, 1, 3, 0.5f, 2, 0.5f, 5);
    kSym.EigenSolve(afValues, kVectors);
    for (int i = 0; i < 3; ++i) {
        NiPoint3 kV(kVectors.m_pEntry[i][0], kVectors.m_pEntry[i][1], kVectors.m_pEntry[i][2]);
        ExpectNear(kSym * kV, kV * afValues[i]);
    }

    NiMatrix3 kSnap(5e-9f, 2e-8f, -1e-8f, 1, 1, 1, 1, 1, 1);
    kSnap.Snap();
    EXPECT_EQ(kSnap.m_pEntry[0][0], 0.0f);
    EXPECT_EQ(kSnap.m_pEntry[0][1], 2e-8f);
    EXPECT_EQ(kSnap.m_pEntry[0][2], 0.0f);
}

TEST(NiMathTest, QuaternionEdges) {
    NiQuaternion kQ;
    kQ.FromRotation(NiMatrix3::IDENTITY);
    EXPECT_EQ(kQ, NiQuaternion(1.0f, 0.0f, 0.0f, 0.0f));
    NiMatrix3 kHalfTurn;
    kHalfTurn.MakeXRotation(NI_PI);
    kHalfTurn.Snap();
    kQ.FromRotation(kHalfTurn);
    EXPECT_NEAR(kQ.m_fW, 0.0f, 1e-6f);
    EXPECT_NEAR(std::fabs(kQ.m_fX), 1.0f, 1e-6f);
    EXPECT_EQ(kQ.m_fY, 0.0f);
    EXPECT_EQ(kQ.m_fZ, 0.0f);

    float fAngle = 1.0f;
    NiPoint3 kAxis(1, 1, 1);
    NiQuaternion::IDENTITY.ToAngleAxis(fAngle, kAxis);
    EXPECT_EQ(fAngle, 0.0f);
    EXPECT_EQ(kAxis, NiPoint3(0, 0, 0));

    // Rotation matrix and quaternion round trip for each branch of FromRotation.
    for (NiPoint3 kDir :
         {NiPoint3(0.2f, 0.3f, 0.9f), NiPoint3(1, 0, 0), NiPoint3(0, 1, 0.1f), NiPoint3(0.1f, 0, 1)}) {
        kDir.Unitize();
        for (float fA : {0.3f, 2.0f, 3.0f}) {
            NiQuaternion kIn;
            kIn.FromAngleAxis(fA, kDir);
            NiMatrix3 kRot;
            kIn.ToRotation(kRot);
            NiQuaternion kOut;
            kOut.FromRotation(kRot);
            float fSign = NiQuaternion::Dot(kIn, kOut) < 0 ? -1.0f : 1.0f;
            EXPECT_NEAR(kOut.m_fW * fSign, kIn.m_fW, 1e-5f);
            EXPECT_NEAR(kOut.m_fX * fSign, kIn.m_fX, 1e-5f);
            EXPECT_NEAR(kOut.m_fY * fSign, kIn.m_fY, 1e-5f);
            EXPECT_NEAR(kOut.m_fZ * fSign, kIn.m_fZ, 1e-5f);
        }
    }

    NiQuaternion kUnit = NiQuaternion::IDENTITY;
    kUnit.FastNormalize();
    EXPECT_NEAR(kUnit.m_fW, 1.0f, 0.001f);
    NiQuaternion kShort = NiQuaternion(0.5f, 0.5f, 0.5f, 0.5f) * 0.8f;
    kShort.FastNormalize();
    EXPECT_NEAR(NiQuaternion::Dot(kShort, kShort), 1.0f, 0.01f);
    for (float fC : {-1.0f, 0.0f, 0.5f, 1.0f}) {
        EXPECT_EQ(NiQuaternion::SlerpCorrection(0.0f, fC), 0.0f);
        EXPECT_FLOAT_EQ(NiQuaternion::SlerpCorrection(1.0f, fC), 1.0f);
    }
    NiQuaternion kA, kB;
    kA.FromAngleAxis(0.0f, NiPoint3::UNIT_Z);
    kB.FromAngleAxis(1.0f, NiPoint3::UNIT_Z);
    NiQuaternion kMid = NiQuaternion::Slerp(0.5f, kA, kB);
    NiQuaternion kExpected;
    kExpected.FromAngleAxis(0.5f, NiPoint3::UNIT_Z);
    EXPECT_NEAR(kMid.m_fW, kExpected.m_fW, 1e-3f);
    EXPECT_NEAR(kMid.m_fZ, kExpected.m_fZ, 1e-3f);
    NiQuaternion kLogExp = NiQuaternion::Exp(NiQuaternion::Log(kB));
    EXPECT_NEAR(kLogExp.m_fW, kB.m_fW, 1e-5f);
    EXPECT_NEAR(kLogExp.m_fZ, kB.m_fZ, 1e-5f);
    NiQuaternion kI = NiQuaternion::Intermediate(kB, kB, kB);
    EXPECT_NEAR(kI.m_fW, kB.m_fW, 1e-5f);
    EXPECT_NEAR(kI.m_fZ, kB.m_fZ, 1e-5f);

    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(NiQuaternion(fNaN, 0, 0, 0) != NiQuaternion(fNaN, 0, 0, 0));
    EXPECT_TRUE(NiColorA(0, 0, 0, fNaN) != NiColorA(0, 0, 0, fNaN));
}

TEST(NiMathTest, ScalarsAndPoints) {
    EXPECT_EQ(NiACos(1.5f), 0.0f);
    EXPECT_EQ(NiACos(-2.0f), NI_PI);
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(std::isnan(NiMin(1.0f, fNaN)));
    EXPECT_TRUE(std::isnan(NiMax(1.0f, fNaN)));
    EXPECT_EQ(NiMin(2.0f, 1.0f), 1.0f);
    EXPECT_EQ(NiMax(2.0f, 1.0f), 2.0f);
    EXPECT_NEAR(NiFastSqrt(16.0f), 4.0f, 0.01f);

    NiPoint3 kP(3.0f, 4.0f, 0.0f);
    EXPECT_NEAR(kP.UnitizeFast(), 5.0f, 0.01f);
    EXPECT_NEAR(kP.x, 0.6f, 0.01f);
    EXPECT_NEAR(kP.y, 0.8f, 0.01f);
    EXPECT_EQ(kP.z, 0.0f);
    NiPoint3 kZero(0, 0, 0);
    EXPECT_EQ(kZero.UnitizeFast(), 0.0f);
    EXPECT_EQ(kZero, NiPoint3(0, 0, 0));
    EXPECT_EQ(NiPlane(NiPoint3(0, 0, 1), 2).WhichSide(NiPoint3(4, 4, 2)), 0);

    const std::int16_t asValues[] = {32767, -32767, 0};
    float afOut[3];
    NiDequantizeShorts(asValues, 3, 2.0f, 1.0f, afOut);
    EXPECT_FLOAT_EQ(afOut[0], 3.0f);
    EXPECT_FLOAT_EQ(afOut[1], -1.0f);
    EXPECT_FLOAT_EQ(afOut[2], 1.0f);

    NiPoint3 kPerp = NiPoint3::PerpendicularPart(NiPoint3(2, 3, 5), NiPoint3(1, 1, 1), NiPoint3::UNIT_Z);
    EXPECT_EQ(kPerp, NiPoint3(1, 2, 0));
}

TEST(NiMathTest, FastSqrtTable) {
    std::uint32_t* puiTable = NiBuildFastSqrtTable();
    EXPECT_EQ(puiTable[0], 0u);
    EXPECT_EQ(puiTable[128], 0x3504F3u);
    NiFree(puiTable);
}

TEST(NiMathTest, BoundsMergeAndMove) {
    NiBound kA(NiPoint3(0, 0, 0), 1.0f);
    kA.Merge(NiBound(NiPoint3(0.5f, 0, 0), 0.25f));
    EXPECT_EQ(kA, NiBound(NiPoint3(0, 0, 0), 1.0f));
    kA.Merge(NiBound(NiPoint3(0, 0, 0), 5.0f));
    EXPECT_EQ(kA, NiBound(NiPoint3(0, 0, 0), 5.0f));
    NiBound kB(NiPoint3(0, 0, 0), 1.0f);
    kB.Merge(NiBound(NiPoint3(4, 0, 0), 1.0f));
    EXPECT_FLOAT_EQ(kB.GetRadius(), 3.0f);
    ExpectNear(kB.GetCenter(), NiPoint3(2, 0, 0));
    NiTransform kT;
    kT.m_fScale = 2.0f;
    kT.m_Translate = NiPoint3(0, 1, 0);
    NiBound kMoved;
    kMoved.Update(kB, kT);
    ExpectNear(kMoved.GetCenter(), NiPoint3(4, 1, 0));
    EXPECT_FLOAT_EQ(kMoved.GetRadius(), 6.0f);
    const NiPoint3 akPoints[] = {NiPoint3(-1, 0, 0), NiPoint3(1, 0, 0), NiPoint3(0, 0.5f, 0)};
    NiBound kData;
    kData.ComputeFromData(3, akPoints);
    for (const NiPoint3& k : akPoints) {
        EXPECT_LE((k - kData.GetCenter()).Length(), kData.GetRadius() + 1e-6f);
    }
}

using NiMathStreamTest = NiStreamTest;

// A stream whose output is a memory stream, for saving single values.
class NiValueWriteStream : public NiStream {
public:
    explicit NiValueWriteStream(NiBinaryStream* pkOut) { m_pkOstr = pkOut; }
    ~NiValueWriteStream() override { m_pkOstr = nullptr; }
};

TEST_F(NiMathStreamTest, QuaternionSaveSnapsAndViewerLines) {
    NiQuaternion kQ(1.0f, 1e-9f, 0.0f, 0.0f);
    {
        NiMemoryStream kMemory;
        NiValueWriteStream kStream(&kMemory);
        kQ.SaveBinary(kStream);
        ASSERT_EQ(kMemory.GetSize(), 16u);
        float afWritten[4];
        std::memcpy(afWritten, kMemory.GetBuffer(), 16);
        EXPECT_EQ(afWritten[0], 1.0f);
        EXPECT_EQ(afWritten[1], 0.0f);
        EXPECT_EQ(afWritten[2], 0.0f);
        EXPECT_EQ(afWritten[3], 0.0f);
        EXPECT_EQ(kQ, NiQuaternion(1.0f, 0.0f, 0.0f, 0.0f));
    }
    kQ = NiQuaternion(1.0f, 1e-9f, 0.0f, 0.0f);
    char* pcLine = kQ.GetViewerString("rot");
    EXPECT_STREQ(pcLine, "rot: (w=1,x=1e-09,y=0,z=0)");
    NiFree(pcLine);
    NiMatrix3 kM = NiMatrix3::IDENTITY;
    pcLine = kM.GetViewerString("m");
    EXPECT_STREQ(pcLine, "m = ((1,0,0),(0,1,0),(0,0,1))");
    NiFree(pcLine);
    pcLine = NiBound(NiPoint3(1, 2, 3), 4).GetViewerString("b");
    EXPECT_STREQ(pcLine, "b = (1, 2, 3) , 4");
    NiFree(pcLine);
    pcLine = NiPlane(NiPoint3(0, 0, 1), 2).GetViewerString();
    EXPECT_STREQ(pcLine, "(0,0,1), 2");
    NiFree(pcLine);
}

}  // namespace

// The random helpers follow the original runtime's generator (0..32767 from
// seed 1: 41, 18467, 6334, ...), so effects that scatter particles or pick
// idle animations repeat the original's choices.
TEST(NiMathTest, RandomHelpersFollowTheRuntimeSequence) {
    win::srand(1);
    EXPECT_FLOAT_EQ(NiUnitRandom(), 41.0f / 32767.0f);
    EXPECT_FLOAT_EQ(NiUnitRandom(), 18467.0f / 32767.0f);
    EXPECT_FLOAT_EQ(NiSymmetricRandom(), 2.0f * 6334.0f / 32767.0f - 1.0f);
    for (int i = 0; i < 1000; ++i) {
        const float u = NiUnitRandom();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        const float s = NiSymmetricRandom();
        ASSERT_GE(s, -1.0f);
        ASSERT_LE(s, 1.0f);
    }
    win::srand(1);
}
