#include "platform/d3d9/vertex_declaration.h"

namespace d3d9 {

HRESULT IDirect3DVertexDeclaration9::GetDeclaration(D3DVERTEXELEMENT9* pkElements, UINT* puiCount) const {
    if (!puiCount) return D3DERR_INVALIDCALL;
    *puiCount = static_cast<UINT>(m_kElements.size() + 1);
    if (!pkElements) return D3D_OK;
    for (std::size_t i = 0; i < m_kElements.size(); ++i) pkElements[i] = m_kElements[i];
    pkElements[m_kElements.size()] = D3DDECL_END();
    return D3D_OK;
}

}  // namespace d3d9
