#include "engine/dx9/dx9_renderer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DX9ErrorNames, NamesTheStandInCodesAndNothingElse) {
    const struct {
        d3d9::HRESULT hr;
        const char* pcName;
    } akCases[] = {
        {d3d9::D3DERR_INVALIDCALL, "D3DERR_INVALIDCALL"},
        {d3d9::D3DERR_DEVICELOST, "D3DERR_DEVICELOST"},
        {d3d9::D3DERR_DEVICENOTRESET, "D3DERR_DEVICENOTRESET"},
        {d3d9::D3DERR_NOTAVAILABLE, "D3DERR_NOTAVAILABLE"},
        {d3d9::D3DERR_NOTFOUND, "D3DERR_NOTFOUND"},
        {d3d9::D3DERR_OUTOFVIDEOMEMORY, "D3DERR_OUTOFVIDEOMEMORY"},
        {d3d9::D3DERR_WRONGTEXTUREFORMAT, "D3DERR_WRONGTEXTUREFORMAT"},
        {d3d9::E_OUTOFMEMORY, "E_OUTOFMEMORY"},
        {d3d9::E_INVALIDARG, "E_INVALIDARG"},
        {d3d9::E_FAIL, "E_FAIL"},
        {static_cast<d3d9::HRESULT>(0x88760820u), "UNKNOWN!"},
        {d3d9::D3D_OK, "UNKNOWN!"},
        {d3d9::D3DXERR_INVALIDDATA, "UNKNOWN!"},
    };
    for (const auto& kCase : akCases) {
        EXPECT_EQ(std::string(NiDX9Renderer::GetD3DErrorName(kCase.hr)), kCase.pcName)
            << std::hex << kCase.hr;
    }
}

}  // namespace
