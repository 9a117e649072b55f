// The Direct3D 9 object: adapters, their display modes (with refresh rates)
// and capabilities, and device creation. The headless backend describes its
// adapters with AdapterDescription records; tests may replace them before
// Direct3DCreate9 is called.
#pragma once

#include "platform/d3d9/device.h"

#include <string>
#include <vector>

namespace d3d9 {

struct AdapterDescription {
    std::string kName;
    D3DDISPLAYMODE kCurrentMode;
    // Every mode the adapter offers, of every format.
    std::vector<D3DDISPLAYMODE> kModes;
    D3DCAPS9 kCaps;
};

// The adapters the next Direct3D 9 objects report. The default is one
// headless adapter (1024 x 768 desktop, a few modes at 60 and 75 Hz, four
// blend matrices, eight simultaneous textures, shader model 3).
void SetAdapterDescriptions(const std::vector<AdapterDescription>& kAdapters);
void ResetAdapterDescriptions();
std::vector<AdapterDescription> GetAdapterDescriptions();

class IDirect3D9 : public Unknown {
public:
    explicit IDirect3D9(std::vector<AdapterDescription> kAdapters);

    UINT GetAdapterCount() const { return static_cast<UINT>(m_kAdapters.size()); }
    // Modes of one format, in the adapter's order.
    UINT GetAdapterModeCount(UINT uiAdapter, D3DFORMAT eFormat) const;
    HRESULT EnumAdapterModes(UINT uiAdapter, D3DFORMAT eFormat, UINT uiMode, D3DDISPLAYMODE* pkMode) const;
    HRESULT GetAdapterDisplayMode(UINT uiAdapter, D3DDISPLAYMODE* pkMode) const;
    HRESULT GetDeviceCaps(UINT uiAdapter, D3DDEVTYPE eType, D3DCAPS9* pkCaps) const;
    // Exactly one of the software, hardware and mixed vertex-processing flags
    // must be given; a pure device needs hardware vertex processing.
    HRESULT CreateDevice(UINT uiAdapter, D3DDEVTYPE eType, HWND hFocusWindow, DWORD uiBehaviorFlags,
                         D3DPRESENT_PARAMETERS* pkParams, IDirect3DDevice9** ppkDevice);

private:
    std::vector<AdapterDescription> m_kAdapters;
};

// A new Direct3D object (reference count 1); null for an unknown version.
IDirect3D9* Direct3DCreate9(UINT uiSdkVersion);

}  // namespace d3d9
