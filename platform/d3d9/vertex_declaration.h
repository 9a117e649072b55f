// A vertex declaration: the elements given at creation, up to the end marker.
#pragma once

#include "platform/d3d9/unknown.h"

#include <vector>

namespace d3d9 {

class IDirect3DVertexDeclaration9 : public Unknown {
public:
    explicit IDirect3DVertexDeclaration9(std::vector<D3DVERTEXELEMENT9> kElements)
        : m_kElements(std::move(kElements)) {}

    // With null elements only the count (end marker included) is given.
    HRESULT GetDeclaration(D3DVERTEXELEMENT9* pkElements, UINT* puiCount) const;

    // Without the end marker.
    const std::vector<D3DVERTEXELEMENT9>& GetElements() const { return m_kElements; }

private:
    std::vector<D3DVERTEXELEMENT9> m_kElements;
};

}  // namespace d3d9
