#include "platform/d3d9/d3dx_math.h"

#include <cmath>

namespace d3d9 {

D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* pkOut, const D3DXMATRIX* pkA, const D3DXMATRIX* pkB) {
    if (!pkOut || !pkA || !pkB) return nullptr;
    D3DXMATRIX kResult;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            float fSum = 0.0f;
            for (int k = 0; k < 4; ++k) fSum += pkA->m[r][k] * pkB->m[k][c];
            kResult.m[r][c] = fSum;
        }
    }
    *pkOut = kResult;
    return pkOut;
}

D3DXMATRIX* D3DXMatrixTranspose(D3DXMATRIX* pkOut, const D3DXMATRIX* pkM) {
    if (!pkOut || !pkM) return nullptr;
    D3DXMATRIX kResult;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) kResult.m[r][c] = pkM->m[c][r];
    }
    *pkOut = kResult;
    return pkOut;
}

D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* pkOut, float* pfDeterminant, const D3DXMATRIX* pkM) {
    if (!pkOut || !pkM) return nullptr;
    // Gauss-Jordan elimination with partial pivoting, in double precision.
    double aadWork[4][8];
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            aadWork[r][c] = pkM->m[r][c];
            aadWork[r][c + 4] = r == c ? 1.0 : 0.0;
        }
    }
    double dDeterminant = 1.0;
    for (int c = 0; c < 4; ++c) {
        int iPivot = c;
        for (int r = c + 1; r < 4; ++r) {
            if (std::fabs(aadWork[r][c]) > std::fabs(aadWork[iPivot][c])) iPivot = r;
        }
        if (aadWork[iPivot][c] == 0.0) {
            dDeterminant = 0.0;
            break;
        }
        if (iPivot != c) {
            for (int k = 0; k < 8; ++k) std::swap(aadWork[c][k], aadWork[iPivot][k]);
            dDeterminant = -dDeterminant;
        }
        const double dPivot = aadWork[c][c];
        dDeterminant *= dPivot;
        for (int k = 0; k < 8; ++k) aadWork[c][k] /= dPivot;
        for (int r = 0; r < 4; ++r) {
            if (r == c) continue;
            const double dFactor = aadWork[r][c];
            for (int k = 0; k < 8; ++k) aadWork[r][k] -= dFactor * aadWork[c][k];
        }
    }
    if (pfDeterminant) *pfDeterminant = static_cast<float>(dDeterminant);
    if (dDeterminant == 0.0 || !std::isfinite(dDeterminant)) return nullptr;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) pkOut->m[r][c] = static_cast<float>(aadWork[r][c + 4]);
    }
    return pkOut;
}

D3DXVECTOR4* D3DXVec4Transform(D3DXVECTOR4* pkOut, const D3DXVECTOR4* pkV, const D3DXMATRIX* pkM) {
    if (!pkOut || !pkV || !pkM) return nullptr;
    const float afIn[4] = {pkV->x, pkV->y, pkV->z, pkV->w};
    float afOut[4] = {};
    for (int c = 0; c < 4; ++c) {
        for (int k = 0; k < 4; ++k) afOut[c] += afIn[k] * pkM->m[k][c];
    }
    *pkOut = {afOut[0], afOut[1], afOut[2], afOut[3]};
    return pkOut;
}

}  // namespace d3d9
