// Modifier controllers: the modifier found by name, the target tests of the
// float families, clamped and squared values and updates without a
// modifier.
#include "engine/animation/key_interpolators.h"
#include "engine/engine_testutil.h"
#include "engine/particles/psys_fields.h"
#include "engine/particles/psys_force_modifiers.h"
#include "engine/particles/psys_modifier_ctlrs.h"
#include "engine/particles/psys_testutil.h"

#include <gtest/gtest.h>

namespace psys_modifier_ctlrs_test {

using PSysModifierCtlrTest = NiEngineTest;

TEST_F(PSysModifierCtlrTest, AirFieldControllersClampToTheUnitRange) {
    NiParticleSystemPtr spSystem = NiMakeTestSystem(4);
    NiRefPtr<NiPSysAirFieldModifier> spAir = new NiPSysAirFieldModifier;
    spAir->SetName("Air");
    spSystem->AddModifier(spAir);
    NiRefPtr<NiPSysAirFieldSpreadCtlr> spCtlr = new NiPSysAirFieldSpreadCtlr;
    spCtlr->SetModifierName("Air");
    spCtlr->SetTarget(spSystem);
    ASSERT_EQ(spCtlr->GetModifier(), spAir.Get());
    EXPECT_TRUE(spCtlr->IsTargetTypeSupported());
    spCtlr->SetModifierValue(1.5f);
    EXPECT_EQ(spAir->GetSpread(), 1.0f);
    spCtlr->SetModifierValue(-0.2f);
    EXPECT_EQ(spAir->GetSpread(), 0.0f);
    spCtlr->SetModifierValue(0.25f);
    float fValue = -1.0f;
    spCtlr->GetModifierValue(fValue);
    EXPECT_EQ(fValue, 0.25f);
    spCtlr->SetTarget(nullptr);
}

TEST_F(PSysModifierCtlrTest, MaxDistanceStoresTheValueAndItsSquare) {
    NiParticleSystemPtr spSystem = NiMakeTestSystem(4);
    NiRefPtr<NiPSysRadialFieldModifier> spField = new NiPSysRadialFieldModifier;
    spField->SetName("Field");
    spSystem->AddModifier(spField);
    NiRefPtr<NiPSysFieldMaxDistanceCtlr> spCtlr = new NiPSysFieldMaxDistanceCtlr;
    spCtlr->SetModifierName("Field");
    spCtlr->SetTarget(spSystem);
    spCtlr->SetModifierValue(10.0f);
    EXPECT_EQ(spField->GetMaxDistance(), 10.0f);
    EXPECT_EQ(spField->GetMaxDistanceSqr(), 100.0f);
    spCtlr->SetTarget(nullptr);
}

TEST_F(PSysModifierCtlrTest, TargetTestsNeedTheNamedModifierOfTheFamily) {
    NiParticleSystemPtr spSystem = NiMakeTestSystem(4);
    NiRefPtr<NiPSysGravityModifier> spGravity = new NiPSysGravityModifier;
    spGravity->SetName("Gravity");
    spSystem->AddModifier(spGravity);

    NiRefPtr<NiPSysEmitterSpeedCtlr> spSpeed = new NiPSysEmitterSpeedCtlr;
    spSpeed->SetModifierName("Gravity");
    spSpeed->SetTarget(spSystem);
    EXPECT_FALSE(spSpeed->IsTargetTypeSupported());

    NiRefPtr<NiPSysGravityStrengthCtlr> spStrength = new NiPSysGravityStrengthCtlr;
    spStrength->SetModifierName("Gravity");
    spStrength->SetTarget(spSystem);
    EXPECT_TRUE(spStrength->IsTargetTypeSupported());
    EXPECT_STREQ(spStrength->GetControllerID(), "Gravity");

    // No modifier of the name: none found, the test fails and an update
    // changes nothing.
    NiRefPtr<NiPSysGravityStrengthCtlr> spMissing = new NiPSysGravityStrengthCtlr;
    spMissing->SetModifierName("Wind");
    spMissing->SetSlotInterpolator(new NiFloatInterpolator(7.0f));
    spMissing->SetTarget(spSystem);
    spMissing->SetActive(true);
    EXPECT_EQ(spMissing->GetModifier(), nullptr);
    EXPECT_FALSE(spMissing->IsTargetTypeSupported());
    spMissing->Update(1.0f);
    EXPECT_EQ(spGravity->GetStrength(), 1.0f);

    // The found one plays its interpolator into the field.
    spStrength->SetSlotInterpolator(new NiFloatInterpolator(7.0f));
    spStrength->SetActive(true);
    spStrength->SetBeginKeyTime(0.0f);
    spStrength->SetEndKeyTime(10.0f);
    spStrength->Update(1.0f);
    EXPECT_EQ(spGravity->GetStrength(), 7.0f);

    spSpeed->SetTarget(nullptr);
    spStrength->SetTarget(nullptr);
    spMissing->SetTarget(nullptr);
}

// Counts SetActive calls.
class CountingModifier : public NiPSysModifier {
public:
    void SetActive(bool bActive) override {
        ++m_uiCalls;
        NiPSysModifier::SetActive(bActive);
    }
    std::uint32_t m_uiCalls = 0;
};

TEST_F(PSysModifierCtlrTest, ActiveControllerCallsSetActiveOnlyOnAChange) {
    NiParticleSystemPtr spSystem = NiMakeTestSystem(4);
    NiRefPtr<CountingModifier> spModifier = new CountingModifier;
    spModifier->SetName("Any");
    spSystem->AddModifier(spModifier);
    NiRefPtr<NiPSysModifierActiveCtlr> spCtlr = new NiPSysModifierActiveCtlr;
    spCtlr->SetModifierName("Any");
    spCtlr->SetTarget(spSystem);
    spCtlr->SetModifierValue(true);
    EXPECT_EQ(spModifier->m_uiCalls, 0u);
    spCtlr->SetModifierValue(false);
    EXPECT_EQ(spModifier->m_uiCalls, 1u);
    EXPECT_FALSE(spModifier->GetActive());
    spCtlr->SetTarget(nullptr);
}

}  // namespace psys_modifier_ctlrs_test
