#include "engine/main/material.h"

#include "engine/system/engine_log.h"
#include "engine/system/path.h"

#include <cstring>

NiImplementRootRTTI(NiMaterial);

namespace ni_material_map {
// Material name (shared-string handle) to material; 37 buckets.
using MaterialMap = NiTPointerMap<const char*, NiMaterial*>;
MaterialMap* g_pkMaterials = nullptr;
char g_acDefaultDirectory[NI_MAX_PATH] = {};
}  // namespace ni_material_map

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
        ni_material_map::g_pkMaterials->GetAt(m_kName.c_str(), pkRegistered) && pkRegistered == this) {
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
    return ni_material_map::g_pkMaterials ? ni_material_map::g_pkMaterials->GetFirstPos() : nullptr;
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
    ni_material_map::g_acDefaultDirectory[0] = '\0';
}

void NiMaterial::DestroyMaterialMap() {
    delete ni_material_map::g_pkMaterials;
    ni_material_map::g_pkMaterials = nullptr;
}

bool NiMaterial::SetDefaultWorkingDirectory(const char* pcPath) {
    char* pcDirectory = ni_material_map::g_acDefaultDirectory;
    if (!pcPath) {
        pcDirectory[0] = '\0';
        return true;
    }
    char acPath[NI_MAX_PATH];
    const std::size_t stLength = std::strlen(pcPath);
    if (stLength >= NI_MAX_PATH) {
        NiEngineLog("Material program directory of %zu characters refused (at most %zu)", stLength,
                    NI_MAX_PATH - 1);
        return false;
    }
    std::memcpy(acPath, pcPath, stLength + 1);
    NiStandardizePath(acPath);
    const bool bDrive = ((acPath[0] >= 'A' && acPath[0] <= 'Z') || (acPath[0] >= 'a' && acPath[0] <= 'z')) &&
                        acPath[1] == ':';
    if (std::strlen(acPath) < 2 || !(acPath[0] == '\\' || acPath[0] == '/' || bDrive)) {
        if (NiConvertToAbsoluteFromWorkingDirectory(acPath, sizeof(acPath)) == 0) {
            NiEngineLog("Material program directory \"%s\" refused: too long once made absolute", pcPath);
            return false;
        }
    }
    std::memcpy(pcDirectory, acPath, std::strlen(acPath) + 1);
    return true;
}

const char* NiMaterial::GetDefaultWorkingDirectory() {
    return ni_material_map::g_acDefaultDirectory[0] ? ni_material_map::g_acDefaultDirectory : nullptr;
}
