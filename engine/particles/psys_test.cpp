// Particle-system support members: emission slots, bound-update entries,
// air-field directions and modifier switches.
#include "engine/engine_testutil.h"
#include "engine/particles/psys_data.h"
#include "engine/particles/psys_modifier.h"

#include <gtest/gtest.h>

#include <vector>

namespace psys_test {

using PSysTest = NiEngineTest;

TEST_F(PSysTest, AddParticleHandsOutSlotsUpToTheCapacity) {
    NiRefPtr<NiPSysData> spData = new NiPSysData;
    std::vector<NiPoint3> kPositions(10, NiPoint3(0, 0, 0));
    spData->SetVertices(10, kPositions.data());
    spData->SetActiveVertexCount(8);
    EXPECT_EQ(spData->AddParticle(), 8u);
    EXPECT_EQ(spData->AddParticle(), 9u);
    EXPECT_EQ(spData->AddParticle(), NiPSysData::NO_ROOM);
    EXPECT_EQ(spData->GetAddedParticleCount(), 2u);
    EXPECT_EQ(spData->GetAddedParticlesBase(), 8u);

    // The next update counts from the live particles again.
    spData->ResetAddedParticles();
    spData->SetActiveVertexCount(3);
    EXPECT_EQ(spData->AddParticle(), 3u);
}

TEST_F(PSysTest, BoundUpdateKeepsAtLeastOneEntry) {
    NiRefPtr<NiPSysBoundUpdateModifier> spModifier = new NiPSysBoundUpdateModifier;
    for (auto [sSkip, uiEntries] : {std::pair<std::int16_t, std::uint32_t>{0, 1}, {1, 1}, {5, 5}, {-2, 1}}) {
        spModifier->SetUpdateSkip(sSkip);
        EXPECT_EQ(spModifier->GetUpdateSkip(), sSkip);
        ASSERT_EQ(spModifier->GetEntryCount(), uiEntries) << sSkip;
        EXPECT_EQ(spModifier->GetEntries()[uiEntries - 1].m_kPoint, NiPoint3(0, 0, 0));
        EXPECT_EQ(spModifier->GetEntries()[uiEntries - 1].m_fValue, 0.0f);
    }
}

TEST_F(PSysTest, AirFieldKeepsTheDirectionAndAUnitCopy) {
    NiRefPtr<NiPSysAirFieldModifier> spField = new NiPSysAirFieldModifier;
    spField->SetDirection(NiPoint3(0, 0, 0));
    EXPECT_EQ(spField->GetDirection(), NiPoint3(0, 0, 0));
    EXPECT_EQ(spField->GetUnitDirection(), NiPoint3(1, 0, 0));
    spField->SetDirection(NiPoint3(0, 3, 4));
    EXPECT_EQ(spField->GetDirection(), NiPoint3(0, 3, 4));
    EXPECT_FLOAT_EQ(spField->GetUnitDirection().y, 0.6f);
    EXPECT_FLOAT_EQ(spField->GetUnitDirection().z, 0.8f);
    EXPECT_TRUE(spField->GetActive());
    spField->SetActive(false);
    EXPECT_FALSE(spField->GetActive());
}

} // namespace psys_test
