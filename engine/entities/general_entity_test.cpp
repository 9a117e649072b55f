#include "engine/engine_testutil.h"
#include "engine/entities/camera_component.h"
#include "engine/entities/general_component.h"
#include "engine/entities/general_entity.h"
#include "engine/entities/transformation_component.h"

#include <gtest/gtest.h>

class GeneralEntityTest : public NiEngineTest {
protected:
    static NiTemplateID Id(std::uint8_t uc) {
        return NiTemplateID(uc, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    }
    static NiGeneralComponent* General(std::uint8_t ucId, const char* pcProperty) {
        auto* pk = new NiGeneralComponent;
        pk->WriteTemplateID(Id(ucId));
        if (pcProperty) {
            NiSharedString kName(pcProperty);
            pk->DefineProperty(kName, kName, NiEntityTypeNames::ms_kFloat, NiEntityTypeNames::ms_kFloat, "");
        }
        return pk;
    }
};

TEST_F(GeneralEntityTest, EmptyEntityAnswersNothing) {
    NiRefPtr<NiGeneralEntity> sp = new NiGeneralEntity;
    float f = 0.0f;
    EXPECT_FALSE(sp->ReadValue(NiSharedString("Scale"), f, 0));
    EXPECT_EQ(sp->CountComponents(), 0u);
    NiPropertyNameArray kNames;
    sp->ListPropertyNames(kNames);
    EXPECT_EQ(kNames.GetSize(), 0u);
    bool bHas = false;
    EXPECT_FALSE(sp->ListsProperty(NiSharedString("Scale"), bHas));
    EXPECT_FALSE(bHas);
    EXPECT_EQ(sp->ComponentAt(0), nullptr);
    EXPECT_FALSE(sp->DetachComponentAt(0, false));
    EXPECT_FALSE(sp->AttachComponent(nullptr, false));
    EXPECT_STREQ(sp->ReadInterfaceKind().c_str(), "Entity Interface");
}

TEST_F(GeneralEntityTest, PropertiesGoToTheFirstComponentThatAnswers) {
    NiRefPtr<NiGeneralEntity> sp = new NiGeneralEntity;
    ASSERT_TRUE(sp->AttachComponent(new NiTransformationComponent, true));
    ASSERT_TRUE(sp->AttachComponent(General(1, "Speed"), true));
    ASSERT_TRUE(sp->WriteValue(NiSharedString("Speed"), 4.0f, 0));
    ASSERT_TRUE(sp->WriteValue(NiTransformationComponent::ms_kScaleName, -2.0f, 0));
    float f = 0.0f;
    ASSERT_TRUE(sp->ReadValue(NiSharedString("Speed"), f, 0));
    EXPECT_EQ(f, 4.0f);
    ASSERT_TRUE(sp->ReadValue(NiTransformationComponent::ms_kScaleName, f, 0));
    EXPECT_EQ(f, -2.0f);
    EXPECT_FALSE(sp->ReadValue(NiTransformationComponent::ms_kScaleName, f, 1));
    NiPoint3 k;
    EXPECT_FALSE(sp->ReadValue(NiTransformationComponent::ms_kScaleName, k, 0));
    bool bHas = false;
    EXPECT_TRUE(sp->ListsProperty(NiSharedString("Speed"), bHas));
    EXPECT_TRUE(bHas);
}

TEST_F(GeneralEntityTest, AttachAndDetachChecks) {
    NiRefPtr<NiGeneralEntity> sp = new NiGeneralEntity;
    NiRefPtr<NiCameraComponent> spCamera = new NiCameraComponent;
    EXPECT_FALSE(sp->AttachComponent(spCamera, true));  // no transform yet
    NiRefPtr<NiTransformationComponent> spTransform = new NiTransformationComponent;
    ASSERT_TRUE(sp->AttachComponent(spTransform, true));
    EXPECT_EQ(sp->CountComponents(), 1u);
    NiRefPtr<NiTransformationComponent> spSecond = new NiTransformationComponent;
    EXPECT_FALSE(sp->AttachComponent(spSecond, true));
    ASSERT_TRUE(sp->AttachComponent(spCamera, true));
    EXPECT_FALSE(sp->DetachComponent(spTransform, true));
    EXPECT_FALSE(spSecond->AllowsDetach(sp));
    ASSERT_TRUE(sp->DetachComponent(spCamera, true));
    ASSERT_TRUE(sp->DetachComponent(spTransform, true));
    EXPECT_EQ(sp->CountComponents(), 0u);
}

TEST_F(GeneralEntityTest, DetachAtIndexMovesTheLastIntoItsPlace) {
    NiRefPtr<NiGeneralEntity> sp = new NiGeneralEntity;
    NiRefPtr<NiGeneralComponent> spA = General(1, nullptr), spB = General(2, nullptr),
                                 spC = General(3, nullptr);
    sp->AttachComponent(spA, false);
    sp->AttachComponent(spB, false);
    sp->AttachComponent(spC, false);
    ASSERT_TRUE(sp->DetachComponentAt(0, false));
    ASSERT_EQ(sp->CountComponents(), 2u);
    EXPECT_EQ(sp->ComponentAt(0), static_cast<ComponentInterface*>(spC));
    EXPECT_EQ(sp->ComponentAt(1), static_cast<ComponentInterface*>(spB));
    EXPECT_EQ(sp->FindComponentByTemplate(Id(2)), static_cast<ComponentInterface*>(spB));
    EXPECT_EQ(sp->FindComponentByTemplate(Id(1)), nullptr);
}

TEST_F(GeneralEntityTest, CloneInheritingOrCopying) {
    NiRefPtr<NiGeneralEntity> spSource = new NiGeneralEntity(NiSharedString("Source"), Id(9), 2);
    NiRefPtr<NiGeneralComponent> spComponent = General(1, "Speed");
    spSource->AttachComponent(spComponent, false);
    spSource->WriteValue(NiSharedString("Speed"), 2.0f, 0);

    NiRefPtr<NiGeneralEntity> spInheriting =
        static_cast<NiGeneralEntity*>(spSource->Clone(NiSharedString("Child"), true));
    EXPECT_STREQ(spInheriting->ReadName().c_str(), "Child");
    EXPECT_EQ(spInheriting->ReadTemplateID(), Id(9));
    EXPECT_EQ(spInheriting->ReadMaster(), static_cast<EntityInterface*>(spSource));
    ASSERT_EQ(spInheriting->CountComponents(), 1u);
    EXPECT_EQ(spInheriting->ComponentAt(0)->ReadMaster(), static_cast<ComponentInterface*>(spComponent));
    float f = 0.0f;
    ASSERT_TRUE(spInheriting->ReadValue(NiSharedString("Speed"), f, 0));
    EXPECT_EQ(f, 2.0f);

    NiRefPtr<NiGeneralEntity> spCopy =
        static_cast<NiGeneralEntity*>(spInheriting->Clone(NiSharedString("C"), false));
    EXPECT_EQ(spCopy->ReadMaster(), static_cast<EntityInterface*>(spSource));
    spCopy->WriteValue(NiSharedString("Speed"), 5.0f, 0);
    spInheriting->ReadValue(NiSharedString("Speed"), f, 0);
    EXPECT_EQ(f, 2.0f);
}

TEST_F(GeneralEntityTest, RelinkMasterMatchesComponentsByTemplate) {
    NiRefPtr<NiGeneralEntity> spMaster = new NiGeneralEntity;
    NiRefPtr<NiGeneralComponent> spM2 = General(2, "Two"), spM3 = General(3, "Three");
    spMaster->AttachComponent(spM2, false);
    spMaster->AttachComponent(spM3, false);
    NiRefPtr<NiGeneralEntity> sp = new NiGeneralEntity;
    NiRefPtr<NiGeneralComponent> spT1 = General(1, "One"), spT2 = General(2, "Two");
    sp->AttachComponent(spT1, false);
    sp->AttachComponent(spT2, false);

    sp->RelinkMaster(spMaster);
    EXPECT_EQ(sp->ReadMaster(), static_cast<EntityInterface*>(spMaster));
    ASSERT_EQ(sp->CountComponents(), 2u);
    EXPECT_EQ(sp->ComponentAt(0), static_cast<ComponentInterface*>(spT2));
    EXPECT_EQ(spT2->ReadMaster(), static_cast<ComponentInterface*>(spM2));
    EXPECT_EQ(sp->ComponentAt(1)->ReadTemplateID(), Id(3));
    EXPECT_EQ(sp->ComponentAt(1)->ReadMaster(), static_cast<ComponentInterface*>(spM3));

    sp->RelinkMaster(nullptr);
    EXPECT_EQ(sp->ReadMaster(), nullptr);
    EXPECT_EQ(spT2->ReadMaster(), nullptr);
    float f = 1.0f;
    EXPECT_TRUE(sp->ReadValue(NiSharedString("Three"), f, 0));
}

TEST_F(GeneralEntityTest, MasterCyclesAreRefused) {
    NiRefPtr<NiGeneralEntity> spA = new NiGeneralEntity;
    spA->StoreMaster(spA);
    EXPECT_EQ(spA->ReadMaster(), nullptr);
    NiRefPtr<NiGeneralEntity> spB = static_cast<NiGeneralEntity*>(spA->Clone(NiSharedString("B"), true));
    spA->RelinkMaster(spB);
    EXPECT_EQ(spA->ReadMaster(), nullptr);
    spA->StoreMaster(spB);
    EXPECT_EQ(spA->ReadMaster(), nullptr);
}

TEST_F(GeneralEntityTest, TransformationComponentHasThreeFixedProperties) {
    NiRefPtr<NiTransformationComponent> sp = new NiTransformationComponent;
    EXPECT_FALSE(sp->WriteName(NiSharedString("X")));
    EXPECT_FALSE(sp->WriteTemplateID(Id(1)));
    EXPECT_STREQ(sp->ReadName().c_str(), "Transformation");
    NiPropertyNameArray kNames;
    sp->ListPropertyNames(kNames);
    ASSERT_EQ(kNames.GetSize(), 3u);
    EXPECT_STREQ(kNames.GetAt(0).c_str(), "Translation");
    bool bMade = true;
    EXPECT_TRUE(sp->MakeOverride(NiTransformationComponent::ms_kScaleName, bMade));
    EXPECT_FALSE(bMade);
    EXPECT_FALSE(sp->MakeOverride(NiSharedString("Other"), bMade));
    NiPoint3 k;
    EXPECT_FALSE(sp->ReadValue(NiTransformationComponent::ms_kTranslationName, k, 1));
    float f = 0.0f;
    EXPECT_FALSE(sp->ReadValue(NiTransformationComponent::ms_kTranslationName, f, 0));
    ASSERT_TRUE(sp->ReadValue(NiTransformationComponent::ms_kScaleName, f, 0));
    EXPECT_EQ(f, 1.0f);
    NiSharedString kText;
    ASSERT_TRUE(sp->ReadHelpText(NiTransformationComponent::ms_kRotationName, kText));
    EXPECT_STREQ(kText.c_str(), "The world-space orientation of the entity.");
    bool bSavable = false;
    ASSERT_TRUE(sp->QuerySavable(NiTransformationComponent::ms_kRotationName, bSavable));
    EXPECT_TRUE(bSavable);

    NiRefPtr<NiTransformationComponent> spClone = static_cast<NiTransformationComponent*>(sp->Clone(true));
    spClone->WriteValue(NiTransformationComponent::ms_kScaleName, 3.0f, 0);
    sp->ReadValue(NiTransformationComponent::ms_kScaleName, f, 0);
    EXPECT_EQ(f, 1.0f);
}
