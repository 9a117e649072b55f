// A texture whose pixels the application rewrites: a size, format
// preferences and a creation flag. It exists only with the renderer's data:
// creation fails when the renderer refuses (a renderer that cannot keep such
// textures refuses them all).
#pragma once

#include "engine/main/texture.h"

#include <cstdint>

class NiRenderer;

class NiDynamicTexture : public NiTexture {
    NiDeclareRTTI;

public:
    // Null without a renderer, for a zero side, or when the renderer refuses.
    static NiDynamicTexture* Create(std::uint32_t uiWidth, std::uint32_t uiHeight, NiRenderer* pkRenderer,
                                    const FormatPrefs& kPrefs = FormatPrefs(), bool bCreationFlag = false);

    // The renderer's values once it has made its data, else the requested.
    std::uint32_t GetWidth() const override {
        return GetRendererData() ? GetRendererData()->GetWidth() : m_uiWidth;
    }
    std::uint32_t GetHeight() const override {
        return GetRendererData() ? GetRendererData()->GetHeight() : m_uiHeight;
    }
    bool GetCreationFlag() const { return m_bCreationFlag; }

protected:
    NiDynamicTexture() = default;

    bool m_bCreationFlag = false;
    std::uint32_t m_uiWidth = 0;
    std::uint32_t m_uiHeight = 0;
};

using NiDynamicTexturePtr = NiRefPtr<NiDynamicTexture>;
