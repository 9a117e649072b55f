#include "engine/main/texture/dynamic_texture.h"

#include "engine/main/renderer.h"

NiImplementRTTI(NiDynamicTexture, NiTexture);

NiDynamicTexture* NiDynamicTexture::Create(std::uint32_t uiWidth, std::uint32_t uiHeight,
                                           NiRenderer* pkRenderer, const FormatPrefs& kPrefs,
                                           bool bCreationFlag) {
    if (!pkRenderer || uiWidth == 0 || uiHeight == 0) return nullptr;
    NiDynamicTexture* pkTexture = new NiDynamicTexture;
    pkTexture->m_kFormatPrefs = kPrefs;
    pkTexture->m_bCreationFlag = bCreationFlag;
    pkTexture->m_uiWidth = uiWidth;
    pkTexture->m_uiHeight = uiHeight;
    if (!pkRenderer->CreateDynamicTextureRendererData(pkTexture)) return DiscardRefused(pkTexture);
    return pkTexture;
}
