// Spawning: child counts, directions, parents at rest and full targets.
#include "engine/engine_testutil.h"
#include "engine/particles/psys_random.h"
#include "engine/particles/psys_spawn_modifier.h"
#include "engine/particles/psys_testutil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace psys_spawn_test {

using PSysSpawnTest = NiEngineTest;

struct SpawnRig {
    NiParticleSystemPtr m_spSystem;
    NiRefPtr<NiPSysSpawnModifier> m_spSpawn;
    explicit SpawnRig(std::uint16_t usCapacity,
                      const NiPoint3& kParentVelocity = NiPoint3(0.0f, 0.0f, 1.0f)) {
        m_spSystem = NiMakeTestSystem(usCapacity);
        m_spSpawn = new NiPSysSpawnModifier;
        m_spSystem->AddModifier(m_spSpawn);
        NiTestParticle kParent;
        kParent.m_kPosition = NiPoint3(1.0f, 2.0f, 3.0f);
        kParent.m_kVelocity = kParentVelocity;
        NiAddTestParticle(m_spSystem->GetPSysData(), kParent);
    }
    NiPSysData* Data() const { return m_spSystem->GetPSysData(); }
    std::uint16_t Added() const { return Data()->GetAddedParticleCount(); }
    const NiParticleInfo& Child(std::uint16_t i) const { return Data()->GetParticleInfo()[1 + i]; }
};

TEST_F(PSysSpawnTest, CountsRunFromMinimumToMaximum) {
    struct Case {
        std::uint16_t m_usMin;
        std::uint16_t m_usMax;
        int m_iDraw;  // the count draw
        std::uint16_t m_usExpected;
    };
    const Case akCases[] = {
        {0, 0, 0, 1},      // zero children become one
        {2, 4, 0, 2},      // x = 0
        {2, 4, 16384, 3},  // x just above 1 (fraction below .5)
        {2, 4, 9000, 3},   // x in (0.5, 1): rounds up
        {2, 4, 24575, 3},  // x just below 1.5
        {2, 4, 32767, 4},  // x = 2
        {5, 3, 32767, 5},  // a maximum below the minimum counts as the minimum
    };
    for (const Case& kCase : akCases) {
        SpawnRig kRig(16);
        kRig.m_spSpawn->SetMinNumToSpawn(kCase.m_usMin);
        kRig.m_spSpawn->SetMaxNumToSpawn(kCase.m_usMax);
        NiPSysRandomScript kScript({0, kCase.m_iDraw});
        kRig.m_spSpawn->SpawnParticles(1.0f, 1.0f, 0, kRig.m_spSystem);
        EXPECT_EQ(kRig.Added(), kCase.m_usExpected)
            << kCase.m_usMin << ".." << kCase.m_usMax << " " << kCase.m_iDraw;
    }
}

TEST_F(PSysSpawnTest, ChildrenInheritTheParentsDirection) {
    // Chaos 0: each child moves like its parent.
    SpawnRig kRig(4, NiPoint3(3.0f, 0.0f, 4.0f));
    kRig.m_spSpawn->SpawnParticles(2.0f, 1.5f, 0, kRig.m_spSystem);
    ASSERT_EQ(kRig.Added(), 1u);
    const NiParticleInfo& kChild = kRig.Child(0);
    EXPECT_NEAR(kChild.m_kVelocity.x, 3.0f, 1e-4f);
    EXPECT_NEAR(kChild.m_kVelocity.y, 0.0f, 1e-4f);
    EXPECT_NEAR(kChild.m_kVelocity.z, 4.0f, 1e-4f);
    EXPECT_EQ(kChild.m_usGeneration, 1u);
    EXPECT_FLOAT_EQ(kChild.m_fAge, 0.5f);
    EXPECT_FLOAT_EQ(kChild.m_fLastUpdate, 1.5f);
    EXPECT_EQ(kRig.Data()->GetVertices()[1], NiPoint3(1.0f, 2.0f, 3.0f));
}

TEST_F(PSysSpawnTest, MinusZTurnsTheConeAround) {
    SpawnRig kRig(4, NiPoint3(0.0f, 0.0f, -2.0f));
    kRig.m_spSpawn->SetSpawnDirChaos(0.25f);
    // spawn, count, then speed, declination (r = 1: 45 degrees), planar 0.
    NiPSysRandomScript kScript({0, 0, 0, 32767, 0});
    kRig.m_spSpawn->SpawnParticles(1.0f, 1.0f, 0, kRig.m_spSystem);
    const NiPoint3& kVelocity = kRig.Child(0).m_kVelocity;
    const float fHalf = 2.0f * std::sqrt(0.5f);
    EXPECT_NEAR(kVelocity.x, -fHalf, 1e-4f);
    EXPECT_NEAR(kVelocity.y, 0.0f, 1e-4f);
    EXPECT_NEAR(kVelocity.z, -fHalf, 1e-4f);
}

TEST_F(PSysSpawnTest, AParentAtRestGivesChildrenAtRest) {
    SpawnRig kRig(4, NiPoint3(0.0f, 0.0f, 0.0f));
    kRig.m_spSpawn->SetSpawnDirChaos(1.0f);
    kRig.m_spSpawn->SetSpawnSpeedChaos(1.0f);
    kRig.m_spSpawn->SpawnParticles(1.0f, 1.0f, 0, kRig.m_spSystem);
    EXPECT_EQ(kRig.Child(0).m_kVelocity, NiPoint3(0.0f, 0.0f, 0.0f));
}

TEST_F(PSysSpawnTest, AFullTargetDrawsNothingMore) {
    SpawnRig kRig(1);
    NiPSysRandomScript kScript({});
    kRig.m_spSpawn->SpawnParticles(1.0f, 1.0f, 0, kRig.m_spSystem);
    EXPECT_EQ(kScript.GetDrawCount(), 2u);  // percentage and count only
    EXPECT_EQ(kRig.Added(), 0u);
}

TEST_F(PSysSpawnTest, LastGenerationAndUnknownParentsSpawnNothing) {
    SpawnRig kRig(4);
    kRig.Data()->GetParticleInfo()[0].m_usGeneration = 1;
    kRig.m_spSpawn->SpawnParticles(1.0f, 1.0f, 0, kRig.m_spSystem);
    kRig.m_spSpawn->SpawnParticles(1.0f, 1.0f, 7, kRig.m_spSystem);
    kRig.m_spSpawn->SpawnParticles(1.0f, 1.0f, 0, nullptr);
    EXPECT_EQ(kRig.Added(), 0u);
}

}  // namespace psys_spawn_test
