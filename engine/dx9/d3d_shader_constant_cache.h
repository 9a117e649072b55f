// Buffers shader constants between the engine and the device: six register
// arrays (vertex and pixel; float, integer and bool), each with the range of
// registers written since the last upload, so that each array goes to the
// device in one call per frame of changes.
#pragma once

#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"

#include <cstdint>

namespace d3d9 {
class IDirect3DDevice9;
struct D3DCAPS9;
}  // namespace d3d9

class NiD3DShaderConstantCache : public NiRefObject {
public:
    enum ArrayKind : std::uint32_t {
        VERTEX_FLOAT = 0,
        PIXEL_FLOAT,
        VERTEX_INT,
        PIXEL_INT,
        VERTEX_BOOL,
        PIXEL_BOOL,
        ARRAY_COUNT,
    };

    // Register counts per array; every dirty range starts empty.
    NiD3DShaderConstantCache(std::uint32_t uiVertexFloat, std::uint32_t uiPixelFloat,
                             std::uint32_t uiVertexInt, std::uint32_t uiPixelInt, std::uint32_t uiVertexBool,
                             std::uint32_t uiPixelBool);
    ~NiD3DShaderConstantCache() override;

    // Register counts from the device's capabilities: vertex floats are the
    // device's maximum, or 8192 (with the software-vertex flag) when that is
    // 0 and the renderer processes vertices in software; pixel floats 8 / 32
    // / 224 for pixel shaders 1 / 2 / 3; integers 16 from shader model 2;
    // booleans 16 from shader model 3, and on model 2 only with dynamic flow
    // control. The cache holds a reference to the device.
    static NiD3DShaderConstantCache* Create(d3d9::IDirect3DDevice9* pkDevice, const d3d9::D3DCAPS9& kCaps,
                                            bool bSoftwareVertexProcessing);
    // Sends every dirty range to the held device, one call per set in the
    // order vertex float, pixel float, vertex bool, pixel bool, vertex int,
    // pixel int, and empties the ranges. With the software-vertex flag the
    // vertex floats are dropped while the device processes in hardware.
    void Commit();
    bool GetSoftwareVertexFlag() const { return m_bSoftwareVertex; }
    NiD3DShaderConstantCache(const NiD3DShaderConstantCache&) = delete;
    NiD3DShaderConstantCache& operator=(const NiD3DShaderConstantCache&) = delete;

    // Copy uiCount registers into the array at uiStart and widen its dirty
    // range; false (nothing changed) when the registers do not fit or the
    // source is null. The device is not called.
    bool SetVertexShaderConstantF(std::uint32_t uiStart, const float* pfData, std::uint32_t uiCount);
    bool SetPixelShaderConstantF(std::uint32_t uiStart, const float* pfData, std::uint32_t uiCount);
    bool SetVertexShaderConstantI(std::uint32_t uiStart, const std::int32_t* piData, std::uint32_t uiCount);
    bool SetPixelShaderConstantI(std::uint32_t uiStart, const std::int32_t* piData, std::uint32_t uiCount);
    bool SetVertexShaderConstantB(std::uint32_t uiStart, const std::int32_t* pbData, std::uint32_t uiCount);
    bool SetPixelShaderConstantB(std::uint32_t uiStart, const std::int32_t* pbData, std::uint32_t uiCount);

    // Sends each array's dirty range to the device (one call per non-empty
    // range, in Commit's order) and resets the ranges.
    void UploadDirtyRanges(d3d9::IDirect3DDevice9* pkDevice);

    std::uint32_t GetRegisterCount(ArrayKind eKind) const { return m_akArrays[eKind].m_uiRegisterCount; }
    // Lowest dirty register and highest + 1; empty when low >= high.
    std::uint32_t GetDirtyLow(ArrayKind eKind) const { return m_akArrays[eKind].m_uiDirtyLow; }
    std::uint32_t GetDirtyHigh(ArrayKind eKind) const { return m_akArrays[eKind].m_uiDirtyHigh; }
    bool IsDirty(ArrayKind eKind) const { return GetDirtyLow(eKind) < GetDirtyHigh(eKind); }
    // The bytes of register uiRegister (null outside the array).
    const void* GetRegister(ArrayKind eKind, std::uint32_t uiRegister) const;

private:
    struct RegisterArray {
        std::uint8_t* m_pucData = nullptr;
        std::uint32_t m_uiRegisterSize = 0;
        std::uint32_t m_uiRegisterCount = 0;
        std::uint32_t m_uiDirtyLow = 0;
        std::uint32_t m_uiDirtyHigh = 0;
    };

    bool Set(ArrayKind eKind, std::uint32_t uiStart, const void* pvData, std::uint32_t uiCount);
    static void ResetRange(RegisterArray& kArray);

    RegisterArray m_akArrays[ARRAY_COUNT];
    d3d9::IDirect3DDevice9* m_pkDevice = nullptr;
    bool m_bSoftwareVertex = false;
};

using NiD3DShaderConstantCachePtr = NiRefPtr<NiD3DShaderConstantCache>;
