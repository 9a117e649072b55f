// The matrix helpers of D3DX the renderer uses. Vectors are rows: a vector
// times a matrix; the product A x B applies A first.
#pragma once

#include "platform/d3d9/d3d9_types.h"

namespace d3d9 {

using D3DXMATRIX = D3DMATRIX;

struct D3DXVECTOR4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
};

// Each returns the output; the output may be one of the inputs.
D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* pkOut, const D3DXMATRIX* pkA, const D3DXMATRIX* pkB);
D3DXMATRIX* D3DXMatrixTranspose(D3DXMATRIX* pkOut, const D3DXMATRIX* pkM);
// Null, with the output unchanged, for a singular matrix; the determinant is
// written when asked for either way.
D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* pkOut, float* pfDeterminant, const D3DXMATRIX* pkM);
D3DXVECTOR4* D3DXVec4Transform(D3DXVECTOR4* pkOut, const D3DXVECTOR4* pkV, const D3DXMATRIX* pkM);

}  // namespace d3d9
