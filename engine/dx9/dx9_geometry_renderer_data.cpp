#include "engine/dx9/dx9_geometry_renderer_data.h"

#include "platform/d3d9/d3d9_types.h"

std::uint32_t NiDX9GeometryRendererData::ms_uiTextureSetLimit = 2;
NiDX9GeometryRendererData* NiDX9GeometryRendererData::ms_pkLiveHead = nullptr;

NiDX9GeometryRendererData::NiDX9GeometryRendererData() {
    Init();
    m_pkLiveNext = ms_pkLiveHead;
    if (ms_pkLiveHead) ms_pkLiveHead->m_pkLivePrev = this;
    ms_pkLiveHead = this;
}

void NiDX9GeometryRendererData::Init() {
    m_uiVertexInputs = 0;
    m_pkGroup = nullptr;
    m_uiFVF = 0;
    m_ucSoftwareProcessing = 0;
    m_uiVertexCount = 0;
    m_uiStreamCount = 0;
    m_puiStrides = nullptr;
    m_ppkRanges = nullptr;
    m_uiBaseVertex = 0;
    m_uiPrimitiveType = d3d9::D3DPT_TRIANGLELIST;
}

NiDX9GeometryRendererData::~NiDX9GeometryRendererData() {
    FreeStreams();
    // The record's reference to its group leaves with it, also when the
    // owner deletes the record without asking the renderer first.
    if (m_pkGroup) m_pkGroup->DecRefCount();
    m_pkGroup = nullptr;
    if (m_pkLivePrev) m_pkLivePrev->m_pkLiveNext = m_pkLiveNext;
    if (m_pkLiveNext) m_pkLiveNext->m_pkLivePrev = m_pkLivePrev;
    if (ms_pkLiveHead == this) ms_pkLiveHead = m_pkLiveNext;
}

void NiDX9GeometryRendererData::ReleaseRanges() {
    for (std::uint32_t i = 0; m_ppkRanges && i < m_uiStreamCount; ++i) {
        if (m_ppkRanges[i] && m_pkGroup) m_pkGroup->ReleaseRange(m_ppkRanges[i]);
        m_ppkRanges[i] = nullptr;
    }
}

void NiDX9GeometryRendererData::DetachGroup(NiDX9BufferGroup* pkGroup) {
    if (!pkGroup) return;
    for (NiDX9GeometryRendererData* pk = ms_pkLiveHead; pk; pk = pk->m_pkLiveNext) {
        if (pk->m_pkGroup != pkGroup) continue;
        pk->FreeStreams();
        pkGroup->DecRefCount();
        pk->m_pkGroup = nullptr;
    }
}

std::uint32_t NiDX9GeometryRendererData::GetLiveCount() {
    std::uint32_t uiCount = 0;
    for (NiDX9GeometryRendererData* pk = ms_pkLiveHead; pk; pk = pk->m_pkLiveNext) ++uiCount;
    return uiCount;
}

void NiDX9GeometryRendererData::FreeStreams() {
    ReleaseRanges();
    NiMemObject::operator delete[](m_puiStrides);
    NiMemObject::operator delete[](m_ppkRanges);
    m_puiStrides = nullptr;
    m_ppkRanges = nullptr;
    m_uiStreamCount = 0;
}

bool NiDX9GeometryRendererData::HasVertexData(std::uint32_t uiInput) const {
    switch (uiInput) {
        case INPUT_NORMAL:
            return (m_uiVertexInputs & HAS_NORMALS) != 0;
        case INPUT_COLOR:
            return (m_uiVertexInputs & HAS_COLORS) != 0;
        case INPUT_BINORMAL:
        case INPUT_TANGENT:
            return (m_uiVertexInputs & HAS_NBT) != 0;
        default:
            if (uiInput >= INPUT_TEXCOORD0 && uiInput < INPUT_TEXCOORD0 + 8) {
                return uiInput - INPUT_TEXCOORD0 < GetTextureSetCount();
            }
            return false;
    }
}

void NiDX9GeometryRendererData::SetVertexInputs(bool bNormals, bool bColors, bool bNBT,
                                                std::uint32_t uiTextureSets) {
    std::uint32_t uiSets = uiTextureSets < ms_uiTextureSetLimit ? uiTextureSets : ms_uiTextureSetLimit;
    if (uiSets > 0xFF) uiSets = 0xFF;
    m_uiVertexInputs = uiSets << TEXTURE_SET_SHIFT;
    if (bNormals) m_uiVertexInputs |= HAS_NORMALS;
    if (bColors) m_uiVertexInputs |= HAS_COLORS;
    if (bNormals && bNBT) m_uiVertexInputs |= HAS_NBT;
}

void NiDX9GeometryRendererData::SetGroup(NiDX9BufferGroup* pkGroup) {
    m_pkGroup = pkGroup;
    if (pkGroup) pkGroup->IncRefCount();
}

void NiDX9GeometryRendererData::SetStreamCount(std::uint32_t uiStreams) {
    FreeStreams();
    if (uiStreams == 0) return;
    m_puiStrides =
        static_cast<std::uint32_t*>(NiMemObject::operator new[](sizeof(std::uint32_t) * uiStreams));
    m_ppkRanges =
        static_cast<NiDX9BufferRange**>(NiMemObject::operator new[](sizeof(NiDX9BufferRange*) * uiStreams));
    for (std::uint32_t i = 0; i < uiStreams; ++i) {
        m_puiStrides[i] = 0;
        m_ppkRanges[i] = nullptr;
    }
    m_uiStreamCount = uiStreams;
}
