#include "engine/entities/entity_library.h"

#include "engine/entities/actor_component.h"
#include "engine/entities/camera_component.h"
#include "engine/entities/component_placement.h"
#include "engine/entities/factory_registry.h"
#include "engine/entities/general_component.h"
#include "engine/entities/general_entity.h"
#include "engine/entities/inherited_transformation_component.h"
#include "engine/entities/kf_load_handler.h"
#include "engine/entities/light_component.h"
#include "engine/entities/kfm_load_handler.h"
#include "engine/entities/nif_load_handler.h"
#include "engine/entities/scene_graph_component.h"
#include "engine/entities/shadow_generator_component.h"
#include "engine/entities/transformation_component.h"
#include "engine/system/static_data_manager.h"

bool NiEntityLibrary::ms_bInitialized = false;
NiFactoryRegistry* NiEntityLibrary::ms_pkEntityCompFactory = nullptr;
NiFactoryRegistry* NiEntityLibrary::ms_pkAssetHandlers = nullptr;
NiFactoryRegistry* NiEntityLibrary::ms_pkStreaming = nullptr;

namespace {

struct NiEntityClassEntry {
    const NiSharedString* m_pkName;
    NiFactoryRegistry::Creator m_pfnCreate;
};

// The entity and component classes the factory creates by class name.
void NiRegisterEntityClasses(NiFactoryRegistry& kFactory) {
    const NiEntityClassEntry akClasses[] = {
        {&NiActorComponent::ms_kClassName, []() -> void* { return NiActorComponent::CreateForFactory(); }},
        {&NiCameraComponent::ms_kClassName, []() -> void* { return NiCameraComponent::CreateForFactory(); }},
        {&NiGeneralComponent::ms_kClassName,
         []() -> void* { return NiGeneralComponent::CreateForFactory(); }},
        {&NiInheritedTransformationComponent::ms_kClassName,
         []() -> void* { return NiInheritedTransformationComponent::CreateForFactory(); }},
        {&NiTransformationComponent::ms_kClassName,
         []() -> void* { return NiTransformationComponent::CreateForFactory(); }},
        {&NiLightComponent::ms_kClassName, []() -> void* { return NiLightComponent::CreateForFactory(); }},
        {&NiSceneGraphComponent::ms_kClassName,
         []() -> void* { return NiSceneGraphComponent::CreateForFactory(); }},
        {&NiShadowGeneratorComponent::ms_kClassName,
         []() -> void* { return NiShadowGeneratorComponent::CreateForFactory(); }},
        {&NiGeneralEntity::ms_kClassName, []() -> void* { return NiGeneralEntity::CreateForFactory(); }},
    };
    for (const NiEntityClassEntry& kEntry : akClasses) {
        kFactory.SetCreator(kEntry.m_pkName->c_str(), kEntry.m_pfnCreate);
    }
}

template <class THandler>
void NiRegisterAssetHandler(NiFactoryRegistry& kRegistry) {
    const char* pcTag = THandler::ms_kAssetTag.c_str();
    kRegistry.SetCreator(pcTag, []() -> void* {
        auto* pkHandler = new THandler;
        pkHandler->IncRefCount();
        return pkHandler;
    });
    kRegistry.SetDestroyer(pcTag, [](void* pv) { static_cast<THandler*>(pv)->DecRefCount(); });
    NiFactoryRegistry::Creator pfnCreate = nullptr;
    kRegistry.GetCreator(pcTag, pfnCreate);
    kRegistry.SetInstance(pcTag, pfnCreate());
}

}  // namespace

void NiEntityLibrary::Register() {
    static bool s_bRegistered = false;
    if (!s_bRegistered) {
        s_bRegistered = NiStaticDataManager::AddLibrary(&NiEntityLibrary::Init, &NiEntityLibrary::Shutdown);
    }
}

void NiEntityLibrary::Init() {
    if (ms_bInitialized) {
        return;
    }
    ms_bInitialized = true;
    NiGeneralEntity::ms_kClassName = "NiGeneralEntity";
    ms_pkEntityCompFactory = new NiFactoryRegistry;
    ms_pkAssetHandlers = new NiFactoryRegistry;
    ms_pkStreaming = new NiFactoryRegistry;
    ms_pkEntityCompFactory->IncRefCount();
    ms_pkAssetHandlers->IncRefCount();
    ms_pkStreaming->IncRefCount();
    NiComponentTexts::CreateStatics();
    NiActorComponent::CreateStatics();
    NiCameraComponent::CreateStatics();
    NiLightComponent::CreateStatics();
    NiSceneGraphComponent::CreateStatics();
    NiShadowGeneratorComponent::CreateStatics();
    NiInheritedTransformationComponent::CreateStatics();
    NiTransformationComponent::CreateStatics();
    NiGeneralComponent::ms_kClassName = "NiGeneralComponent";
    NiEntityTypeNames::CreateTypeNames();
    NiEntityTypeNames::CreateInterfaceNames();
    KfLoadHandler::CreateStatics();
    NifLoadHandler::CreateStatics();
    KfmLoadHandler::CreateStatics();
    NiRegisterAssetHandler<KfLoadHandler>(*ms_pkAssetHandlers);
    NiRegisterAssetHandler<NifLoadHandler>(*ms_pkAssetHandlers);
    NiRegisterAssetHandler<KfmLoadHandler>(*ms_pkAssetHandlers);
    NiRegisterEntityClasses(*ms_pkEntityCompFactory);
}

void NiEntityLibrary::Shutdown() {
    if (!ms_bInitialized) {
        return;
    }
    ms_bInitialized = false;
    NiGeneralEntity::ms_kClassName = NiSharedString();
    for (NiFactoryRegistry** ppk : {&ms_pkEntityCompFactory, &ms_pkAssetHandlers, &ms_pkStreaming}) {
        (*ppk)->DecRefCount();
        *ppk = nullptr;
    }
    NiComponentTexts::ReleaseStatics();
    NiActorComponent::ReleaseStatics();
    NiCameraComponent::ReleaseStatics();
    NiLightComponent::ReleaseStatics();
    NiSceneGraphComponent::ReleaseStatics();
    NiShadowGeneratorComponent::ReleaseStatics();
    NiInheritedTransformationComponent::ReleaseStatics();
    NiTransformationComponent::ReleaseStatics();
    NiGeneralComponent::ms_kClassName = NiSharedString();
    NiEntityTypeNames::Release();
    KfLoadHandler::ReleaseStatics();
    NifLoadHandler::ReleaseStatics();
    KfmLoadHandler::ReleaseStatics();
}
