#include "platform/d3d9/constant_table.h"

#include <algorithm>

namespace d3d9 {

ID3DXConstantTable::ID3DXConstantTable(std::vector<Constant> kConstants, bool bPixelShader)
    : m_kConstants(std::move(kConstants)), m_bPixelShader(bPixelShader) {}

HRESULT ID3DXConstantTable::GetDesc(D3DXCONSTANTTABLE_DESC* pkDesc) const {
    if (!pkDesc) return D3DERR_INVALIDCALL;
    pkDesc->Constants = static_cast<UINT>(m_kConstants.size());
    return D3D_OK;
}

D3DXHANDLE ID3DXConstantTable::GetConstantByName(D3DXHANDLE hParent, const char* pcName) const {
    if (hParent || !pcName) return nullptr;
    for (const Constant& kConstant : m_kConstants) {
        if (kConstant.kName == pcName) return kConstant.kName.c_str();
    }
    return nullptr;
}

D3DXHANDLE ID3DXConstantTable::GetConstant(D3DXHANDLE hParent, UINT uiIndex) const {
    if (hParent || uiIndex >= m_kConstants.size()) return nullptr;
    return m_kConstants[uiIndex].kName.c_str();
}

const ID3DXConstantTable::Constant* ID3DXConstantTable::Find(D3DXHANDLE hConstant) const {
    for (const Constant& kConstant : m_kConstants) {
        if (hConstant == kConstant.kName.c_str()) return &kConstant;
    }
    return nullptr;
}

HRESULT ID3DXConstantTable::GetConstantDesc(D3DXHANDLE hConstant, D3DXCONSTANT_DESC* pkDesc,
                                            UINT* puiCount) const {
    const Constant* pkConstant = Find(hConstant);
    if (!pkConstant || !pkDesc || !puiCount || *puiCount == 0) return D3DERR_INVALIDCALL;
    pkDesc->Name = pkConstant->kName.c_str();
    pkDesc->RegisterSet = pkConstant->eRegisterSet;
    pkDesc->RegisterIndex = pkConstant->uiRegisterIndex;
    pkDesc->RegisterCount = pkConstant->uiRegisterCount;
    *puiCount = 1;
    return D3D_OK;
}

HRESULT ID3DXConstantTable::SetFloatArray(IDirect3DDevice9* pkDevice, D3DXHANDLE hConstant,
                                          const float* pfValues, UINT uiCount) {
    const Constant* pkConstant = Find(hConstant);
    if (!pkDevice || !pkConstant || (uiCount && !pfValues) || pkConstant->eRegisterSet != D3DXRS_FLOAT4) {
        return D3DERR_INVALIDCALL;
    }
    const UINT uiRegisters = std::min(pkConstant->uiRegisterCount, (uiCount + 3) / 4);
    std::vector<float> kPadded(static_cast<std::size_t>(uiRegisters) * 4, 0.0f);
    std::copy_n(pfValues, std::min<std::size_t>(uiCount, kPadded.size()), kPadded.begin());
    if (m_bPixelShader) {
        return pkDevice->SetPixelShaderConstantF(pkConstant->uiRegisterIndex, kPadded.data(), uiRegisters);
    }
    return pkDevice->SetVertexShaderConstantF(pkConstant->uiRegisterIndex, kPadded.data(), uiRegisters);
}

}  // namespace d3d9
