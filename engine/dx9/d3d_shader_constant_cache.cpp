#include "engine/dx9/d3d_shader_constant_cache.h"

#include "platform/d3d9/device.h"

#include <cstring>

NiD3DShaderConstantCache::NiD3DShaderConstantCache(std::uint32_t uiVertexFloat, std::uint32_t uiPixelFloat,
                                                   std::uint32_t uiVertexInt, std::uint32_t uiPixelInt,
                                                   std::uint32_t uiVertexBool, std::uint32_t uiPixelBool) {
    const std::uint32_t auiCounts[ARRAY_COUNT] = {uiVertexFloat, uiPixelFloat, uiVertexInt,
                                                  uiPixelInt,    uiVertexBool, uiPixelBool};
    const std::uint32_t auiSizes[ARRAY_COUNT] = {16, 16, 16, 16, 4, 4};
    for (std::uint32_t i = 0; i < ARRAY_COUNT; ++i) {
        RegisterArray& kArray = m_akArrays[i];
        kArray.m_uiRegisterSize = auiSizes[i];
        kArray.m_uiRegisterCount = auiCounts[i];
        const std::size_t stBytes = std::size_t{auiSizes[i]} * auiCounts[i];
        kArray.m_pucData = static_cast<std::uint8_t*>(NiMemObject::operator new[](stBytes));
        std::memset(kArray.m_pucData, 0, stBytes);
        ResetRange(kArray);
    }
}

NiD3DShaderConstantCache::~NiD3DShaderConstantCache() {
    for (RegisterArray& kArray : m_akArrays) NiMemObject::operator delete[](kArray.m_pucData);
    d3d9::SafeRelease(m_pkDevice);
}

NiD3DShaderConstantCache* NiD3DShaderConstantCache::Create(d3d9::IDirect3DDevice9* pkDevice,
                                                           const d3d9::D3DCAPS9& kCaps,
                                                           bool bSoftwareVertexProcessing) {
    const std::uint32_t uiVertexMajor = (kCaps.VertexShaderVersion >> 8) & 0xFF;
    const std::uint32_t uiPixelMajor = (kCaps.PixelShaderVersion >> 8) & 0xFF;
    std::uint32_t uiVertexFloat = kCaps.MaxVertexShaderConst;
    bool bSoftwareVertex = false;
    if (uiVertexFloat == 0 && bSoftwareVertexProcessing) {
        uiVertexFloat = 8192;
        bSoftwareVertex = true;
    }
    const std::uint32_t uiPixelFloat = uiPixelMajor == 1   ? 8
                                       : uiPixelMajor == 2 ? 32
                                       : uiPixelMajor == 3 ? 224
                                                           : 0;
    const std::uint32_t uiVertexInt = (uiVertexMajor == 2 || uiVertexMajor == 3) ? 16 : 0;
    const std::uint32_t uiPixelInt = (uiPixelMajor == 2 || uiPixelMajor == 3) ? 16 : 0;
    const std::uint32_t uiVertexBool =
        uiVertexMajor == 3 || (uiVertexMajor == 2 && kCaps.VS20DynamicFlowControlDepth != 0) ? 16 : 0;
    const std::uint32_t uiPixelBool =
        uiPixelMajor == 3 || (uiPixelMajor == 2 && kCaps.PS20DynamicFlowControlDepth != 0) ? 16 : 0;
    auto* pkCache = new NiD3DShaderConstantCache(uiVertexFloat, uiPixelFloat, uiVertexInt, uiPixelInt,
                                                 uiVertexBool, uiPixelBool);
    pkCache->m_pkDevice = d3d9::SafeAddRef(pkDevice);
    pkCache->m_bSoftwareVertex = bSoftwareVertex;
    return pkCache;
}

void NiD3DShaderConstantCache::Commit() {
    if (m_bSoftwareVertex && m_pkDevice && !m_pkDevice->GetSoftwareVertexProcessing()) {
        ResetRange(m_akArrays[VERTEX_FLOAT]);
    }
    UploadDirtyRanges(m_pkDevice);
}

void NiD3DShaderConstantCache::ResetRange(RegisterArray& kArray) {
    kArray.m_uiDirtyLow = kArray.m_uiRegisterCount;
    kArray.m_uiDirtyHigh = 0;
}

bool NiD3DShaderConstantCache::Set(ArrayKind eKind, std::uint32_t uiStart, const void* pvData,
                                   std::uint32_t uiCount) {
    RegisterArray& kArray = m_akArrays[eKind];
    // In 64 bits: a start near 2^32 must not wrap round to a small end.
    const std::uint64_t uiEnd = std::uint64_t{uiStart} + uiCount;
    if (uiEnd > kArray.m_uiRegisterCount || (uiCount != 0 && !pvData)) return false;
    if (uiCount == 0) return true;
    std::memcpy(kArray.m_pucData + std::size_t{uiStart} * kArray.m_uiRegisterSize, pvData,
                std::size_t{uiCount} * kArray.m_uiRegisterSize);
    if (uiStart < kArray.m_uiDirtyLow) kArray.m_uiDirtyLow = uiStart;
    if (uiEnd > kArray.m_uiDirtyHigh) kArray.m_uiDirtyHigh = static_cast<std::uint32_t>(uiEnd);
    return true;
}

bool NiD3DShaderConstantCache::SetVertexShaderConstantF(std::uint32_t uiStart, const float* pfData,
                                                        std::uint32_t uiCount) {
    return Set(VERTEX_FLOAT, uiStart, pfData, uiCount);
}

bool NiD3DShaderConstantCache::SetPixelShaderConstantF(std::uint32_t uiStart, const float* pfData,
                                                       std::uint32_t uiCount) {
    return Set(PIXEL_FLOAT, uiStart, pfData, uiCount);
}

bool NiD3DShaderConstantCache::SetVertexShaderConstantI(std::uint32_t uiStart, const std::int32_t* piData,
                                                        std::uint32_t uiCount) {
    return Set(VERTEX_INT, uiStart, piData, uiCount);
}

bool NiD3DShaderConstantCache::SetPixelShaderConstantI(std::uint32_t uiStart, const std::int32_t* piData,
                                                       std::uint32_t uiCount) {
    return Set(PIXEL_INT, uiStart, piData, uiCount);
}

bool NiD3DShaderConstantCache::SetVertexShaderConstantB(std::uint32_t uiStart, const std::int32_t* pbData,
                                                        std::uint32_t uiCount) {
    return Set(VERTEX_BOOL, uiStart, pbData, uiCount);
}

bool NiD3DShaderConstantCache::SetPixelShaderConstantB(std::uint32_t uiStart, const std::int32_t* pbData,
                                                       std::uint32_t uiCount) {
    return Set(PIXEL_BOOL, uiStart, pbData, uiCount);
}

const void* NiD3DShaderConstantCache::GetRegister(ArrayKind eKind, std::uint32_t uiRegister) const {
    const RegisterArray& kArray = m_akArrays[eKind];
    if (uiRegister >= kArray.m_uiRegisterCount) return nullptr;
    return kArray.m_pucData + std::size_t{uiRegister} * kArray.m_uiRegisterSize;
}

void NiD3DShaderConstantCache::UploadDirtyRanges(d3d9::IDirect3DDevice9* pkDevice) {
    constexpr ArrayKind aeOrder[ARRAY_COUNT] = {VERTEX_FLOAT, PIXEL_FLOAT, VERTEX_BOOL,
                                                PIXEL_BOOL,   VERTEX_INT,  PIXEL_INT};
    for (ArrayKind i : aeOrder) {
        RegisterArray& kArray = m_akArrays[i];
        if (kArray.m_uiDirtyLow >= kArray.m_uiDirtyHigh) continue;
        const std::uint32_t uiStart = kArray.m_uiDirtyLow;
        const std::uint32_t uiCount = kArray.m_uiDirtyHigh - uiStart;
        const void* pvData = kArray.m_pucData + std::size_t{uiStart} * kArray.m_uiRegisterSize;
        if (pkDevice) {
            switch (i) {
                case VERTEX_FLOAT:
                    pkDevice->SetVertexShaderConstantF(uiStart, static_cast<const float*>(pvData), uiCount);
                    break;
                case PIXEL_FLOAT:
                    pkDevice->SetPixelShaderConstantF(uiStart, static_cast<const float*>(pvData), uiCount);
                    break;
                case VERTEX_INT:
                    pkDevice->SetVertexShaderConstantI(uiStart, static_cast<const int*>(pvData), uiCount);
                    break;
                case PIXEL_INT:
                    pkDevice->SetPixelShaderConstantI(uiStart, static_cast<const int*>(pvData), uiCount);
                    break;
                case VERTEX_BOOL:
                    pkDevice->SetVertexShaderConstantB(uiStart, static_cast<const d3d9::BOOL*>(pvData),
                                                       uiCount);
                    break;
                case PIXEL_BOOL:
                    pkDevice->SetPixelShaderConstantB(uiStart, static_cast<const d3d9::BOOL*>(pvData),
                                                      uiCount);
                    break;
                default:
                    break;
            }
        }
        ResetRange(kArray);
    }
}
