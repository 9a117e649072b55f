// The bound update modifier: automatic slot counts, slots taking turns,
// empty systems and particles without extent.
#include "engine/engine_testutil.h"
#include "engine/particles/psys_modifier.h"
#include "engine/particles/psys_testutil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace psys_bound_update_test {

using PSysBoundUpdateTest = NiEngineTest;

TEST_F(PSysBoundUpdateTest, AutomaticSkipFollowsTheCapacityAndSlotsTakeTurns) {
    NiParticleSystemPtr spSystem = NiMakeTestSystem(200);
    NiRefPtr<NiPSysBoundUpdateModifier> spBound = new NiPSysBoundUpdateModifier;
    spBound->SetUpdateSkip(-1);
    spSystem->AddModifier(spBound);
    NiPSysData* pkData = spSystem->GetPSysData();
    for (int i = 0; i < 120; ++i) {
        NiTestParticle kParticle;
        kParticle.m_kPosition = NiPoint3(static_cast<float>(i), 0.0f, 0.0f);
        NiAddTestParticle(pkData, kParticle);
    }
    spBound->Update(0.0f, pkData);
    EXPECT_EQ(spBound->GetUpdateSkip(), 5);
    EXPECT_EQ(spBound->GetEntryCount(), 5u);
    EXPECT_EQ(spBound->GetCurrentSlot(), 1u);
    spBound->Update(0.0f, pkData);
    spBound->Update(0.0f, pkData);
    EXPECT_EQ(spBound->GetCurrentSlot(), 0u);  // slots 0 to 2 take turns
    EXPECT_EQ(spBound->GetEntries()[3].m_fValue, 0.0f);
    EXPECT_EQ(spBound->GetEntries()[4].m_fValue, 0.0f);
    // After a full turn every particle (radius 1) is inside the bound.
    const NiBound& kBound = pkData->GetBound();
    EXPECT_LE(kBound.GetCenter().x - kBound.GetRadius(), -1.0f + 1e-3f);
    EXPECT_GE(kBound.GetCenter().x + kBound.GetRadius(), 120.0f - 1e-3f);
}

TEST_F(PSysBoundUpdateTest, EmptySystemGetsAZeroBound) {
    NiParticleSystemPtr spSystem = NiMakeTestSystem(8);
    NiRefPtr<NiPSysBoundUpdateModifier> spBound = new NiPSysBoundUpdateModifier;
    spSystem->AddModifier(spBound);
    NiPSysData* pkData = spSystem->GetPSysData();
    NiBound kOld;
    kOld.SetCenterAndRadius(NiPoint3(5.0f, 5.0f, 5.0f), 3.0f);
    pkData->SetBound(kOld);
    spBound->Update(0.0f, pkData);
    EXPECT_EQ(pkData->GetBound().GetRadius(), 0.0f);
    EXPECT_EQ(pkData->GetBound().GetCenter(), NiPoint3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(spBound->GetCurrentSlot(), 0u);
}

TEST_F(PSysBoundUpdateTest, ParticlesWithoutExtentGiveAZeroRadius) {
    NiParticleSystemPtr spSystem = NiMakeTestSystem(8);
    NiRefPtr<NiPSysBoundUpdateModifier> spBound = new NiPSysBoundUpdateModifier;
    spSystem->AddModifier(spBound);
    NiPSysData* pkData = spSystem->GetPSysData();
    NiAddTestParticle(pkData, NiTestParticle());
    pkData->GetRadii()[0] = 0.0f;
    spBound->Update(0.0f, pkData);
    EXPECT_EQ(pkData->GetBound().GetRadius(), 0.0f);
    pkData->GetRadii()[0] = 2.0f;
    pkData->GetSizes()[0] = 0.5f;
    spBound->Update(0.0f, pkData);
    // A cube of half side radius x size around the particle.
    EXPECT_FLOAT_EQ(pkData->GetBound().GetRadius(), std::sqrt(3.0f));
}

}  // namespace psys_bound_update_test
