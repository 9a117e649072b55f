#include "platform/d3d9/shader_objects.h"

#include <cstring>

namespace d3d9 {

ShaderObject::ShaderObject(const DWORD* puiFunction, std::size_t uiMaxTokens) {
    for (std::size_t i = 0; puiFunction && i < uiMaxTokens; ++i) {
        m_kTokens.push_back(puiFunction[i]);
        if (puiFunction[i] == D3DSIO_END) break;
    }
}

HRESULT ShaderObject::GetFunction(void* pvData, UINT* puiSize) const {
    if (!puiSize) return D3DERR_INVALIDCALL;
    const UINT uiBytes = static_cast<UINT>(m_kTokens.size() * sizeof(DWORD));
    if (pvData) {
        if (*puiSize < uiBytes) return D3DERR_INVALIDCALL;
        std::memcpy(pvData, m_kTokens.data(), uiBytes);
    }
    *puiSize = uiBytes;
    return D3D_OK;
}

}  // namespace d3d9
