#include "engine/entities/factory_registry.h"

#include "engine/entities/entity_library.h"

NiFactoryRegistry::~NiFactoryRegistry() {
    m_kCreators.RemoveAll();
    NiTMapIterator kPos = m_kInstances.GetFirstPos();
    while (kPos) {
        const char* pcKey = nullptr;
        void* pvInstance = nullptr;
        m_kInstances.GetNext(kPos, pcKey, pvInstance);
        Destroyer pfnDestroy = nullptr;
        if (pvInstance && m_kDestroyers.GetAt(pcKey, pfnDestroy) && pfnDestroy) {
            pfnDestroy(pvInstance);
        }
    }
    m_kInstances.RemoveAll();
    m_kDestroyers.RemoveAll();
}

void NiFactoryRegistry::SetCreator(const char* pcName, Creator pfnCreate) {
    if (pcName) {
        m_kCreators.SetAt(pcName, pfnCreate);
    }
}

void NiFactoryRegistry::SetDestroyer(const char* pcName, Destroyer pfnDestroy) {
    if (pcName) {
        m_kDestroyers.SetAt(pcName, pfnDestroy);
    }
}

void NiFactoryRegistry::SetInstance(const char* pcName, void* pvInstance) {
    if (pcName) {
        m_kInstances.SetAt(pcName, pvInstance);
    }
}

bool NiFactoryRegistry::GetCreator(const char* pcName, Creator& pfnCreate) const {
    return pcName && m_kCreators.GetAt(pcName, pfnCreate);
}

bool NiFactoryRegistry::GetInstance(const char* pcName, void*& pvInstance) const {
    return pcName && m_kInstances.GetAt(pcName, pvInstance);
}

bool NiFactoryRegistry::GetDestroyer(const char* pcName, Destroyer& pfnDestroy) const {
    return pcName && m_kDestroyers.GetAt(pcName, pfnDestroy);
}

NiFactoryRegistry* EntityCompFactory() { return NiEntityLibrary::GetEntityCompFactory(); }

NiFactoryRegistry* AssetHandlerRegistry() { return NiEntityLibrary::GetAssetHandlerRegistry(); }

NiFactoryRegistry* StreamingRegistry() { return NiEntityLibrary::GetStreamingRegistry(); }

PropertyAccessInterface* NiCreateEntityOrComponent(const char* pcClassName) {
    NiFactoryRegistry* pkFactory = EntityCompFactory();
    NiFactoryRegistry::Creator pfnCreate = nullptr;
    if (!pkFactory || !pkFactory->GetCreator(pcClassName, pfnCreate) || !pfnCreate) {
        return nullptr;
    }
    return static_cast<PropertyAccessInterface*>(pfnCreate());
}
