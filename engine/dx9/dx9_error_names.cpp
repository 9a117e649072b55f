// The names of the Direct3D failure codes the renderer reports.
#include "engine/dx9/dx9_renderer.h"

namespace {

struct DX9ErrorName {
    std::uint32_t uiCode;
    const char* pcName;
};

constexpr DX9ErrorName g_akDX9ErrorNames[] = {
    {0x88760818u, "D3DERR_WRONGTEXTUREFORMAT"},
    {0x88760819u, "D3DERR_UNSUPPORTEDCOLOROPERATION"},
    {0x8876081Au, "D3DERR_UNSUPPORTEDCOLORARG"},
    {0x8876081Bu, "D3DERR_UNSUPPORTEDALPHAOPERATION"},
    {0x8876081Cu, "D3DERR_UNSUPPORTEDALPHAARG"},
    {0x8876081Du, "D3DERR_TOOMANYOPERATIONS"},
    {0x8876081Eu, "D3DERR_CONFLICTINGTEXTUREFILTER"},
    {0x8876081Fu, "D3DERR_UNSUPPORTEDFACTORVALUE"},
    {0x88760821u, "D3DERR_CONFLICTINGRENDERSTATE"},
    {0x88760822u, "D3DERR_UNSUPPORTEDTEXTUREFILTER"},
    {0x88760826u, "D3DERR_CONFLICTINGTEXTUREPALETTE"},
    {0x88760827u, "D3DERR_DRIVERINTERNALERROR"},
    {0x88760866u, "D3DERR_NOTFOUND"},
    {0x88760867u, "D3DERR_MOREDATA"},
    {0x88760868u, "D3DERR_DEVICELOST"},
    {0x88760869u, "D3DERR_DEVICENOTRESET"},
    {0x8876086Au, "D3DERR_NOTAVAILABLE"},
    {0x8876086Bu, "D3DERR_INVALIDDEVICE"},
    {0x8876086Cu, "D3DERR_INVALIDCALL"},
    {0x8876017Cu, "D3DERR_OUTOFVIDEOMEMORY"},
    {0x8007000Eu, "E_OUTOFMEMORY"},
    {0x80070057u, "E_INVALIDARG"},
    {0x80004005u, "E_FAIL"},
};

}  // namespace

const char* NiDX9Renderer::GetD3DErrorName(d3d9::HRESULT hr) {
    const auto uiCode = static_cast<std::uint32_t>(hr);
    for (const DX9ErrorName& kEntry : g_akDX9ErrorNames) {
        if (kEntry.uiCode == uiCode) return kEntry.pcName;
    }
    return "UNKNOWN!";
}
