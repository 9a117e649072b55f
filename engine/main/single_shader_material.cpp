#include "engine/main/single_shader_material.h"

#include "engine/main/shader_declaration.h"
#include "engine/main/shader_factory.h"

NiImplementRTTI(NiSingleShaderMaterial, NiMaterial);

NiSingleShaderMaterial::NiSingleShaderMaterial(const NiSharedString& kShaderName, bool bKeepCachedShader)
    : NiMaterial(kShaderName), m_kShaderName(kShaderName), m_bKeepCachedShader(bKeepCachedShader) {}

NiSingleShaderMaterial::~NiSingleShaderMaterial() = default;

NiMaterial* NiSingleShaderMaterial::Create(const NiSharedString& kShaderName, bool bPreload) {
    if (kShaderName.Exists() && kShaderName.c_str()[0] != '\0') {
        if (NiMaterial* pkMaterial = NiMaterial::GetMaterial(kShaderName)) {
            return pkMaterial;
        }
    }
    auto* pkMaterial = new NiSingleShaderMaterial(kShaderName);
    if (bPreload) {
        if (NiShaderFactory* pkFactory = NiShaderFactory::GetInstance()) {
            // Held and let go again: the factory keeps what it loaded.
            NiShaderPtr spShader =
                pkFactory->RetrieveShader(kShaderName.c_str(), DEFAULT_IMPLEMENTATION, true);
        }
    }
    return pkMaterial;
}

NiMaterial* NiSingleShaderMaterial::Create(NiShader* pkShader) {
    if (!pkShader) {
        return nullptr;
    }
    const NiSharedString& kName = pkShader->GetName();
    if (kName.Exists() && kName.c_str()[0] != '\0') {
        if (NiMaterial* pkMaterial = NiMaterial::GetMaterial(kName)) {
            return pkMaterial;
        }
    }
    auto* pkMaterial = new NiSingleShaderMaterial(kName, true);
    pkMaterial->SetCachedShader(pkShader);
    if (!pkShader->IsInitialized()) {
        pkShader->Initialize();
    }
    return pkMaterial;
}

bool NiSingleShaderMaterial::IsShaderCurrent(NiShader* pkShader, NiGeometry*, const NiSkinInstance*,
                                             const NiPropertyState*, const NiEffectState*, std::uint32_t) {
    return pkShader && pkShader->GetName() == m_kShaderName;
}

NiShader* NiSingleShaderMaterial::FindShader(std::uint32_t uiImplementation, bool& bNew) {
    bNew = false;
    NiShaderFactory* pkFactory = NiShaderFactory::GetInstance();
    if (m_spCachedShader) {
        if (m_spCachedShader->GetImplementation() == uiImplementation) {
            return m_spCachedShader;
        }
        if (uiImplementation == DEFAULT_IMPLEMENTATION && pkFactory &&
            pkFactory->IsDefaultImplementation(m_spCachedShader)) {
            return m_spCachedShader;
        }
    }
    if (!pkFactory) {
        return nullptr;
    }
    NiShader* pkShader = pkFactory->RetrieveShader(m_kShaderName.c_str(), uiImplementation, true);
    if (!pkShader) {
        return nullptr;
    }
    if (!pkShader->IsInitialized() && !pkShader->Initialize()) {
        return nullptr;
    }
    bNew = true;
    return pkShader;
}

NiShader* NiSingleShaderMaterial::GetCurrentShader(NiGeometry*, const NiSkinInstance*, const NiPropertyState*,
                                                   const NiEffectState*, std::uint32_t uiMaterialExtraData) {
    bool bNew = false;
    NiShader* pkShader = FindShader(uiMaterialExtraData, bNew);
    if (bNew) {
        m_spCachedShader = pkShader;
    }
    return pkShader;
}

bool NiSingleShaderMaterial::GetVertexInputSemantics(NiGeometry*, std::uint32_t uiMaterialExtraData,
                                                     NiShaderDeclarationEntry* pkList) {
    bool bNew = false;
    // A shader found here is not kept; hold it for the call.
    NiShaderPtr spShader = FindShader(uiMaterialExtraData, bNew);
    if (!spShader) {
        pkList[0].m_uiUsageIndex = NiShaderDeclaration::END_OF_LIST;
        return false;
    }
    return spShader->ResetPassRecord(pkList);
}

void NiSingleShaderMaterial::UnloadShaders() {
    if (!m_bKeepCachedShader) {
        m_spCachedShader = nullptr;
    }
}
