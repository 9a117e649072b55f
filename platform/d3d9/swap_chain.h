// A swap chain: presentation parameters, its back buffers and the number of
// frames presented.
#pragma once

#include "platform/d3d9/surface.h"

#include <vector>

namespace d3d9 {

class IDirect3DSwapChain9 : public Unknown {
public:
    // At least one back buffer; width and height 0 become 1.
    explicit IDirect3DSwapChain9(const D3DPRESENT_PARAMETERS& kParams);
    ~IDirect3DSwapChain9() override;

    HRESULT Present(const void* pvSourceRect, const void* pvDestRect, HWND hDestWindowOverride,
                    const void* pvDirtyRegion, DWORD uiFlags);
    // The back buffer, add-referenced for the caller.
    HRESULT GetBackBuffer(UINT uiIndex, D3DBACKBUFFER_TYPE eType, IDirect3DSurface9** ppkBackBuffer);
    HRESULT GetPresentParameters(D3DPRESENT_PARAMETERS* pkParams) const;

    std::uint32_t GetPresentCount() const { return m_uiPresents; }

private:
    D3DPRESENT_PARAMETERS m_kParams;
    std::vector<IDirect3DSurface9*> m_kBackBuffers;
    std::uint32_t m_uiPresents = 0;
};

}  // namespace d3d9
