#include "engine/main/math/processor_routines.h"

#include "platform/win/cpuid.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

namespace processor_routines_test {

using Routine = NiProcessorRoutines::PointFunction;

class ProcessorRoutinesTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Back to the real processor and its routines.
        win::SetCpuidHook(nullptr);
        NiProcessorRoutines::ResetProbe();
        NiProcessorRoutines::InitProcessorSpecificRoutines();
    }
};

NiTransform MakeTransform() {
    NiTransform kT;
    kT.m_Rotate.MakeZRotation(0.7f);
    NiMatrix3 kX;
    kX.MakeXRotation(-0.3f);
    kT.m_Rotate = kT.m_Rotate * kX;
    kT.m_Translate = NiPoint3(1.5f, -2.0f, 0.25f);
    kT.m_fScale = 2.5f;
    return kT;
}

TEST_F(ProcessorRoutinesTest, CountZeroWritesNothing) {
    const NiTransform kT = MakeTransform();
    const NiPoint3 kIn(1, 2, 3);
    for (Routine pfn :
         {&NiProcessorRoutines::TransformPointsWithScalePlain, &NiProcessorRoutines::RotatePointsPlain,
          &NiProcessorRoutines::TransformPointsWithScalePrescaled,
          &NiProcessorRoutines::RotatePointsPrescaled}) {
        NiPoint3 kOut(9, 9, 9);
        pfn(0, &kIn, &kOut, &kT);
        EXPECT_EQ(kOut, NiPoint3(9, 9, 9));
    }
}

TEST_F(ProcessorRoutinesTest, BothPairsAgreeWithinRounding) {
    const NiTransform kT = MakeTransform();
    NiPoint3 akIn[5] = {NiPoint3(0, 0, 0), NiPoint3(1, 2, 3), NiPoint3(-4, 0.5f, 7), NiPoint3(100, -50, 25),
                        NiPoint3(1e-3f, 2e-3f, -3e-3f)};
    NiPoint3 akPlain[5];
    NiPoint3 akPrescaled[5];
    NiProcessorRoutines::TransformPointsWithScalePlain(5, akIn, akPlain, &kT);
    NiProcessorRoutines::TransformPointsWithScalePrescaled(5, akIn, akPrescaled, &kT);
    for (int i = 0; i < 5; ++i) {
        const NiPoint3 kExpected = kT.m_Rotate * akIn[i] * kT.m_fScale + kT.m_Translate;
        EXPECT_NEAR(akPlain[i].x, kExpected.x, 1e-4f);
        EXPECT_NEAR(akPlain[i].y, kExpected.y, 1e-4f);
        EXPECT_NEAR(akPlain[i].z, kExpected.z, 1e-4f);
        EXPECT_NEAR(akPrescaled[i].x, akPlain[i].x, 1e-4f);
        EXPECT_NEAR(akPrescaled[i].y, akPlain[i].y, 1e-4f);
        EXPECT_NEAR(akPrescaled[i].z, akPlain[i].z, 1e-4f);
    }
    NiProcessorRoutines::RotatePointsPlain(5, akIn, akPlain, &kT);
    NiProcessorRoutines::RotatePointsPrescaled(5, akIn, akPrescaled, &kT);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(akPlain[i], kT.m_Rotate * akIn[i]);
        EXPECT_EQ(akPrescaled[i], akPlain[i]);
    }
    // Scale 1 and no translation: exactly R p.
    NiTransform kPure;
    kPure.m_Rotate = kT.m_Rotate;
    NiProcessorRoutines::TransformPointsWithScalePlain(5, akIn, akPlain, &kPure);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(akPlain[i], kT.m_Rotate * akIn[i]);
    }
}

TEST_F(ProcessorRoutinesTest, ProbeRunsOnceAndAFaultKeepsThePlainRoutines) {
    int iQueries = 0;
    win::SetCpuidHook([&iQueries](int iLeaf) -> std::array<std::uint32_t, 4> {
        ++iQueries;
        if (iLeaf == 1) {
            return {0, 0, 0, (1u << 23) | (1u << 15) | (1u << 25)};
        }
        return {0x80000008u, 0, 0, 0};
    });
    NiProcessorRoutines::ResetProbe();
    NiProcessorRoutines::InitProcessorSpecificRoutines();
    EXPECT_EQ(iQueries, 2);
    EXPECT_TRUE(NiProcessorRoutines::IsProbed());
    EXPECT_EQ(NiProcessorRoutines::GetProcessorKind(), 6);
    EXPECT_EQ(NiProcessorRoutines::TransformPointsWithScale,
              &NiProcessorRoutines::TransformPointsWithScalePrescaled);
    EXPECT_EQ(NiProcessorRoutines::RotatePoints, &NiProcessorRoutines::RotatePointsPrescaled);
    NiProcessorRoutines::InitProcessorSpecificRoutines();
    EXPECT_EQ(iQueries, 2);

    // The feature query faults: kind 0 and the plain routines.
    win::SetCpuidHook([](int iLeaf) -> std::array<std::uint32_t, 4> {
        if (iLeaf == 1) {
            throw std::runtime_error("no identification instruction");
        }
        return {0x80000000u, 0, 0, 0};
    });
    NiProcessorRoutines::ResetProbe();
    NiProcessorRoutines::InitProcessorSpecificRoutines();
    EXPECT_EQ(NiProcessorRoutines::GetProcessorKind(), 0);
    EXPECT_EQ(NiProcessorRoutines::TransformPointsWithScale,
              &NiProcessorRoutines::TransformPointsWithScalePlain);
    EXPECT_EQ(NiProcessorRoutines::RotatePoints, &NiProcessorRoutines::RotatePointsPlain);
}

}  // namespace processor_routines_test
