#include "engine/main/rendered_texture.h"

#include "engine/main/renderer.h"
#include "engine/main/viewer_strings.h"

#include <bit>

NiImplementRTTI(NiRenderedTexture, NiTexture);
NiImplementRTTI(NiRenderedCubeMap, NiRenderedTexture);

// ---------------------------------------------------------- rendered texture

NiRenderedTexture::~NiRenderedTexture() { m_spBuffer = nullptr; }

NiRenderedTexture* NiRenderedTexture::Create(std::uint32_t uiWidth, std::uint32_t uiHeight,
                                             NiRenderer* pkRenderer, const FormatPrefs& kPrefs,
                                             std::uint32_t uiArgument) {
    if (!pkRenderer) {
        return nullptr;
    }
    if (!std::has_single_bit(uiWidth) || !std::has_single_bit(uiHeight)) {
        std::uint32_t uiCaps = NiRenderer::CAPS_NONPOW2_CONDITIONAL_TEXT | NiRenderer::CAPS_NONPOW2_TEXT;
        if ((pkRenderer->GetFlags() & uiCaps) == 0) {
            return nullptr;
        }
    }
    NiRenderedTexture* pkTexture = new NiRenderedTexture;
    pkTexture->m_kFormatPrefs = kPrefs;
    pkTexture->m_spBuffer = Ni2DBuffer::Create(uiWidth, uiHeight);
    if (!pkRenderer->CreateRenderedTextureRendererData(pkTexture, uiArgument)) {
        return DiscardRefused(pkTexture);
    }
    return pkTexture;
}

std::uint32_t NiRenderedTexture::GetWidth() const { return m_spBuffer ? m_spBuffer->GetWidth() : 0; }

std::uint32_t NiRenderedTexture::GetHeight() const { return m_spBuffer ? m_spBuffer->GetHeight() : 0; }

void NiRenderedTexture::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiTexture::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiRenderedTexture::ms_RTTI.GetName()));
}

// --------------------------------------------------------- rendered cube map

NiRenderedCubeMap::~NiRenderedCubeMap() {
    for (std::uint32_t i = FACE_NUM; i-- > 0;) {
        m_aspFaceBuffers[i] = nullptr;
    }
}

NiRenderedCubeMap* NiRenderedCubeMap::Create(std::uint32_t uiSize, NiRenderer* pkRenderer,
                                             const FormatPrefs& kPrefs) {
    if (!pkRenderer || !std::has_single_bit(uiSize)) {
        return nullptr;
    }
    NiRenderedCubeMap* pkCubeMap = new NiRenderedCubeMap;
    pkCubeMap->m_kFormatPrefs = kPrefs;
    for (Ni2DBufferPtr& spFace : pkCubeMap->m_aspFaceBuffers) {
        spFace = Ni2DBuffer::Create(uiSize, uiSize);
    }
    if (!pkRenderer->CreateRenderedCubeMapRendererData(pkCubeMap)) {
        return DiscardRefused(pkCubeMap);
    }
    return pkCubeMap;
}

std::uint32_t NiRenderedCubeMap::GetWidth() const {
    return m_aspFaceBuffers[0] ? m_aspFaceBuffers[0]->GetWidth() : 0;
}

std::uint32_t NiRenderedCubeMap::GetHeight() const {
    return m_aspFaceBuffers[0] ? m_aspFaceBuffers[0]->GetHeight() : 0;
}

Ni2DBuffer* NiRenderedCubeMap::GetFaceBuffer(std::uint32_t uiFace) const {
    return uiFace < FACE_NUM ? static_cast<Ni2DBuffer*>(m_aspFaceBuffers[uiFace]) : nullptr;
}

bool NiRenderedCubeMap::SetCurrentCubeFace(std::uint32_t uiFace) {
    if (uiFace >= FACE_NUM) {
        return false;
    }
    m_uiCurrentFace = uiFace;
    return true;
}

void NiRenderedCubeMap::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiRenderedTexture::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiRenderedCubeMap::ms_RTTI.GetName()));
}
