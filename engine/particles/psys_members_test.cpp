// Colour data of the colour modifier, modifier lookup of the controllers,
// the emitter controller's interpolators and keys, colliders, meshes of
// emitters and the small helpers.
#include "engine/animation/interpolators.h"
#include "engine/engine_testutil.h"
#include "engine/main/node.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/psys_controllers.h"
#include "engine/particles/psys_helpers.h"
#include "engine/particles/psys_collider_manager.h"
#include "engine/particles/psys_life_modifiers.h"
#include "engine/particles/psys_modifier_kinds.h"
#include "engine/system/raw_alloc.h"

#include <gtest/gtest.h>

namespace psys_members_test {

using PSysMembersTest = NiEngineTest;

NiColorData* ColorDataAt(std::initializer_list<float> kTimes) {
    auto* pkData = new NiColorData;
    auto* pkKeys = static_cast<NiColorKeyLinear*>(NiKeyOperations::NewKeys(
        NiAnimationKey::COLORKEY, NiAnimationKey::LINKEY)(static_cast<std::uint32_t>(kTimes.size())));
    std::uint32_t i = 0;
    for (float fTime : kTimes) {
        pkKeys[i++].m_fTime = fTime;
    }
    pkData->ReplaceKeys(pkKeys, static_cast<std::uint32_t>(kTimes.size()), NiAnimationKey::LINKEY);
    return pkData;
}

TEST_F(PSysMembersTest, ColorDataSetsTheFirstAndLastKeyTimes) {
    NiRefPtr<NiPSysColorModifier> spModifier = new NiPSysColorModifier;
    NiRefPtr<NiColorData> spData = ColorDataAt({0.2f, 0.5f, 0.9f});
    spModifier->SetColorData(spData);
    EXPECT_EQ(spModifier->GetColorData(), spData.Get());
    EXPECT_EQ(spModifier->GetFirstKeyTime(), 0.2f);
    EXPECT_EQ(spModifier->GetLastKeyTime(), 0.9f);

    spModifier->SetColorData(new NiColorData);  // no keys
    EXPECT_EQ(spModifier->GetFirstKeyTime(), 0.0f);
    EXPECT_EQ(spModifier->GetLastKeyTime(), 0.0f);
    spModifier->SetColorData(spData);
    spModifier->SetColorData(nullptr);
    EXPECT_EQ(spModifier->GetLastKeyTime(), 0.0f);
    EXPECT_EQ(spData->GetRefCount(), 1u);
}

class NiTestModifier : public NiPSysModifier {
    NiDeclareRTTI;

public:
    explicit NiTestModifier(const char* pcName) { SetName(pcName); }
};
NiImplementRTTI(NiTestModifier, NiPSysModifier);

// The update work is the particle code's.
class NiTestEmitterCtlr : public NiPSysEmitterCtlr {
    NiDeclareRTTI;

public:
    void Update(float) override {}
    // The name lookup alone (the emitter controller also wants an emitter).
    bool IsInterpTargetSupported(NiObjectNET* pkTarget) const override {
        return NiPSysModifierCtlr::IsInterpTargetSupported(pkTarget);
    }
    NiInterpolator* MakePoseInterpolator(std::uint16_t) override { return nullptr; }
    void CopyPoseToInterpolator(NiInterpolator*, std::uint16_t) override {}
    NiBlendInterpolator* MakeBlendInterpolator(std::uint16_t, bool, bool, float, std::uint8_t) override {
        return nullptr;
    }
    bool IsInterpolatorSupported(NiInterpolator*, std::uint16_t) const override { return false; }
};
NiImplementRTTI(NiTestEmitterCtlr, NiPSysEmitterCtlr);

TEST_F(PSysMembersTest, ControllerFindsItsModifierInTheTargetSystem) {
    NiRefPtr<NiTestEmitterCtlr> spCtlr = new NiTestEmitterCtlr;
    spCtlr->SetModifierName("Emitter");
    spCtlr->GetModifierPointerByName();  // no target
    EXPECT_EQ(spCtlr->GetModifier(), nullptr);

    // A target that is no particle system.
    NiRefPtr<NiNode> spNode = new NiNode;
    spCtlr->SetTarget(spNode);
    EXPECT_FALSE(spCtlr->IsTargetTypeSupported());
    spCtlr->GetModifierPointerByName();
    EXPECT_EQ(spCtlr->GetModifier(), nullptr);

    NiRefPtr<NiParticleSystem> spSystem = new NiParticleSystem;
    NiRefPtr<NiPSysModifier> spEmitter = new NiTestModifier("Emitter");
    spSystem->AddModifier(new NiTestModifier("Age"));
    spSystem->AddModifier(spEmitter);
    spCtlr->SetTarget(spSystem);
    EXPECT_TRUE(spCtlr->IsTargetTypeSupported());
    spCtlr->GetModifierPointerByName();
    EXPECT_EQ(spCtlr->GetModifier(), spEmitter.Get());

    spCtlr->SetModifierName("Missing");
    spCtlr->GetModifierPointerByName();
    EXPECT_EQ(spCtlr->GetModifier(), nullptr);
    spCtlr->SetTarget(nullptr);
}

TEST_F(PSysMembersTest, EmitterControllerPlaysPlainOrHighestWeightedInterpolators) {
    NiRefPtr<NiTestEmitterCtlr> spCtlr = new NiTestEmitterCtlr;
    EXPECT_EQ(spCtlr->GetEffectiveBirthRateInterpolator(), nullptr);
    EXPECT_EQ(spCtlr->GetEffectiveVisibilityInterpolator(), nullptr);

    NiRefPtr<NiFloatInterpolator> spRate = new NiFloatInterpolator;
    spCtlr->SetSlotInterpolator(spRate, 0);
    EXPECT_EQ(spCtlr->GetEffectiveBirthRateInterpolator(), spRate.Get());

    NiRefPtr<NiBlendFloatInterpolator> spBlend = new NiBlendFloatInterpolator;
    NiRefPtr<NiFloatInterpolator> spHeavy = new NiFloatInterpolator;
    spBlend->AddItem(spRate, 0.2f, 0, 1.0f);
    spBlend->AddItem(spHeavy, 0.8f, 0, 1.0f);
    spCtlr->SetSlotInterpolator(spBlend, 0);
    EXPECT_EQ(spCtlr->GetEffectiveBirthRateInterpolator(), spHeavy.Get());
    // A bool blend is not a birth-rate interpolator.
    spCtlr->SetSlotInterpolator(new NiBlendBoolInterpolator, 0);
    EXPECT_EQ(spCtlr->GetEffectiveBirthRateInterpolator(), nullptr);

    NiRefPtr<NiBoolInterpolator> spVisible = new NiBoolInterpolator;
    NiRefPtr<NiBlendBoolInterpolator> spBoolBlend = new NiBlendBoolInterpolator;
    spBoolBlend->AddItem(spVisible, 0.1f, 0, 1.0f);
    spCtlr->SetVisibilityInterpolator(spBoolBlend);
    EXPECT_EQ(spCtlr->GetEffectiveVisibilityInterpolator(), spVisible.Get());
    spCtlr->SetVisibilityInterpolator(spRate);  // a float one is not a visibility interpolator
    EXPECT_EQ(spCtlr->GetEffectiveVisibilityInterpolator(), nullptr);
    spCtlr = nullptr;
    EXPECT_EQ(spRate->GetRefCount(), 2u);  // only the float blend still holds it
}

TEST_F(PSysMembersTest, EmitterControllerDataKeySetters) {
    auto NewFloatKeys = [](std::uint32_t uiCount, NiAnimationKey::KeyType eType) {
        return static_cast<NiFloatKey*>(NiKeyOperations::NewKeys(NiAnimationKey::FLOATKEY, eType)(uiCount));
    };
    auto NewBoolKeys = [](std::uint32_t uiCount) {
        return static_cast<NiBoolKey*>(
            NiKeyOperations::NewKeys(NiAnimationKey::BOOLKEY, NiAnimationKey::HOLDKEY)(uiCount));
    };
    NiRefPtr<NiPSysEmitterCtlrData> spData = new NiPSysEmitterCtlrData;
    EXPECT_TRUE(spData->SetBirthRateKeys(NewFloatKeys(3, NiAnimationKey::BEZKEY), 3, NiAnimationKey::BEZKEY));
    EXPECT_EQ(spData->GetNumBirthRateKeys(), 3u);
    EXPECT_EQ(spData->GetBirthRateKeyType(), NiAnimationKey::BEZKEY);
    EXPECT_EQ(spData->GetBirthRateKeySize(), sizeof(NiFloatKeyBezier));
    // Replaced by keys of another type: the old array goes with its own type.
    EXPECT_TRUE(spData->SetBirthRateKeys(NewFloatKeys(1, NiAnimationKey::LINKEY), 1, NiAnimationKey::LINKEY));
    EXPECT_EQ(spData->GetBirthRateKeySize(), sizeof(NiFloatKeyLinear));

    EXPECT_TRUE(spData->SetVisibilityKeys(NewBoolKeys(2), 2, NiAnimationKey::HOLDKEY));
    EXPECT_EQ(spData->GetNumVisibilityKeys(), 2u);
    EXPECT_EQ(spData->GetVisibilityKeySize(), sizeof(NiBoolKeyHold));
    // No count clears all four.
    NiBoolKey* pkKeys = NewBoolKeys(1);
    EXPECT_TRUE(spData->SetVisibilityKeys(pkKeys, 0, NiAnimationKey::HOLDKEY));
    EXPECT_EQ(spData->GetNumVisibilityKeys(), 0u);
    EXPECT_EQ(spData->GetVisibilityKeys(), nullptr);
    EXPECT_EQ(spData->GetVisibilityKeyType(), NiAnimationKey::NULLKEY);
    EXPECT_EQ(spData->GetVisibilityKeySize(), 0u);
    // Types bool keys do not have (linear, Bezier) are refused.
    EXPECT_FALSE(spData->SetVisibilityKeys(pkKeys, 1, NiAnimationKey::BEZKEY));
    EXPECT_FALSE(spData->SetVisibilityKeys(pkKeys, 1, NiAnimationKey::LINKEY));
    EXPECT_EQ(spData->GetVisibilityKeys(), nullptr);
    NiKeyOperations::FreeKeys(NiAnimationKey::BOOLKEY, NiAnimationKey::HOLDKEY, pkKeys);
}

TEST_F(PSysMembersTest, CollidersMeshesAndReferencesAreReleased) {
    NiRefPtr<NiPSysCollider> spLast = new NiPSysSphericalCollider;
    {
        NiRefPtr<NiPSysColliderManager> spManager = new NiPSysColliderManager;
        NiRefPtr<NiPSysCollider> spFirst = new NiPSysPlanarCollider;
        spFirst->SetNext(spLast);
        spManager->SetColliders(spFirst);
        EXPECT_EQ(spManager->GetColliders()->GetNext(), spLast.Get());
        EXPECT_EQ(spLast->GetRefCount(), 2u);
    }
    EXPECT_EQ(spLast->GetRefCount(), 1u);

    // A long chain held only by its head goes without recursing.
    {
        NiRefPtr<NiPSysCollider> spHead = new NiPSysPlanarCollider;
        NiPSysCollider* pkTail = spHead;
        for (int i = 0; i < 200000; ++i) {
            NiPSysCollider* pkNext = new NiPSysPlanarCollider;
            pkTail->SetNext(pkNext);
            pkTail = pkNext;
        }
    }

    NiRefPtr<NiNode> spMesh = new NiNode;
    {
        NiRefPtr<NiPSysMeshEmitter> spEmitter = new NiPSysMeshEmitter;
        spEmitter->GetEmitterMeshes().Add(spMesh);
        spEmitter->GetMeshInstances().Add(spMesh);
        NiRefPtr<NiPSysMeshUpdateModifier> spUpdate = new NiPSysMeshUpdateModifier;
        spUpdate->GetMeshes().Add(spMesh);
        EXPECT_EQ(spMesh->GetRefCount(), 4u);

        NiPSysReferenceHolder* pkHolder = new NiPSysReferenceHolder;
        pkHolder->IncRefCount();
        EXPECT_EQ(pkHolder->GetReference(), nullptr);
        pkHolder->SetReference(spMesh);
        EXPECT_EQ(spMesh->GetRefCount(), 5u);
        pkHolder->DecRefCount();
    }
    EXPECT_EQ(spMesh->GetRefCount(), 1u);
}

TEST_F(PSysMembersTest, FloatArrayCapacityChange) {
    auto* pfValues = static_cast<float*>(NiMalloc(3 * sizeof(float)));
    pfValues[0] = 1.0f;
    pfValues[1] = 2.0f;
    pfValues[2] = 3.0f;
    pfValues = NiPSysResizeFloatArray(pfValues, 2, 5);  // the two used values kept
    ASSERT_NE(pfValues, nullptr);
    EXPECT_EQ(pfValues[0], 1.0f);
    EXPECT_EQ(pfValues[1], 2.0f);
    EXPECT_EQ(pfValues[2], 0.0f);
    EXPECT_EQ(pfValues[4], 0.0f);
    pfValues = NiPSysResizeFloatArray(pfValues, 5, 1);  // shrinking keeps what fits
    EXPECT_EQ(pfValues[0], 1.0f);
    EXPECT_EQ(NiPSysResizeFloatArray(pfValues, 1, 0), nullptr);
    float* pfNew = NiPSysResizeFloatArray(nullptr, 4, 2);  // nothing to copy from
    EXPECT_EQ(pfNew[1], 0.0f);
    NiFree(pfNew);
}

}  // namespace psys_members_test
