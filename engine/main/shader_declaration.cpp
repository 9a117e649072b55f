#include "engine/main/shader_declaration.h"

#include <new>

NiImplementRTTI(NiShaderDeclaration, NiObject);

NiShaderDeclaration::NiShaderDeclaration(std::uint32_t uiMaxEntryCount,
                                         std::uint32_t uiStreamCount)
    : m_uiMaxEntryCount(uiMaxEntryCount), m_uiStreamCount(uiStreamCount) {
    if (m_uiStreamCount) {
        m_pkStreams = new ShaderRegisterStream[m_uiStreamCount];
        for (std::uint32_t i = 0; i < m_uiStreamCount; ++i) {
            m_pkStreams[i].m_pkEntries =
                m_uiMaxEntryCount ? new ShaderRegisterEntry[m_uiMaxEntryCount] : nullptr;
        }
    }
}

NiShaderDeclaration::~NiShaderDeclaration() {
    for (std::uint32_t i = 0; i < m_uiStreamCount; ++i) {
        delete[] m_pkStreams[i].m_pkEntries;
    }
    delete[] m_pkStreams;
}

NiShaderDeclaration::ShaderRegisterStream* NiShaderDeclaration::GetStream(
    std::uint32_t uiStream) const {
    return uiStream < m_uiStreamCount ? &m_pkStreams[uiStream] : nullptr;
}
