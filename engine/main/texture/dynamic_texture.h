// A texture whose pixels the application rewrites at run time: a size, a
// tiled flag and format preferences. Its renderer data is created and locked
// through the current renderer; the texture exists only with that data.
#pragma once

#include "engine/main/texture.h"

#include <cstdint>

class NiDynamicTexture : public NiTexture {
    NiDeclareRTTI;

public:
    // Null without a current renderer, for a side of 0, for a side that is
    // not a power of two on a renderer without either non-power-of-two
    // capability, or when the renderer refuses to make its data (the
    // Direct3D 9 renderer refuses tiled dynamic textures).
    static NiDynamicTexture* Create(std::uint32_t uiWidth, std::uint32_t uiHeight,
                                    const FormatPrefs& kPrefs = FormatPrefs(), bool bTiled = false);

    // The first texel, with the row pitch in bytes; null (pitch 0) when the
    // renderer cannot lock the texture.
    virtual void* Lock(int& iPitch);
    // Ends a lock; false when the renderer refuses.
    virtual bool UnLock();

    // The renderer's values once it has made its data, else the requested.
    std::uint32_t GetWidth() const override {
        return GetRendererData() ? GetRendererData()->GetWidth() : m_uiWidth;
    }
    std::uint32_t GetHeight() const override {
        return GetRendererData() ? GetRendererData()->GetHeight() : m_uiHeight;
    }
    bool IsTiled() const { return m_bTiled; }

protected:
    NiDynamicTexture() = default;

    std::uint32_t m_uiWidth = 0;
    std::uint32_t m_uiHeight = 0;
    bool m_bTiled = false;
};

using NiDynamicTexturePtr = NiRefPtr<NiDynamicTexture>;
