#include "engine/materials/material_library.h"

#include "engine/main/material.h"
#include "engine/system/raw_alloc.h"

#include <new>

namespace ni_material_library {
// The registry: library pointers (not counted); capacity doubles from 1.
NiMaterialLibrary** g_ppkLibraries = nullptr;
std::uint32_t g_uiCapacity = 0;
std::uint32_t g_uiCount = 0;

void Append(NiMaterialLibrary* pkLibrary) {
    if (g_uiCount == g_uiCapacity) {
        std::uint32_t uiNew = g_uiCapacity ? g_uiCapacity * 2 : 1;
        void* pvNew = NiRealloc(g_ppkLibraries, sizeof(NiMaterialLibrary*) * uiNew);
        if (!pvNew) {
            throw std::bad_alloc();
        }
        g_ppkLibraries = static_cast<NiMaterialLibrary**>(pvNew);
        g_uiCapacity = uiNew;
    }
    g_ppkLibraries[g_uiCount++] = pkLibrary;
}
}  // namespace ni_material_library

NiMaterialLibrary::NiMaterialLibrary(const NiSharedString& kName) : m_kName(kName) {
    ni_material_library::Append(this);
}

NiMaterialLibrary::~NiMaterialLibrary() { Remove(this); }

void NiMaterialLibrary::Remove(NiMaterialLibrary* pkLibrary) {
    using namespace ni_material_library;
    for (std::uint32_t i = 0; i < g_uiCount; ++i) {
        if (g_ppkLibraries[i] == pkLibrary) {
            g_ppkLibraries[i] = g_ppkLibraries[--g_uiCount];
            g_ppkLibraries[g_uiCount] = nullptr;
            return;
        }
    }
}

std::uint32_t NiMaterialLibrary::GetCount() { return ni_material_library::g_uiCount; }

NiMaterialLibrary* NiMaterialLibrary::GetAt(std::uint32_t uiIndex) {
    using namespace ni_material_library;
    return uiIndex < g_uiCount ? g_ppkLibraries[uiIndex] : nullptr;
}

void NiMaterialLibrary::RemoveAll() {
    using namespace ni_material_library;
    NiFree(g_ppkLibraries);
    g_ppkLibraries = nullptr;
    g_uiCapacity = 0;
    g_uiCount = 0;
}

NiMaterial* NiMaterialLibrary::CreateMaterial(const NiSharedString& kName) {
    using namespace ni_material_library;
    if (kName.Exists() && kName.c_str()[0] != '\0') {
        if (NiMaterial* pkMaterial = NiMaterial::GetMaterial(kName)) {
            return pkMaterial;
        }
    }
    for (std::uint32_t i = 0; i < g_uiCount; ++i) {
        NiMaterialLibrary* pkLibrary = g_ppkLibraries[i];
        std::uint32_t uiMaterials = pkLibrary->GetMaterialCount();
        for (std::uint32_t j = 0; j < uiMaterials; ++j) {
            if (kName.Equals(pkLibrary->GetMaterialName(j))) {
                return pkLibrary->CreateMaterialFromLibrary(kName);
            }
        }
    }
    return nullptr;
}
