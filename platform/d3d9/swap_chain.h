// A swap chain: presentation parameters, its back buffers, the front buffer
// that Present copies back buffer 0 into, and the number of frames presented.
#pragma once

#include "platform/d3d9/surface.h"

#include <vector>

namespace d3d9 {

class IDirect3DSwapChain9 : public Unknown {
public:
    // At least one back buffer; width and height 0 become 1. Back buffers
    // can be locked when the parameters ask for it.
    explicit IDirect3DSwapChain9(const D3DPRESENT_PARAMETERS& kParams, ResourceCount kCount = {});
    ~IDirect3DSwapChain9() override;

    HRESULT Present(const void* pvSourceRect, const void* pvDestRect, HWND hDestWindowOverride,
                    const void* pvDirtyRegion, DWORD uiFlags);
    // The back buffer, add-referenced for the caller.
    HRESULT GetBackBuffer(UINT uiIndex, D3DBACKBUFFER_TYPE eType, IDirect3DSurface9** ppkBackBuffer);
    HRESULT GetPresentParameters(D3DPRESENT_PARAMETERS* pkParams) const;

    std::uint32_t GetPresentCount() const { return m_uiPresents; }
    // What the last Present showed (not add-referenced).
    const IDirect3DSurface9* GetFrontBuffer() const { return m_pkFrontBuffer; }
    const std::vector<IDirect3DSurface9*>& GetBackBuffers() const { return m_kBackBuffers; }

private:
    D3DPRESENT_PARAMETERS m_kParams;
    std::vector<IDirect3DSurface9*> m_kBackBuffers;
    IDirect3DSurface9* m_pkFrontBuffer = nullptr;
    std::uint32_t m_uiPresents = 0;
    ResourceCounter m_kCounter;
};

}  // namespace d3d9
