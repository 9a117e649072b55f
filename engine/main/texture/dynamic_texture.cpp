#include "engine/main/texture/dynamic_texture.h"

#include "engine/main/renderer.h"

NiImplementRTTI(NiDynamicTexture, NiTexture);

namespace ni_dynamic_texture {

bool IsPowerOfTwo(std::uint32_t ui) { return ui != 0 && (ui & (ui - 1)) == 0; }

}  // namespace ni_dynamic_texture

NiDynamicTexture* NiDynamicTexture::Create(std::uint32_t uiWidth, std::uint32_t uiHeight,
                                           const FormatPrefs& kPrefs, bool bTiled) {
    using ni_dynamic_texture::IsPowerOfTwo;
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    // A side of 0 is refused on every renderer: nothing could be locked.
    if (!pkRenderer || uiWidth == 0 || uiHeight == 0) {
        return nullptr;
    }
    if (!IsPowerOfTwo(uiWidth) || !IsPowerOfTwo(uiHeight)) {
        const std::uint32_t uiNonPow2 =
            NiRenderer::CAPS_NONPOW2_TEXT | NiRenderer::CAPS_NONPOW2_CONDITIONAL_TEXT;
        if ((pkRenderer->GetFlags() & uiNonPow2) == 0) {
            return nullptr;
        }
    }
    NiDynamicTexture* pkTexture = new NiDynamicTexture;
    pkTexture->m_uiWidth = uiWidth;
    pkTexture->m_uiHeight = uiHeight;
    pkTexture->m_bTiled = bTiled;
    pkTexture->m_kFormatPrefs = kPrefs;
    if (!pkRenderer->CreateDynamicTextureRendererData(pkTexture)) {
        return DiscardRefused(pkTexture);
    }
    return pkTexture;
}

void* NiDynamicTexture::Lock(int& iPitch) {
    iPitch = 0;
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    return pkRenderer ? pkRenderer->LockDynamicTexture(m_pkRendererData, iPitch) : nullptr;
}

bool NiDynamicTexture::UnLock() {
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    return pkRenderer && pkRenderer->UnLockDynamicTexture(m_pkRendererData);
}
