#include "engine/engine_testutil.h"
#include "engine/entities/camera_component.h"
#include "engine/entities/entity_library.h"
#include "engine/entities/factory_registry.h"
#include "engine/entities/general_entity.h"
#include "engine/entities/transformation_component.h"
#include "engine/system/static_data_manager.h"

#include <gtest/gtest.h>

#include <cstring>

class EntityLibraryTest : public NiEngineTest {};

TEST_F(EntityLibraryTest, StartUpMakesNamesRegistriesAndClasses) {
    ASSERT_TRUE(NiEntityLibrary::IsInitialized());
    EXPECT_STREQ(NiEntityTypeNames::ms_kColorA.c_str(), "Color (RGBA)");
    EXPECT_STREQ(NiEntityTypeNames::ms_kEntityInterface.c_str(), "Entity Interface");
    ASSERT_NE(EntityCompFactory(), nullptr);
    ASSERT_NE(AssetHandlerRegistry(), nullptr);
    ASSERT_NE(StreamingRegistry(), nullptr);
    for (const char* pcClass : {"NiGeneralEntity", "NiGeneralComponent", "NiTransformationComponent",
                                "NiInheritedTransformationComponent", "NiCameraComponent"}) {
        PropertyAccessInterface* pk = NiCreateEntityOrComponent(pcClass);
        ASSERT_NE(pk, nullptr) << pcClass;
        EXPECT_STREQ(pk->ReadClassName().c_str(), pcClass);
        pk->AcquireRef();
        pk->ReleaseRef();
    }
    EXPECT_EQ(NiCreateEntityOrComponent("NiNoSuchComponent"), nullptr);
    EXPECT_EQ(NiCreateEntityOrComponent(nullptr), nullptr);
}

TEST_F(EntityLibraryTest, SecondStartUpDoesNothingAndShutDownEmptiesEverything) {
    NiFactoryRegistry* pkFactory = EntityCompFactory();
    NiEntityLibrary::Init();
    EXPECT_EQ(EntityCompFactory(), pkFactory);

    NiEntityLibrary::Shutdown();
    EXPECT_EQ(EntityCompFactory(), nullptr);
    EXPECT_EQ(AssetHandlerRegistry(), nullptr);
    EXPECT_EQ(StreamingRegistry(), nullptr);
    EXPECT_FALSE(NiEntityTypeNames::ms_kFloat.Exists());
    EXPECT_FALSE(NiGeneralEntity::ms_kClassName.Exists());
    EXPECT_FALSE(NiTransformationComponent::ms_kTranslationName.Exists());
    EXPECT_FALSE(NiCameraComponent::ms_kSceneRootName.Exists());
    EXPECT_EQ(NiCreateEntityOrComponent("NiGeneralEntity"), nullptr);
    // A second shut-down does nothing; the fixture's own start-up state comes
    // back for its tear-down.
    NiEntityLibrary::Shutdown();
    NiEntityLibrary::Init();
    EXPECT_NE(EntityCompFactory(), nullptr);
}

namespace {

int g_iDestroyedInstances = 0;

}  // namespace

TEST_F(EntityLibraryTest, RegistryDestroysItsInstancesThroughTheirDestroyers) {
    g_iDestroyedInstances = 0;
    auto* pkRegistry = new NiFactoryRegistry;
    static int s_iInstanceA = 0;
    static int s_iInstanceB = 0;
    pkRegistry->SetInstance("A", &s_iInstanceA);
    pkRegistry->SetDestroyer("A", [](void*) { ++g_iDestroyedInstances; });
    pkRegistry->SetInstance("B", &s_iInstanceB);
    pkRegistry->SetDestroyer("B", [](void*) { ++g_iDestroyedInstances; });
    pkRegistry->SetCreator("A", []() -> void* { return nullptr; });
    pkRegistry->SetCreator("A", []() -> void* { return &s_iInstanceA; });
    NiFactoryRegistry::Creator pfn = nullptr;
    ASSERT_TRUE(pkRegistry->GetCreator("A", pfn));
    EXPECT_EQ(pfn(), &s_iInstanceA);
    EXPECT_EQ(pkRegistry->GetCreatorCount(), 1u);
    void* pv = nullptr;
    EXPECT_FALSE(pkRegistry->GetInstance("C", pv));
    pkRegistry->IncRefCount();
    pkRegistry->DecRefCount();
    EXPECT_EQ(g_iDestroyedInstances, 2);
}

TEST_F(EntityLibraryTest, TemplateIdsCompareAllSixteenBytes) {
    NiTemplateID kA(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    NiTemplateID kB(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    NiTemplateID kC(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17);
    EXPECT_EQ(kA, kB);
    EXPECT_NE(kA, kC);
    EXPECT_EQ(NiTemplateID(), NiTemplateID());
    const NiTemplateID& kTransform = NiTransformationComponent::GetClassTemplateID();
    const std::uint8_t aucExpected[16] = {0x70, 0x76, 0x3E, 0x14, 0x2B, 0x83, 0x02, 0x4D,
                                          0xAE, 0xE1, 0x76, 0x99, 0x64, 0x93, 0x22, 0xF2};
    EXPECT_EQ(std::memcmp(kTransform.GetBytes(), aucExpected, 16), 0);
}
