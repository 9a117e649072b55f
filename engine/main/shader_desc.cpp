#include "engine/main/shader_desc.h"

#include "engine/system/raw_alloc.h"

namespace ni_shader_desc {
// Replaces an owned text copy; null or empty leaves it null.
void ReplaceText(char*& pcField, const char* pcText) {
    if (pcField == pcText) {
        return;
    }
    NiFree(pcField);
    pcField = (pcText && *pcText) ? NiStrDup(pcText) : nullptr;
}
} // namespace ni_shader_desc

NiShaderDescBase::~NiShaderDescBase() {
    NiFree(m_pcName);
    NiFree(m_pcDescription);
}

void NiShaderDescBase::SetName(const char* pcName) {
    ni_shader_desc::ReplaceText(m_pcName, pcName);
}

void NiShaderDescBase::SetDescription(const char* pcDescription) {
    ni_shader_desc::ReplaceText(m_pcDescription, pcDescription);
}

NiShaderRequirementDesc::NiShaderRequirementDesc() {
    for (std::uint32_t i = 0; i < VERSION_KIND_COUNT; ++i) {
        m_auiMinVersion[i] = 0xFFFFFFFFu;
        m_auiMaxVersion[i] = 0;
    }
}

void NiShaderRequirementDesc::AddVersion(VersionKind eKind, std::uint32_t uiVersion) {
    if (eKind >= VERSION_KIND_COUNT) {
        return;
    }
    if (uiVersion < m_auiMinVersion[eKind]) {
        m_auiMinVersion[eKind] = uiVersion;
    }
    if (uiVersion > m_auiMaxVersion[eKind]) {
        m_auiMaxVersion[eKind] = uiVersion;
    }
}

std::uint32_t NiShaderRequirementDesc::GetMinVersion(VersionKind eKind) const {
    return eKind < VERSION_KIND_COUNT ? m_auiMinVersion[eKind] : 0xFFFFFFFFu;
}

std::uint32_t NiShaderRequirementDesc::GetMaxVersion(VersionKind eKind) const {
    return eKind < VERSION_KIND_COUNT ? m_auiMaxVersion[eKind] : 0;
}
