#include "engine/main/screen_texture.h"

#include "engine/main/renderer.h"
#include "engine/main/stream.h"

namespace ni_screen_texture {

// A rectangle as the file holds it: six 16-bit values, then the colour.
constexpr std::uint32_t RECT_COMPONENTS[] = {2, 2, 2, 2, 2, 2, 4, 4, 4, 4};
constexpr std::uint32_t RECT_COMPONENT_COUNT = 10;
static_assert(sizeof(NiScreenTexture::ScreenRect) == NiScreenTexture::RECT_RECORD_BYTES,
              "rectangles are read and written as they lie in memory");

}  // namespace ni_screen_texture

NiImplementRTTI(NiScreenTexture, NiObject);
NiImplementCreateObject(NiScreenTexture);

NiScreenTexture::~NiScreenTexture() {
    if (NiRenderer* pkRenderer = NiRenderer::GetRenderer()) {
        pkRenderer->PurgeScreenTexture(this);
    }
}

std::uint32_t NiScreenTexture::AddNewScreenRect(std::int16_t sTop, std::int16_t sLeft, std::uint16_t usWidth,
                                                std::uint16_t usHeight, std::uint16_t usTexTop,
                                                std::uint16_t usTexLeft, const NiColorA& kColor) {
    ScreenRect kRect;
    kRect.m_sPixTop = sTop;
    kRect.m_sPixLeft = sLeft;
    kRect.m_usPixWidth = usWidth;
    kRect.m_usPixHeight = usHeight;
    kRect.m_usTexTop = usTexTop;
    kRect.m_usTexLeft = usTexLeft;
    kRect.m_kColor = kColor;
    m_kScreenRects.push_back(kRect);
    return static_cast<std::uint32_t>(m_kScreenRects.size() - 1);
}

NiObject* NiScreenTexture::CreateClone(NiCloningProcess& kCloning) {
    auto* pkClone = new NiScreenTexture(m_spTexture);
    RegisterClone(kCloning, pkClone);
    pkClone->m_kScreenRects = m_kScreenRects;
    pkClone->m_usChangeFlags = m_usChangeFlags;
    return pkClone;
}

void NiScreenTexture::LoadBinary(NiStream& kStream) {
    NiObject::LoadBinary(kStream);
    std::uint32_t uiCount = 0;
    NiStreamLoadBinary(kStream, uiCount);
    if (kStream.HasLoadFailed() ||
        !kStream.CheckBytesLeft(static_cast<std::uint64_t>(uiCount) * RECT_RECORD_BYTES)) {
        return;
    }
    m_kScreenRects.resize(uiCount);
    kStream.ReadRecords(m_kScreenRects.data(), uiCount, ni_screen_texture::RECT_COMPONENTS,
                        ni_screen_texture::RECT_COMPONENT_COUNT);
    kStream.ReadLinkID();
}

void NiScreenTexture::LinkObject(NiStream& kStream) {
    NiObject::LinkObject(kStream);
    m_spTexture = kStream.GetLinkedObject<NiTexture>();
}

bool NiScreenTexture::RegisterStreamables(NiStream& kStream) {
    if (!NiObject::RegisterStreamables(kStream)) {
        return false;
    }
    if (m_spTexture) {
        m_spTexture->RegisterStreamables(kStream);
    }
    return true;
}

void NiScreenTexture::SaveBinary(NiStream& kStream) {
    NiObject::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, static_cast<std::uint32_t>(m_kScreenRects.size()));
    kStream.WriteRecords(m_kScreenRects.data(), static_cast<std::uint32_t>(m_kScreenRects.size()),
                         ni_screen_texture::RECT_COMPONENTS, ni_screen_texture::RECT_COMPONENT_COUNT);
    kStream.SaveLinkID(m_spTexture);
}

bool NiScreenTexture::IsEqual(NiObject* pkObject) {
    if (!NiObject::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = static_cast<NiScreenTexture*>(pkObject);
    if (m_kScreenRects != pkOther->m_kScreenRects) {
        return false;
    }
    if (!m_spTexture || !pkOther->m_spTexture) {
        return !m_spTexture && !pkOther->m_spTexture;
    }
    return m_spTexture->IsEqual(pkOther->m_spTexture);
}
