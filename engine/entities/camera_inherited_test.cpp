#include "engine/engine_testutil.h"
#include "engine/entities/camera_component.h"
#include "engine/entities/general_entity.h"
#include "engine/entities/inherited_transformation_component.h"
#include "engine/entities/transformation_component.h"
#include "engine/main/node.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class NiCountingErrorSink : public EntityErrorSink {
public:
    void Report(const NiSharedString& kMessage, const NiSharedString& kDescription, const NiSharedString&,
                const NiSharedString& kProperty) override {
        ++m_iCount;
        m_kLastMessage = kMessage;
        m_kLastDescription = kDescription;
        m_kLastProperty = kProperty;
    }
    int m_iCount = 0;
    NiSharedString m_kLastMessage;
    NiSharedString m_kLastDescription;
    NiSharedString m_kLastProperty;
};

using NiITC = NiInheritedTransformationComponent;
using NiTC = NiTransformationComponent;

}  // namespace

class CameraComponentTest : public NiEngineTest {};

TEST_F(CameraComponentTest, DefaultsAndFrustum) {
    NiRefPtr<NiCameraComponent> sp = new NiCameraComponent;
    float f = 0.0f;
    ASSERT_TRUE(sp->ReadValue(NiCameraComponent::ms_kFOVName, f, 0));
    EXPECT_EQ(f, 90.0f);
    ASSERT_TRUE(sp->ReadValue(NiCameraComponent::ms_kAspectName, f, 0));
    EXPECT_EQ(f, 1.33333003f);
    ASSERT_TRUE(sp->ReadValue(NiCameraComponent::ms_kOrthoWidthName, f, 0));
    EXPECT_EQ(f, 100.0f);
    ASSERT_TRUE(sp->ReadValue(NiCameraComponent::ms_kNearName, f, 0));
    EXPECT_EQ(f, 1.0f);
    ASSERT_TRUE(sp->ReadValue(NiCameraComponent::ms_kFarName, f, 0));
    EXPECT_EQ(f, 10000.0f);
    bool b = true;
    ASSERT_TRUE(sp->ReadValue(NiCameraComponent::ms_kOrthographicName, b, 0));
    EXPECT_FALSE(b);

    ASSERT_TRUE(sp->WriteValue(NiCameraComponent::ms_kAspectName, 2.0f, 0));
    const NiFrustum& kFrustum = sp->GetCamera()->GetViewFrustum();
    EXPECT_NEAR(kFrustum.m_fLeft, -1.0f, 1e-6f);
    EXPECT_NEAR(kFrustum.m_fRight, 1.0f, 1e-6f);
    EXPECT_NEAR(kFrustum.m_fTop, 0.5f, 1e-6f);
    EXPECT_NEAR(kFrustum.m_fBottom, -0.5f, 1e-6f);

    bool bReadOnly = false;
    ASSERT_TRUE(sp->QueryReadOnly(NiCameraComponent::ms_kOrthoWidthName, bReadOnly));
    EXPECT_TRUE(bReadOnly);
    ASSERT_TRUE(sp->WriteValue(NiCameraComponent::ms_kOrthographicName, true, 0));
    EXPECT_NEAR(sp->GetCamera()->GetViewFrustum().m_fLeft, -50.0f, 1e-4f);
    EXPECT_NEAR(sp->GetCamera()->GetViewFrustum().m_fTop, 25.0f, 1e-4f);
    ASSERT_TRUE(sp->QueryReadOnly(NiCameraComponent::ms_kFOVName, bReadOnly));
    EXPECT_TRUE(bReadOnly);
    EXPECT_TRUE(sp->WriteValue(NiCameraComponent::ms_kFOVName, 60.0f, 0));
    bool bSavable = true;
    ASSERT_TRUE(sp->QuerySavable(NiCameraComponent::ms_kSceneRootName, bSavable));
    EXPECT_FALSE(bSavable);
}

TEST_F(CameraComponentTest, AspectRatiosThatAreNotPositiveAreRefused) {
    NiRefPtr<NiCameraComponent> sp = new NiCameraComponent;
    for (float fBad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_FALSE(sp->WriteValue(NiCameraComponent::ms_kAspectName, fBad, 0));
    }
    float f = 0.0f;
    sp->ReadValue(NiCameraComponent::ms_kAspectName, f, 0);
    EXPECT_EQ(f, 1.33333003f);
}

TEST_F(CameraComponentTest, UpdateFollowsTheEntityAndCloneCopiesTheCamera) {
    NiRefPtr<NiGeneralEntity> spEntity = new NiGeneralEntity;
    spEntity->AttachComponent(new NiTransformationComponent, true);
    NiRefPtr<NiCameraComponent> spCamera = new NiCameraComponent;
    ASSERT_TRUE(spEntity->AttachComponent(spCamera, true));
    spEntity->WriteValue(NiTC::ms_kTranslationName, NiPoint3(1.0f, 2.0f, 3.0f), 0);
    spEntity->WriteValue(NiTC::ms_kScaleName, -2.0f, 0);
    spEntity->Update(nullptr, 0.0f, nullptr, nullptr);
    EXPECT_EQ(spCamera->GetCamera()->GetWorldTranslate(), NiPoint3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(spCamera->GetCamera()->GetScale(), 2.0f);
    NiObject* pkObject = nullptr;
    ASSERT_TRUE(spEntity->ReadValue(NiCameraComponent::ms_kSceneRootName, pkObject, 0));
    EXPECT_EQ(pkObject, spCamera->GetCamera());

    spCamera->WriteValue(NiCameraComponent::ms_kFOVName, 60.0f, 0);
    NiRefPtr<NiCameraComponent> spClone = static_cast<NiCameraComponent*>(spCamera->Clone(false));
    EXPECT_NE(spClone->GetCamera(), spCamera->GetCamera());
    float f = 0.0f;
    spClone->ReadValue(NiCameraComponent::ms_kFOVName, f, 0);
    EXPECT_EQ(f, 60.0f);
    EXPECT_EQ(spClone->GetCamera()->GetTranslate(), NiPoint3(1.0f, 2.0f, 3.0f));
}

class InheritedTransformTest : public NiEngineTest {
protected:
    static NiGeneralEntity* PlacedEntity(const NiPoint3& kWhere) {
        auto* pk = new NiGeneralEntity;
        pk->AttachComponent(new NiTransformationComponent, false);
        pk->WriteValue(NiTC::ms_kTranslationName, kWhere, 0);
        return pk;
    }
};

TEST_F(InheritedTransformTest, NewComponentInheritsAndFallsBackToLocalValues) {
    NiRefPtr<NiITC> sp = new NiITC;
    NiPoint3 k(9, 9, 9);
    ASSERT_TRUE(sp->ReadValue(NiTC::ms_kTranslationName, k, 0));
    EXPECT_EQ(k, NiPoint3(0, 0, 0));
    EXPECT_FALSE(sp->WriteValue(NiTC::ms_kTranslationName, NiPoint3(1, 1, 1), 0));
    bool bSavable = true;
    ASSERT_TRUE(sp->QuerySavable(NiTC::ms_kTranslationName, bSavable));
    EXPECT_FALSE(bSavable);
    ASSERT_TRUE(sp->QuerySavable(NiITC::ms_kSourceEntityName, bSavable));
    EXPECT_TRUE(bSavable);
    EXPECT_TRUE(sp->ChangesOverTime());
}

TEST_F(InheritedTransformTest, FollowsTheSourceAndKeepsThePlaceWhenInheritanceStops) {
    NiRefPtr<NiGeneralEntity> spSource = PlacedEntity(NiPoint3(5, 6, 7));
    NiRefPtr<NiITC> sp = new NiITC;
    ASSERT_TRUE(sp->WriteValue(NiITC::ms_kSourceEntityName, static_cast<EntityInterface*>(spSource), 0));
    NiPoint3 k;
    ASSERT_TRUE(sp->ReadValue(NiTC::ms_kTranslationName, k, 0));
    EXPECT_EQ(k, NiPoint3(5, 6, 7));
    ASSERT_TRUE(sp->WriteValue(NiITC::ms_kInheritTranslationName, false, 0));
    spSource->WriteValue(NiTC::ms_kTranslationName, NiPoint3(0, 0, 1), 0);
    ASSERT_TRUE(sp->ReadValue(NiTC::ms_kTranslationName, k, 0));
    EXPECT_EQ(k, NiPoint3(5, 6, 7));
    bool bSavable = false;
    ASSERT_TRUE(sp->QuerySavable(NiTC::ms_kTranslationName, bSavable));
    EXPECT_TRUE(bSavable);
}

TEST_F(InheritedTransformTest, MutualInheritanceEndsAndFreesBothEntities) {
    NiRefPtr<NiGeneralEntity> spA = new NiGeneralEntity;
    NiRefPtr<NiGeneralEntity> spB = new NiGeneralEntity;
    NiRefPtr<NiITC> spCA = new NiITC;
    NiRefPtr<NiITC> spCB = new NiITC;
    spA->AttachComponent(spCA, true);
    spB->AttachComponent(spCB, true);
    spCA->WriteValue(NiITC::ms_kSourceEntityName, static_cast<EntityInterface*>(spB), 0);
    spCB->WriteValue(NiITC::ms_kSourceEntityName, static_cast<EntityInterface*>(spA), 0);
    float f = 0.0f;
    ASSERT_TRUE(spA->ReadValue(NiTC::ms_kScaleName, f, 0));
    EXPECT_EQ(f, 1.0f);
    // The source is not kept alive: once it goes the component reads its
    // local values and names no source.
    spB = nullptr;
    spCB = nullptr;
    EntityInterface* pkSource = reinterpret_cast<EntityInterface*>(1);
    ASSERT_TRUE(spCA->ReadValue(NiITC::ms_kSourceEntityName, pkSource, 0));
    EXPECT_EQ(pkSource, nullptr);
    ASSERT_TRUE(spA->ReadValue(NiTC::ms_kScaleName, f, 0));
    EXPECT_EQ(f, 1.0f);
}

TEST_F(InheritedTransformTest, AttachmentPointIsLookedUpOnceAndDroppedWhenTheSourceChanges) {
    NiRefPtr<NiGeneralEntity> spSource = PlacedEntity(NiPoint3(0, 0, 0));
    NiRefPtr<NiCameraComponent> spCamera = new NiCameraComponent;
    spSource->AttachComponent(spCamera, true);
    spCamera->GetCamera()->SetTranslate(NiPoint3(4, 0, 0));
    spCamera->GetCamera()->Update(0.0f);

    NiRefPtr<NiGeneralEntity> spFollower = new NiGeneralEntity(NiSharedString("Follower"), NiTemplateID(), 1);
    NiRefPtr<NiITC> sp = new NiITC;
    spFollower->AttachComponent(sp, true);
    sp->WriteValue(NiITC::ms_kSourceEntityName, static_cast<EntityInterface*>(spSource), 0);
    sp->WriteValue(NiITC::ms_kAttachmentPointName, NiSharedString("Missing"), 0);
    NiCountingErrorSink kErrors;
    spFollower->Update(nullptr, 0.0f, &kErrors, nullptr);
    spFollower->Update(nullptr, 0.0f, &kErrors, nullptr);
    EXPECT_EQ(kErrors.m_iCount, 1);
    EXPECT_STREQ(kErrors.m_kLastMessage.c_str(),
                 "The specified attachment point was not found; the base scene root will be used instead.");
    EXPECT_STREQ(kErrors.m_kLastDescription.c_str(), "Missing");
    EXPECT_EQ(sp->GetAttachmentObject(), spCamera->GetCamera());
    NiPoint3 k;
    ASSERT_TRUE(sp->ReadValue(NiTC::ms_kTranslationName, k, 0));
    EXPECT_EQ(k, NiPoint3(4, 0, 0));

    sp->WriteValue(NiITC::ms_kSourceEntityName, static_cast<EntityInterface*>(nullptr), 0);
    EXPECT_EQ(sp->GetAttachmentObject(), nullptr);
}

TEST_F(InheritedTransformTest, CloneCopiesSettingsButNotTheCache) {
    NiRefPtr<NiGeneralEntity> spSource = PlacedEntity(NiPoint3(1, 2, 3));
    NiRefPtr<NiITC> sp = new NiITC;
    sp->WriteValue(NiITC::ms_kSourceEntityName, static_cast<EntityInterface*>(spSource), 0);
    sp->WriteValue(NiITC::ms_kInheritScaleName, false, 0);
    NiRefPtr<NiITC> spClone = static_cast<NiITC*>(sp->Clone(false));
    EntityInterface* pk = nullptr;
    ASSERT_TRUE(spClone->ReadValue(NiITC::ms_kSourceEntityName, pk, 0));
    EXPECT_EQ(pk, static_cast<EntityInterface*>(spSource));
    EXPECT_EQ(spClone->GetFlags(), NiITC::INHERIT_TRANSLATION | NiITC::INHERIT_ROTATION);
}
