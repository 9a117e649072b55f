// A registry of creation functions, live instances and destroyers by name.
// The entity library keeps three: the entity-component factory (by class
// name), the asset-handler registry (by asset type) and the streaming
// registry (by file kind).
#pragma once

#include "engine/main/ref_object.h"
#include "engine/main/thash_map.h"

class PropertyAccessInterface;

class NiFactoryRegistry : public NiRefObject {
public:
    using Creator = void* (*)();
    using Destroyer = void (*)(void*);

    NiFactoryRegistry() = default;
    // Destroys every registered instance through the destroyer of its name.
    ~NiFactoryRegistry() override;

    // Each replaces an entry of the same name.
    void SetCreator(const char* pcName, Creator pfnCreate);
    void SetDestroyer(const char* pcName, Destroyer pfnDestroy);
    void SetInstance(const char* pcName, void* pvInstance);
    bool GetCreator(const char* pcName, Creator& pfnCreate) const;
    bool GetInstance(const char* pcName, void*& pvInstance) const;
    bool GetDestroyer(const char* pcName, Destroyer& pfnDestroy) const;

    std::uint32_t GetCreatorCount() const { return m_kCreators.GetCount(); }

private:
    NiTStringMap<Creator> m_kCreators;
    NiTStringMap<void*> m_kInstances;
    NiTStringMap<Destroyer> m_kDestroyers;
};

// The three registries; null before the entity library starts and after it
// stops.
NiFactoryRegistry* EntityCompFactory();
NiFactoryRegistry* AssetHandlerRegistry();
NiFactoryRegistry* StreamingRegistry();

// A new entity or component of the class (reference count 0), or null when
// the factory does not know the class.
PropertyAccessInterface* NiCreateEntityOrComponent(const char* pcClassName);
