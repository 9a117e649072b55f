#include "engine/main/ni_2d_buffer.h"

#include "engine/main/viewer_strings.h"

NiImplementRTTI(Ni2DBuffer, NiObject);

Ni2DBuffer::~Ni2DBuffer() { m_spRendererData = nullptr; }

Ni2DBuffer* Ni2DBuffer::Create(std::uint32_t uiWidth, std::uint32_t uiHeight) {
    Ni2DBuffer* pkBuffer = new Ni2DBuffer;
    pkBuffer->m_uiWidth = uiWidth;
    pkBuffer->m_uiHeight = uiHeight;
    return pkBuffer;
}

Ni2DBuffer* Ni2DBuffer::Create(std::uint32_t uiWidth, std::uint32_t uiHeight, RendererData* pkData) {
    if (!pkData || !pkData->GetPixelFormat()) {
        return nullptr;
    }
    Ni2DBuffer* pkBuffer = Create(uiWidth, uiHeight);
    pkBuffer->m_spRendererData = pkData;
    return pkBuffer;
}

void Ni2DBuffer::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiObject::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(Ni2DBuffer::ms_RTTI.GetName()));
}
