// The Direct3D 9 kind of shader declaration: the vertex layout a geometry's
// shader wants, made for one renderer. A declaration may use at most as many
// vertex streams as the renderer's device can read.
#pragma once

#include "engine/main/shader_declaration.h"

#include <cstdint>

class NiDX9Renderer;

class NiDX9ShaderDeclaration : public NiShaderDeclaration {
    NiDeclareRTTI;

public:
    // Null without a renderer or when the stream count exceeds the
    // renderer's stream limit.
    static NiDX9ShaderDeclaration* Create(NiDX9Renderer* pkRenderer, std::uint32_t uiMaxEntryCount,
                                          std::uint32_t uiStreamCount);

    // The renderer it was made for (not counted).
    NiDX9Renderer* GetRenderer() const { return m_pkRenderer; }

protected:
    NiDX9ShaderDeclaration(NiDX9Renderer* pkRenderer, std::uint32_t uiMaxEntryCount,
                           std::uint32_t uiStreamCount);

    NiDX9Renderer* m_pkRenderer = nullptr;
};

using NiDX9ShaderDeclarationPtr = NiRefPtr<NiDX9ShaderDeclaration>;
