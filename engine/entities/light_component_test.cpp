#include "engine/engine_testutil.h"
#include "engine/entities/component_placement.h"
#include "engine/entities/general_entity.h"
#include "engine/entities/light_component.h"
#include "engine/entities/transformation_component.h"
#include "engine/main/node.h"

#include <gtest/gtest.h>

namespace light_component_test {

using NiLC = NiLightComponent;

// A component that publishes a fixed node as "Scene Root Pointer".
class NiFixedRootComponent : public NiFixedPropertyComponent {
public:
    explicit NiFixedRootComponent(NiNode* pkRoot) : m_spRoot(pkRoot) {}
    NiSharedString ReadClassName() override { return "FixedRoot"; }
    NiTemplateID ReadTemplateID() override { return NiTemplateID(); }
    NiSharedString ReadName() override { return "FixedRoot"; }
    void Update(PropertyAccessInterface*, float, EntityErrorSink*, AssetLoadService*) override {}
    ComponentInterface* Clone(bool) override { return new NiFixedRootComponent(m_spRoot); }
    using PropertyAccessInterface::ReadValue;
    bool ReadValue(const NiSharedString& kName, NiObject*& pkValue, std::uint32_t uiIndex) override {
        if (!Is(kName, NiComponentTexts::ms_kSceneRootPointer, uiIndex)) {
            return false;
        }
        pkValue = m_spRoot;
        return true;
    }
    NiNodePtr m_spRoot;

protected:
    const NiFixedPropertyInfo* GetPropertyTable(std::uint32_t& uiCount) const override {
        static const NiFixedPropertyInfo s_kInfo = {&NiComponentTexts::ms_kSceneRootPointer,
                                                    &NiEntityTypeNames::ms_kNiObjectPointer, nullptr};
        uiCount = 1;
        return &s_kInfo;
    }
};

class LightComponentTest : public NiEngineTest {
protected:
    static NiRefPtr<NiGeneralEntity> MakeEntity(const char* pcName, ComponentInterface* pkComponent) {
        NiRefPtr<NiGeneralEntity> sp = new NiGeneralEntity(pcName, NiTemplateID(), 2);
        sp->AttachComponent(
            new NiTransformationComponent(NiPoint3(0.0f, 0.0f, 5.0f), NiMatrix3::IDENTITY, 1.0f), false);
        sp->AttachComponent(pkComponent, false);
        return sp;
    }
    static std::uint32_t Used(NiLC* pk) {
        std::uint32_t ui = 0;
        EXPECT_TRUE(pk->ReadElementCount(NiLC::ms_kAffectedEntitiesName, ui));
        return ui;
    }
};

TEST_F(LightComponentTest, FirstUpdateBuildsTheDefaultSpotLight) {
    NiRefPtr<NiLC> sp = new NiLC;
    NiRefPtr<NiGeneralEntity> spEntity = MakeEntity("Lamp", sp);
    NiPoint3 kDirection(1.0f, 1.0f, 1.0f);
    ASSERT_TRUE(sp->ReadValue(NiLC::ms_kDirectionName, kDirection, 0));
    EXPECT_EQ(kDirection, NiPoint3(0.0f, 0.0f, 0.0f));
    spEntity->Update(nullptr, 0.0f, nullptr, nullptr);
    auto* pkSpot = NiDynamicCast<NiSpotLight>(sp->GetEngineLight());
    ASSERT_NE(pkSpot, nullptr);
    EXPECT_EQ(pkSpot->GetOuterSpotAngle(), 22.5f);
    EXPECT_EQ(pkSpot->GetInnerSpotAngle(), 21.5f);
    EXPECT_EQ(pkSpot->GetSpotExponent(), 1.0f);
    EXPECT_EQ(pkSpot->GetTranslate(), NiPoint3(0.0f, 0.0f, 5.0f));
    EXPECT_EQ(sp->GetStateBits(), 0u);
    NiObject* pkRoot = nullptr;
    ASSERT_TRUE(spEntity->ReadValue(NiComponentTexts::ms_kSceneRootPointer, pkRoot, 0));
    EXPECT_EQ(pkRoot, pkSpot);
}

TEST_F(LightComponentTest, LightTypeTakesOnlyTheFourKinds) {
    NiRefPtr<NiLC> sp = new NiLC;
    NiRefPtr<NiGeneralEntity> spEntity = MakeEntity("Lamp", sp);
    spEntity->Update(nullptr, 0.0f, nullptr, nullptr);
    NiRefPtr<NiLight> spOld = sp->GetEngineLight();
    EXPECT_FALSE(sp->WriteValue(NiLC::ms_kLightTypeName, NiSharedString("Laser"), 0));
    NiSharedString kType;
    ASSERT_TRUE(sp->ReadValue(NiLC::ms_kLightTypeName, kType, 0));
    EXPECT_EQ(kType, NiLC::ms_kSpotName);
    EXPECT_EQ(sp->GetEngineLight(), spOld);
    ASSERT_TRUE(sp->WriteValue(NiLC::ms_kAttenLinearName, 0.5f, 0));
    ASSERT_TRUE(sp->WriteValue(NiLC::ms_kLightTypeName, NiLC::ms_kPointName, 0));
    EXPECT_EQ(sp->GetEngineLight(), nullptr);
    spEntity->Update(nullptr, 0.1f, nullptr, nullptr);
    NiLight* pkLight = sp->GetEngineLight();
    ASSERT_NE(pkLight, nullptr);
    EXPECT_EQ(NiDynamicCast<NiSpotLight>(pkLight), nullptr);
    ASSERT_NE(NiDynamicCast<NiPointLight>(pkLight), nullptr);
    EXPECT_EQ(static_cast<NiPointLight*>(pkLight)->GetLinearAttenuation(), 0.5f);
}

TEST_F(LightComponentTest, EqualValuesLeaveTheSettingsClean) {
    NiRefPtr<NiLC> sp = new NiLC;
    NiRefPtr<NiGeneralEntity> spEntity = MakeEntity("Lamp", sp);
    spEntity->Update(nullptr, 0.0f, nullptr, nullptr);
    std::uint32_t uiRevision = sp->GetEngineLight()->GetRevisionID();
    EXPECT_TRUE(sp->WriteValue(NiLC::ms_kDimmerName, 1.0f, 0));
    EXPECT_TRUE(sp->WriteValue(NiLC::ms_kDiffuseColorName, NiColor(1.0f, 1.0f, 1.0f), 0));
    EXPECT_EQ(sp->GetStateBits() & NiLC::SETTINGS_CHANGED, 0u);
    EXPECT_TRUE(sp->WriteValue(NiLC::ms_kDimmerName, 0.25f, 0));
    EXPECT_NE(sp->GetStateBits() & NiLC::SETTINGS_CHANGED, 0u);
    spEntity->Update(nullptr, 0.1f, nullptr, nullptr);
    EXPECT_EQ(sp->GetEngineLight()->GetDimmer(), 0.25f);
    // Dimmer, three colours, three attenuations, two angles and the exponent.
    EXPECT_EQ(sp->GetEngineLight()->GetRevisionID(), uiRevision + 10u);
}

TEST_F(LightComponentTest, SpotAngleSetsTheOuterAngleAndClearsTheInner) {
    NiRefPtr<NiLC> sp = new NiLC;
    ASSERT_TRUE(sp->WriteValue(NiLC::ms_kSpotAngleName, 30.0f, 0));
    float f = 0.0f;
    ASSERT_TRUE(sp->ReadValue(NiLC::ms_kSpotOuterName, f, 0));
    EXPECT_EQ(f, 30.0f);
    ASSERT_TRUE(sp->ReadValue(NiLC::ms_kSpotInnerName, f, 0));
    EXPECT_EQ(f, 0.0f);
    EXPECT_FALSE(sp->ReadValue(NiLC::ms_kSpotAngleName, f, 0));
    EXPECT_FALSE(sp->WriteValue(NiLC::ms_kDimmerName, 1.0f, 1));
}

TEST_F(LightComponentTest, AffectedEntityIndexesSetTheUsedSize) {
    NiRefPtr<NiLC> sp = new NiLC;
    NiRefPtr<NiGeneralEntity> spOther = new NiGeneralEntity("Other", NiTemplateID(), 1);
    ASSERT_TRUE(sp->WriteValue(NiLC::ms_kAffectedEntitiesName, spOther.Get(), 5));
    EXPECT_EQ(Used(sp), 6u);
    EntityInterface* pk = nullptr;
    ASSERT_TRUE(sp->ReadValue(NiLC::ms_kAffectedEntitiesName, pk, 5));
    EXPECT_EQ(pk, spOther.Get());
    ASSERT_TRUE(sp->ReadValue(NiLC::ms_kAffectedEntitiesName, pk, 9));
    EXPECT_EQ(pk, nullptr);
    ASSERT_TRUE(sp->WriteValue(NiLC::ms_kAffectedEntitiesName, static_cast<EntityInterface*>(nullptr), 5));
    EXPECT_EQ(Used(sp), 0u);
    // 16-bit indexes: 65535 and above would wrap.
    EXPECT_FALSE(sp->WriteValue(NiLC::ms_kAffectedEntitiesName, spOther.Get(), 65535));
    EXPECT_FALSE(sp->WriteValue(NiLC::ms_kAffectedEntitiesName, spOther.Get(), 0x10005));
    EXPECT_EQ(Used(sp), 0u);
    ASSERT_TRUE(sp->WriteValue(NiLC::ms_kAffectedEntitiesName, spOther.Get(), 65534));
    EXPECT_EQ(Used(sp), 65535u);
    bool bDone = false;
    ASSERT_TRUE(sp->ResizeElements(NiLC::ms_kAffectedEntitiesName, 2, bDone));
    EXPECT_TRUE(bDone);
    EXPECT_EQ(Used(sp), 0u);
}

TEST_F(LightComponentTest, LitScenesAreAttachedAndDetached) {
    NiRefPtr<NiLC> sp = new NiLC;
    NiRefPtr<NiGeneralEntity> spLamp = MakeEntity("Lamp", sp);
    NiNodePtr spRoot = new NiNode;
    NiRefPtr<NiGeneralEntity> spLit = MakeEntity("Lit", new NiFixedRootComponent(spRoot));
    sp->WriteValue(NiLC::ms_kAffectedEntitiesName, spLit.Get(), 0);
    spLamp->Update(nullptr, 0.0f, nullptr, nullptr);
    ASSERT_NE(sp->GetEngineLight(), nullptr);
    EXPECT_FALSE(sp->GetEngineLight()->GetAffectedNodeList().IsEmpty());
    EXPECT_EQ(sp->GetStateBits() & NiLC::ATTACH_PENDING, 0u);
    sp->WriteValue(NiLC::ms_kAffectedEntitiesName, static_cast<EntityInterface*>(nullptr), 0);
    EXPECT_TRUE(sp->GetEngineLight()->GetAffectedNodeList().IsEmpty());
}

TEST_F(LightComponentTest, AnEntityFreedWhileListedIsNotReadAgain) {
    NiRefPtr<NiLC> sp = new NiLC;
    NiRefPtr<NiGeneralEntity> spLamp = MakeEntity("Lamp", sp);
    NiRefPtr<NiGeneralEntity> spLit = new NiGeneralEntity("Lit", NiTemplateID(), 1);
    sp->WriteValue(NiLC::ms_kAffectedEntitiesName, spLit.Get(), 3);
    NiRefPtr<NiLC> spClone = static_cast<NiLC*>(sp->Clone(false));
    spLit = nullptr;  // the last reference: the entity is freed
    spLamp->Update(nullptr, 0.0f, nullptr, nullptr);
    EntityInterface* pk = reinterpret_cast<EntityInterface*>(1);
    ASSERT_TRUE(sp->ReadValue(NiLC::ms_kAffectedEntitiesName, pk, 3));
    EXPECT_EQ(pk, nullptr);
    ASSERT_TRUE(spClone->ReadValue(NiLC::ms_kAffectedEntitiesName, pk, 3));
    EXPECT_EQ(pk, nullptr);
    sp->WriteValue(NiLC::ms_kAffectedEntitiesName, static_cast<EntityInterface*>(nullptr), 3);
    EXPECT_EQ(Used(sp), 0u);
}

}  // namespace light_component_test
