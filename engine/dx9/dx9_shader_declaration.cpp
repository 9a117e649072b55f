#include "engine/dx9/dx9_shader_declaration.h"

#include "engine/dx9/dx9_renderer.h"

NiImplementRTTI(NiDX9ShaderDeclaration, NiShaderDeclaration);

NiDX9ShaderDeclaration::NiDX9ShaderDeclaration(NiDX9Renderer* pkRenderer, std::uint32_t uiMaxEntryCount,
                                               std::uint32_t uiStreamCount)
    : NiShaderDeclaration(uiMaxEntryCount, uiStreamCount), m_pkRenderer(pkRenderer) {}

NiDX9ShaderDeclaration* NiDX9ShaderDeclaration::Create(NiDX9Renderer* pkRenderer,
                                                       std::uint32_t uiMaxEntryCount,
                                                       std::uint32_t uiStreamCount) {
    if (!pkRenderer || uiStreamCount > pkRenderer->GetMaxStreams()) {
        return nullptr;
    }
    return new NiDX9ShaderDeclaration(pkRenderer, uiMaxEntryCount, uiStreamCount);
}
