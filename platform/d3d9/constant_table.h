// The constant table of a compiled shader: which named constant lives in
// which registers. Made by the shader compiler of this layer; the renderer
// looks constants up by name and sets them through the device.
#pragma once

#include "platform/d3d9/device.h"

#include <string>
#include <vector>

namespace d3d9 {

enum D3DXREGISTER_SET : std::uint32_t {
    D3DXRS_BOOL = 0,
    D3DXRS_INT4 = 1,
    D3DXRS_FLOAT4 = 2,
    D3DXRS_SAMPLER = 3,
};

// A constant's handle: the table's own copy of its name (null: not found).
using D3DXHANDLE = const char*;

struct D3DXCONSTANT_DESC {
    const char* Name = nullptr;
    D3DXREGISTER_SET RegisterSet = D3DXRS_FLOAT4;
    UINT RegisterIndex = 0;
    UINT RegisterCount = 0;
};

struct D3DXCONSTANTTABLE_DESC {
    UINT Constants = 0;
};

class ID3DXConstantTable : public Unknown {
public:
    struct Constant {
        std::string kName;
        D3DXREGISTER_SET eRegisterSet = D3DXRS_FLOAT4;
        UINT uiRegisterIndex = 0;
        UINT uiRegisterCount = 0;
    };

    // bPixelShader picks the register files Set... writes to.
    ID3DXConstantTable(std::vector<Constant> kConstants, bool bPixelShader);

    HRESULT GetDesc(D3DXCONSTANTTABLE_DESC* pkDesc) const;
    // Top-level constants only: the parent handle must be null.
    D3DXHANDLE GetConstantByName(D3DXHANDLE hParent, const char* pcName) const;
    D3DXHANDLE GetConstant(D3DXHANDLE hParent, UINT uiIndex) const;
    // *puiCount is in: room in pkDesc, out: descriptions written (always 1).
    HRESULT GetConstantDesc(D3DXHANDLE hConstant, D3DXCONSTANT_DESC* pkDesc, UINT* puiCount) const;
    // Writes uiCount floats into the constant's float registers (four per
    // register, at most its register count; a partial register is padded
    // with zeros).
    HRESULT SetFloatArray(IDirect3DDevice9* pkDevice, D3DXHANDLE hConstant, const float* pfValues,
                          UINT uiCount);

    bool IsPixelShaderTable() const { return m_bPixelShader; }

private:
    const Constant* Find(D3DXHANDLE hConstant) const;

    std::vector<Constant> m_kConstants;
    bool m_bPixelShader;
};

}  // namespace d3d9
