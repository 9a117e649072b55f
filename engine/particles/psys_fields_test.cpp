// Force fields: the rules of the six fields, their range and the particles
// they leave alone.
#include "engine/engine_testutil.h"
#include "engine/main/ni_math.h"
#include "engine/main/node.h"
#include "engine/particles/psys_fields.h"
#include "engine/particles/psys_testutil.h"
#include "platform/win/crt_rand.h"

#include <gtest/gtest.h>

#include <cmath>

namespace psys_fields_test {

// A system at the origin with one field on a node at the field position.
class PSysFieldsTest : public NiEngineTest {
protected:
    void SetUp() override {
        NiEngineTest::SetUp();
        m_spSystem = NiMakeTestSystem(8);
        m_spFieldNode = new NiNode;
    }
    void TearDown() override {
        m_spSystem = nullptr;
        m_spFieldNode = nullptr;
        NiEngineTest::TearDown();
    }
    void Attach(NiPSysFieldModifier* pkField, float fMagnitude) {
        pkField->SetFieldObj(m_spFieldNode);
        pkField->SetMagnitude(fMagnitude);
        m_spSystem->AddModifier(pkField);
        m_spSystem->Update(0.0f);
        m_spFieldNode->Update(0.0f);
    }
    std::uint16_t Add(const NiPoint3& kPosition, const NiPoint3& kVelocity = NiPoint3(0, 0, 0),
                      float fLastUpdate = 0.0f) {
        return NiAddTestParticle(Data(), {kPosition, kVelocity, 0.0f, 10.0f, fLastUpdate});
    }
    NiPSysData* Data() { return m_spSystem->GetPSysData(); }
    const NiPoint3& Velocity(std::uint16_t us) { return Data()->GetParticleInfo()[us].m_kVelocity; }

    NiParticleSystemPtr m_spSystem;
    NiNodePtr m_spFieldNode;
};

TEST_F(PSysFieldsTest, GravityWithAttenuationTwoIsFullWithinDistanceOne) {
    auto* pkField = new NiPSysGravityFieldModifier;
    pkField->SetDirection(NiPoint3(0, 0, -2));
    pkField->SetAttenuation(2.0f);
    Attach(pkField, 4.0f);
    std::uint16_t usNear = Add(NiPoint3(0.5f, 0, 0));
    std::uint16_t usFar = Add(NiPoint3(2, 0, 0));
    std::uint16_t usNow = Add(NiPoint3(0, 0, 0), NiPoint3(0, 0, 0), 1.0f);  // no time passed
    pkField->Update(1.0f, Data());
    EXPECT_FLOAT_EQ(Velocity(usNear).z, -4.0f);
    EXPECT_FLOAT_EQ(Velocity(usFar).z, -1.0f);  // 1 / r^2
    EXPECT_EQ(Velocity(usNow), NiPoint3(0, 0, 0));
}

TEST_F(PSysFieldsTest, FieldsLeaveParticlesOutsideTheirRangeAlone) {
    auto* pkField = new NiPSysGravityFieldModifier;
    pkField->SetUseMaxDistance(true);
    pkField->SetMaxDistance(3.0f);
    Attach(pkField, 1.0f);
    std::uint16_t usIn = Add(NiPoint3(3, 0, 0));
    std::uint16_t usOut = Add(NiPoint3(3.1f, 0, 0));
    pkField->Update(1.0f, Data());
    EXPECT_FLOAT_EQ(Velocity(usIn).y, 1.0f);
    EXPECT_EQ(Velocity(usOut), NiPoint3(0, 0, 0));
}

TEST_F(PSysFieldsTest, FieldsFollowTheirObjectInTheSystemsSpace) {
    auto* pkField = new NiPSysRadialFieldModifier;
    Attach(pkField, 1.0f);
    m_spFieldNode->SetTranslate(NiPoint3(1, 0, 0));
    m_spFieldNode->Update(0.0f);
    std::uint16_t us = Add(NiPoint3(3, 0, 0));
    pkField->Update(0.5f, Data());
    EXPECT_FLOAT_EQ(Velocity(us).x, 1.0f);  // offset 2 times 0.5
}

TEST_F(PSysFieldsTest, VortexSpinsAroundItsAxisAndSkipsNonFinitePushes) {
    auto* pkField = new NiPSysVortexFieldModifier;
    pkField->SetDirection(NiPoint3(0, 0, 1));
    Attach(pkField, 2.0f);
    std::uint16_t us = Add(NiPoint3(1, 0, 5));
    pkField->Update(1.0f, Data());
    EXPECT_NEAR(Velocity(us).x, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(Velocity(us).y, 2.0f);

    // Near the origin a large attenuation divides by zero: no push.
    pkField->SetAttenuation(100.0f);
    std::uint16_t usNear = Add(NiPoint3(1e-3f, 0, 0));
    pkField->Update(2.0f, Data());
    EXPECT_EQ(Velocity(usNear), NiPoint3(0, 0, 0));
}

TEST_F(PSysFieldsTest, DragStopsWhenTheStepReachesOneAndNeedsADirectionWhenAsked) {
    auto* pkField = new NiPSysDragFieldModifier;
    Attach(pkField, 0.5f);
    std::uint16_t usSlowed = Add(NiPoint3(0, 0, 0), NiPoint3(4, 0, 0));
    std::uint16_t usStopped = Add(NiPoint3(0, 0, 0), NiPoint3(4, 0, 0), -2.0f);
    pkField->Update(1.0f, Data());
    EXPECT_FLOAT_EQ(Velocity(usSlowed).x, 2.0f);
    EXPECT_EQ(Velocity(usStopped), NiPoint3(0, 0, 0));

    // Use direction with a zero direction: nothing to measure against.
    pkField->SetUseDirection(true);
    pkField->SetDirection(NiPoint3(0, 0, 0));
    pkField->Update(2.0f, Data());
    EXPECT_FLOAT_EQ(Velocity(usSlowed).x, 2.0f);
}

TEST_F(PSysFieldsTest, TurbulenceWithFrequencyTwoKicksEveryHalfSecond) {
    auto* pkField = new NiPSysTurbulenceFieldModifier;
    pkField->SetFrequency(2.0f);
    EXPECT_FLOAT_EQ(pkField->GetPeriod(), 0.5f);
    Attach(pkField, 1.0f);
    std::uint16_t us = Add(NiPoint3(0, 0, 0));
    const float afTimes[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.4f, 1.5f};
    const bool abKicks[] = {true, false, true, false, true, false, true};
    for (int i = 0; i < 7; ++i) {
        Data()->GetParticleInfo()[us].m_kVelocity = NiPoint3(0, 0, 0);
        win::srand(1);
        pkField->Update(afTimes[i], Data());
        EXPECT_EQ(Velocity(us) != NiPoint3(0, 0, 0), abKicks[i]) << afTimes[i];
    }
    // The kick draws x, y and z in that order.
    Data()->GetParticleInfo()[us].m_kVelocity = NiPoint3(0, 0, 0);
    win::srand(7);
    const float fX = NiSymmetricRandom();
    const float fY = NiSymmetricRandom();
    const float fZ = NiSymmetricRandom();
    win::srand(7);
    pkField->Update(3.0f, Data());
    EXPECT_EQ(Velocity(us), NiPoint3(fX, fY, fZ));

    NiRefPtr<NiPSysTurbulenceFieldModifier> spSlow = new NiPSysTurbulenceFieldModifier;
    spSlow->SetFrequency(0.0f);
    EXPECT_EQ(spSlow->GetPeriod(), 10000.0f);
}

TEST_F(PSysFieldsTest, AirFieldBlowsTowardsWindSpeedAndSkipsAZeroMaxDistance) {
    auto* pkField = new NiPSysAirFieldModifier;
    pkField->SetDirection(NiPoint3(0, 0, 0.5f));
    pkField->SetAirFriction(0.5f);
    Attach(pkField, 2.0f);
    std::uint16_t usStill = Add(NiPoint3(1, 0, 0));
    std::uint16_t usFast = Add(NiPoint3(1, 0, 0), NiPoint3(0, 0, 3));
    pkField->Update(1.0f, Data());
    EXPECT_FLOAT_EQ(Velocity(usStill).z, 1.0f);  // friction 0.5 of wind 2
    EXPECT_FLOAT_EQ(Velocity(usFast).z, 3.0f);   // already faster than the wind

    pkField->SetUseMaxDistance(true);
    pkField->SetMaxDistance(0.0f);
    pkField->SetAttenuation(1.0f);
    Data()->GetParticleInfo()[usStill].m_kVelocity = NiPoint3(0, 0, 0);
    Data()->GetVertices()[usStill] = NiPoint3(0, 0, 0);  // inside the zero range
    pkField->Update(2.0f, Data());
    EXPECT_EQ(Velocity(usStill), NiPoint3(0, 0, 0));
}

TEST_F(PSysFieldsTest, AirDirectionShorterThanTheToleranceCountsAsZero) {
    NiRefPtr<NiPSysAirFieldModifier> spField = new NiPSysAirFieldModifier;
    EXPECT_EQ(spField->GetUnitDirection(), NiPoint3(-1, 0, 0));
    spField->SetDirection(NiPoint3(5e-7f, 0, 0));
    EXPECT_EQ(spField->GetDirection(), NiPoint3(5e-7f, 0, 0));
    EXPECT_EQ(spField->GetUnitDirection(), NiPoint3(1, 0, 0));
    spField->SetDirection(NiPoint3(0, 0, -2e-6f));
    EXPECT_EQ(spField->GetUnitDirection(), NiPoint3(0, 0, -1));
}

}  // namespace psys_fields_test
