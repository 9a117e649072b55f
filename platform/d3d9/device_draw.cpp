// Draws: validated against the bound buffers, logged, shown to the hook.
#include "platform/d3d9/device.h"

namespace d3d9 {

namespace {

constexpr std::size_t D3D9_DRAW_LOG_LIMIT = 4096;

// Vertices (or indices) a primitive list of that type and count reads; 0 for
// an unknown type or no primitives.
std::uint64_t D3D9VertexCount(D3DPRIMITIVETYPE eType, UINT uiPrimitives) {
    if (uiPrimitives == 0) return 0;
    switch (eType) {
        case D3DPT_POINTLIST:
            return uiPrimitives;
        case D3DPT_LINELIST:
            return std::uint64_t{uiPrimitives} * 2;
        case D3DPT_LINESTRIP:
            return std::uint64_t{uiPrimitives} + 1;
        case D3DPT_TRIANGLELIST:
            return std::uint64_t{uiPrimitives} * 3;
        case D3DPT_TRIANGLESTRIP:
        case D3DPT_TRIANGLEFAN:
            return std::uint64_t{uiPrimitives} + 2;
        default:
            return 0;
    }
}

}  // namespace

HRESULT IDirect3DDevice9::ValidateDraw(const DrawRecord& kDraw, UINT) const {
    if (!m_bInScene) return D3DERR_INVALIDCALL;
    const std::uint64_t uiCount = D3D9VertexCount(kDraw.eType, kDraw.uiPrimitiveCount);
    if (uiCount == 0) return D3DERR_INVALIDCALL;
    if (m_kCaps.MaxPrimitiveCount && kDraw.uiPrimitiveCount > m_kCaps.MaxPrimitiveCount)
        return D3DERR_INVALIDCALL;

    // The streams the vertex layout reads: stream 0 for an FVF, every stream
    // a declaration names.
    std::array<bool, D3D_MAX_STREAMS> abUsed{};
    if (m_pkDeclaration) {
        for (const D3DVERTEXELEMENT9& kElement : m_pkDeclaration->GetElements())
            abUsed[kElement.Stream] = true;
    } else {
        abUsed[0] = true;
    }
    auto VertexInside = [&](std::int64_t iVertex) {
        if (iVertex < 0) return false;
        for (UINT i = 0; i < D3D_MAX_STREAMS; ++i) {
            if (!abUsed[i]) continue;
            const StreamBinding& kStream = m_akStreams[i];
            const std::uint64_t uiSize = kStream.pkBuffer->GetData().size();
            const std::uint64_t uiEnd = std::uint64_t{kStream.uiOffset} +
                                        (static_cast<std::uint64_t>(iVertex) + 1) * kStream.uiStride;
            if (kStream.uiStride == 0 ? kStream.uiOffset >= uiSize : uiEnd > uiSize) return false;
        }
        return true;
    };
    for (UINT i = 0; i < D3D_MAX_STREAMS; ++i) {
        if (abUsed[i] && !m_akStreams[i].pkBuffer) return D3DERR_INVALIDCALL;
    }

    if (!kDraw.bIndexed) {
        if (!VertexInside(static_cast<std::int64_t>(kDraw.uiStart) + static_cast<std::int64_t>(uiCount) -
                          1)) {
            return D3DERR_INVALIDCALL;
        }
        return D3D_OK;
    }
    if (!m_pkIndices) return D3DERR_INVALIDCALL;
    if (std::uint64_t{kDraw.uiStart} + uiCount > m_pkIndices->GetIndexCount()) return D3DERR_INVALIDCALL;
    for (std::uint64_t i = 0; i < uiCount; ++i) {
        const std::uint32_t uiIndex = m_pkIndices->GetIndex(static_cast<UINT>(kDraw.uiStart + i));
        const std::int64_t iVertex = std::int64_t{kDraw.iBaseVertexIndex} + uiIndex;
        if (!VertexInside(iVertex)) return D3DERR_INVALIDCALL;
    }
    return D3D_OK;
}

HRESULT IDirect3DDevice9::FinishDraw(DrawRecord& kDraw, HRESULT hr) {
    kDraw.hResult = hr;
    kDraw.uiFVF = m_uiFVF;
    kDraw.pkDeclaration = m_pkDeclaration;
    for (UINT i = 0; i < D3D_MAX_STREAMS; ++i) kDraw.akStreams[i] = m_akStreams[i];
    kDraw.pkIndices = m_pkIndices;
    kDraw.pkVertexShader = m_pkVertexShader;
    kDraw.pkPixelShader = m_pkPixelShader;
    for (UINT i = 0; i < D3D_MAX_SAMPLERS; ++i) kDraw.apkTextures[i] = m_apkTextures[i];
    if (FAILED(hr)) ++m_uiRefusedDraws;
    if (m_kDrawLog.size() >= D3D9_DRAW_LOG_LIMIT) {
        m_kDrawLog.erase(m_kDrawLog.begin(), m_kDrawLog.begin() + D3D9_DRAW_LOG_LIMIT / 2);
    }
    m_kDrawLog.push_back(kDraw);
    if (m_kDrawHook) m_kDrawHook(*this, kDraw);
    return hr;
}

HRESULT IDirect3DDevice9::DrawPrimitive(D3DPRIMITIVETYPE eType, UINT uiStartVertex, UINT uiPrimitiveCount) {
    if (const HRESULT hEnter = Enter(DeviceCall::DrawPrimitive); FAILED(hEnter)) return hEnter;
    DrawRecord kDraw;
    kDraw.eType = eType;
    kDraw.uiStart = uiStartVertex;
    kDraw.uiPrimitiveCount = uiPrimitiveCount;
    return FinishDraw(kDraw, ValidateDraw(kDraw, 0));
}

HRESULT IDirect3DDevice9::DrawIndexedPrimitive(D3DPRIMITIVETYPE eType, std::int32_t iBaseVertexIndex,
                                               UINT uiMinVertexIndex, UINT uiNumVertices, UINT uiStartIndex,
                                               UINT uiPrimitiveCount) {
    if (const HRESULT hEnter = Enter(DeviceCall::DrawIndexedPrimitive); FAILED(hEnter)) return hEnter;
    DrawRecord kDraw;
    kDraw.bIndexed = true;
    kDraw.eType = eType;
    kDraw.iBaseVertexIndex = iBaseVertexIndex;
    kDraw.uiMinVertexIndex = uiMinVertexIndex;
    kDraw.uiNumVertices = uiNumVertices;
    kDraw.uiStart = uiStartIndex;
    kDraw.uiPrimitiveCount = uiPrimitiveCount;
    return FinishDraw(kDraw, ValidateDraw(kDraw, 0));
}

}  // namespace d3d9
