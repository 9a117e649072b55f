// Vertex and pixel shader objects of the headless device: they keep a copy
// of the function tokens they were created from.
#pragma once

#include "platform/d3d9/unknown.h"

#include <vector>

namespace d3d9 {

class ShaderObject : public Unknown {
public:
    // Copies the tokens up to and including the end token (0x0000FFFF), at
    // most uiMaxTokens of them.
    ShaderObject(const DWORD* puiFunction, std::size_t uiMaxTokens);

    // Size in bytes in *puiSize; copies the tokens when pvData is not null.
    HRESULT GetFunction(void* pvData, UINT* puiSize) const;
    const std::vector<DWORD>& GetTokens() const { return m_kTokens; }

private:
    std::vector<DWORD> m_kTokens;
};

class IDirect3DVertexShader9 : public ShaderObject {
public:
    using ShaderObject::ShaderObject;
};

class IDirect3DPixelShader9 : public ShaderObject {
public:
    using ShaderObject::ShaderObject;
};

// The token that ends a shader function.
constexpr DWORD D3DSIO_END = 0x0000FFFF;

}  // namespace d3d9
