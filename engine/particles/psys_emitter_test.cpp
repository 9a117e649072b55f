// Emitters: the draws per particle, life spans below the age, full data and
// the direction cone.
#include "engine/engine_testutil.h"
#include "engine/particles/psys_emitter.h"
#include "engine/particles/psys_random.h"
#include "engine/particles/psys_testutil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace psys_emitter_test {

using PSysEmitterTest = NiEngineTest;

// Places every particle at a fixed point and counts the calls.
class FixedPointEmitter : public NiPSysEmitter {
public:
    void ComputeInitialPosition(NiPoint3& kPosition, NiParticleInfo& kInfo) override {
        kPosition = NiPoint3(1.0f, 2.0f, 3.0f);
        ++m_uiPlaced;
    }
    std::uint32_t m_uiPlaced = 0;
};

struct EmitterRig {
    NiParticleSystemPtr m_spSystem;
    NiRefPtr<FixedPointEmitter> m_spEmitter;
    NiPSysData* Data() const { return m_spSystem->GetPSysData(); }
};

EmitterRig MakeEmitterRig(std::uint16_t usCapacity) {
    EmitterRig kRig;
    kRig.m_spSystem = NiMakeTestSystem(usCapacity, true);
    kRig.m_spEmitter = new FixedPointEmitter;
    kRig.m_spSystem->AddModifier(kRig.m_spEmitter);
    return kRig;
}

TEST_F(PSysEmitterTest, LifeSpanZeroCreatesOnlyAgeZeroParticles) {
    EmitterRig kRig = MakeEmitterRig(8);
    const float afAges[] = {0.0f, 0.1f, 0.0f, 0.5f};
    kRig.m_spEmitter->EmitParticles(2.0f, 4, afAges);
    NiPSysData* pkData = kRig.Data();
    ASSERT_EQ(pkData->GetAddedParticleCount(), 2u);
    for (std::uint16_t i = 0; i < 2; ++i) {
        EXPECT_EQ(pkData->GetParticleInfo()[i].m_fAge, 0.0f);
        EXPECT_EQ(pkData->GetParticleInfo()[i].m_fLastUpdate, 2.0f);
        EXPECT_EQ(pkData->GetVertices()[i], NiPoint3(1.0f, 2.0f, 3.0f));
        EXPECT_EQ(pkData->GetColors()[i], NiColorA(1.0f, 1.0f, 1.0f, 1.0f));
    }
}

TEST_F(PSysEmitterTest, DeclinationZeroPointsAlongPlusZ) {
    EmitterRig kRig = MakeEmitterRig(4);
    kRig.m_spEmitter->SetSpeed(3.0f);
    kRig.m_spEmitter->SetLifeSpan(1.0f);
    kRig.m_spEmitter->SetPlanarAngle(1.0f);
    const float fAge = 0.0f;
    kRig.m_spEmitter->EmitParticles(0.0f, 1, &fAge);
    const NiPoint3& kVelocity = kRig.Data()->GetParticleInfo()[0].m_kVelocity;
    EXPECT_NEAR(kVelocity.x, 0.0f, 1e-6f);
    EXPECT_NEAR(kVelocity.y, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(kVelocity.z, 3.0f);
}

TEST_F(PSysEmitterTest, DrawsComeAsLifeSpanSpeedDeclinationPlanarRadius) {
    EmitterRig kRig = MakeEmitterRig(4);
    FixedPointEmitter& kEmitter = *kRig.m_spEmitter;
    kEmitter.SetLifeSpan(2.0f);
    kEmitter.SetLifeSpanVar(1.0f);
    kEmitter.SetSpeed(5.0f);
    kEmitter.SetSpeedVar(2.0f);
    kEmitter.SetDeclination(1.0f);
    kEmitter.SetDeclinationVar(1.0f);
    kEmitter.SetPlanarAngleVar(0.5f);
    kEmitter.SetInitialRadius(2.0f);
    kEmitter.SetRadiusVar(1.0f);
    // r = 1 (life span +0.5), r = 0 (speed -1), r = 1 (declination 2),
    // r = 0 (planar -0.5), r = 1 (radius 3).
    NiPSysRandomScript kScript({32767, 0, 32767, 0, 32767});
    const float fAge = 0.25f;
    kEmitter.EmitParticles(1.0f, 1, &fAge);
    EXPECT_EQ(kScript.GetDrawCount(), 5u);
    const NiParticleInfo& kInfo = kRig.Data()->GetParticleInfo()[0];
    EXPECT_FLOAT_EQ(kInfo.m_fLifeSpan, 2.5f);
    const float fSpeed = 4.0f;
    EXPECT_FLOAT_EQ(kInfo.m_kVelocity.x, fSpeed * std::cos(-0.5f) * std::sin(2.0f));
    EXPECT_FLOAT_EQ(kInfo.m_kVelocity.y, fSpeed * std::sin(-0.5f) * std::sin(2.0f));
    EXPECT_FLOAT_EQ(kInfo.m_kVelocity.z, fSpeed * std::cos(2.0f));
    EXPECT_FLOAT_EQ(kRig.Data()->GetRadii()[0], 3.0f);
    EXPECT_FLOAT_EQ(kInfo.m_fLastUpdate, 0.75f);
}

TEST_F(PSysEmitterTest, SkippedParticleDrawsOnlyItsLifeSpan) {
    EmitterRig kRig = MakeEmitterRig(4);
    NiPSysRandomScript kScript({});
    const float afAges[] = {1.0f, 2.0f};
    kRig.m_spEmitter->EmitParticles(0.0f, 2, afAges);
    EXPECT_EQ(kScript.GetDrawCount(), 2u);
    EXPECT_EQ(kRig.m_spEmitter->m_uiPlaced, 0u);
}

TEST_F(PSysEmitterTest, FullDataKeepsTheParticlesMadeSoFar) {
    EmitterRig kRig = MakeEmitterRig(3);
    const std::vector<float> kAges(5, 0.0f);
    kRig.m_spEmitter->EmitParticles(0.0f, 5, kAges.data());
    EXPECT_EQ(kRig.Data()->GetAddedParticleCount(), 3u);
    EXPECT_EQ(kRig.m_spEmitter->m_uiPlaced, 3u);
    kRig.m_spEmitter->EmitParticles(0.0f, 0, nullptr);
    EXPECT_EQ(kRig.Data()->GetAddedParticleCount(), 3u);
}

}  // namespace psys_emitter_test
