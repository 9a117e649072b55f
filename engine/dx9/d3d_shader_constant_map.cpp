#include "engine/dx9/d3d_shader_constant_map.h"

NiD3DShaderConstantMap::NiD3DShaderConstantMap(void* pvOwner)
    : m_pvOwner(pvOwner), m_kEntries(0, 1), m_kReferences(0, 1) {
    m_kReferences.RemoveAll();
}

std::uint32_t NiD3DShaderConstantMap::AddEntry(NiD3DShaderConstantMapEntry* pkEntry) {
    if (!pkEntry) return NiTObjectArray32<NiD3DShaderConstantMapEntry>::INVALID_INDEX;
    return m_kEntries.Add(pkEntry);
}

NiD3DShaderConstantMapEntry* NiD3DShaderConstantMap::GetEntry(const NiSharedString& kKey) const {
    for (std::uint32_t i = 0; i < m_kEntries.GetSize(); ++i) {
        NiD3DShaderConstantMapEntry* pkEntry = m_kEntries.GetAt(i);
        if (pkEntry && pkEntry->GetKey() == kKey) return pkEntry;
    }
    return nullptr;
}

NiD3DShaderConstantMapEntry* NiD3DShaderConstantMap::GetEntryAt(std::uint32_t uiIndex) const {
    return uiIndex < m_kEntries.GetSize() ? m_kEntries.GetAt(uiIndex).Get() : nullptr;
}

void NiD3DShaderConstantMap::AddReference(NiRefObject* pkObject) {
    if (pkObject) m_kReferences.Add(pkObject);
}
