#include "engine/main/material.h"

NiImplementRootRTTI(NiMaterial);

namespace ni_material_map {
// Material name (shared-string handle) to material; 37 buckets.
using MaterialMap = NiTPointerMap<const char*, NiMaterial*>;
MaterialMap* g_pkMaterials = nullptr;
} // namespace ni_material_map

NiMaterial::NiMaterial(const NiSharedString& kName) : m_kName(kName) {
    if (ni_material_map::g_pkMaterials) {
        ni_material_map::g_pkMaterials->SetAt(m_kName.c_str(), this);
    }
}

NiMaterial::~NiMaterial() {
    // Only this material's own entry goes: a later material of the same name
    // that replaced it stays findable.
    NiMaterial* pkRegistered = nullptr;
    if (ni_material_map::g_pkMaterials &&
        ni_material_map::g_pkMaterials->GetAt(m_kName.c_str(), pkRegistered) &&
        pkRegistered == this) {
        ni_material_map::g_pkMaterials->RemoveAt(m_kName.c_str());
    }
}

NiMaterial* NiMaterial::GetMaterial(const NiSharedString& kName) {
    NiMaterial* pkMaterial = nullptr;
    if (ni_material_map::g_pkMaterials) {
        ni_material_map::g_pkMaterials->GetAt(kName.c_str(), pkMaterial);
    }
    return pkMaterial;
}

std::uint32_t NiMaterial::GetMaterialCount() {
    return ni_material_map::g_pkMaterials ? ni_material_map::g_pkMaterials->GetCount() : 0;
}

NiTMapIterator NiMaterial::GetFirstMaterialIter() {
    return ni_material_map::g_pkMaterials ? ni_material_map::g_pkMaterials->GetFirstPos()
                                          : nullptr;
}

NiMaterial* NiMaterial::GetNextMaterial(NiTMapIterator& kIter) {
    if (!kIter || !ni_material_map::g_pkMaterials) {
        kIter = nullptr;
        return nullptr;
    }
    const char* pcName = nullptr;
    NiMaterial* pkMaterial = nullptr;
    ni_material_map::g_pkMaterials->GetNext(kIter, pcName, pkMaterial);
    return pkMaterial;
}

void NiMaterial::UnloadShadersForAllMaterials() {
    NiTMapIterator kIter = GetFirstMaterialIter();
    while (kIter) {
        NiMaterial* pkMaterial = GetNextMaterial(kIter);
        if (pkMaterial) {
            pkMaterial->UnloadShaders();
        }
    }
}

void NiMaterial::CreateMaterialMap() {
    if (!ni_material_map::g_pkMaterials) {
        ni_material_map::g_pkMaterials = new ni_material_map::MaterialMap(37);
    }
}

void NiMaterial::DestroyMaterialMap() {
    delete ni_material_map::g_pkMaterials;
    ni_material_map::g_pkMaterials = nullptr;
}
