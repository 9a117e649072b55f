// The Direct3D 9 object: adapters, their display modes (with refresh rates),
// capabilities, format support, and device creation. The headless backend
// describes its adapters with AdapterDescription records; tests may replace
// them before Direct3DCreate9 is called.
#pragma once

#include "platform/d3d9/device.h"

#include <string>
#include <vector>

namespace d3d9 {

// One row of an adapter's format support: eFormat can be made as a resource
// of eType with any subset of the usages in uiUsages.
struct FormatSupport {
    D3DRESOURCETYPE eType = D3DRTYPE_TEXTURE;
    DWORD uiUsages = 0;
    D3DFORMAT eFormat = D3DFMT_UNKNOWN;
};

// A depth format that works with a render-target format.
struct DepthStencilMatch {
    D3DFORMAT eRenderTarget = D3DFMT_UNKNOWN;
    D3DFORMAT eDepthStencil = D3DFMT_UNKNOWN;
};

// A multisample type a surface format offers, with its quality levels.
struct MultiSampleSupport {
    D3DFORMAT eFormat = D3DFMT_UNKNOWN;
    D3DMULTISAMPLE_TYPE eType = D3DMULTISAMPLE_NONE;
    DWORD uiQualityLevels = 1;
};

// A description made from scratch offers no formats: start from
// HeadlessAdapterDescription() to change a part of the default.
struct AdapterDescription {
    std::string kName;
    D3DADAPTER_IDENTIFIER9 kIdentifier;
    D3DDISPLAYMODE kCurrentMode;
    // Every mode the adapter offers, of every format.
    std::vector<D3DDISPLAYMODE> kModes;
    D3DCAPS9 kCaps;
    std::vector<FormatSupport> kFormats;
    std::vector<DepthStencilMatch> kDepthStencilMatches;
    std::vector<MultiSampleSupport> kMultiSamples;
    std::vector<D3DDEVTYPE> kDeviceTypes{D3DDEVTYPE_HAL, D3DDEVTYPE_REF};
    // The vertex-processing creation flags the adapter accepts.
    DWORD uiVertexProcessing = D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_HARDWARE_VERTEXPROCESSING |
                               D3DCREATE_MIXED_VERTEXPROCESSING;
    // Largest back-buffer count of a swap chain.
    UINT uiMaxBackBuffers = 3;
};

// The adapters the next Direct3D 9 objects report. The default is one
// headless adapter (1024 x 768 desktop, a few modes at 60 and 75 Hz, four
// blend matrices, eight simultaneous textures, shader model 3, the usual
// texture, render-target and depth formats, 2 and 4 samples).
void SetAdapterDescriptions(const std::vector<AdapterDescription>& kAdapters);
void ResetAdapterDescriptions();
std::vector<AdapterDescription> GetAdapterDescriptions();
// The default headless adapter, for tests that change a part of it.
AdapterDescription HeadlessAdapterDescription();

class IDirect3D9 : public Unknown {
public:
    explicit IDirect3D9(std::vector<AdapterDescription> kAdapters);

    UINT GetAdapterCount() const { return static_cast<UINT>(m_kAdapters.size()); }
    HRESULT GetAdapterIdentifier(UINT uiAdapter, DWORD uiFlags, D3DADAPTER_IDENTIFIER9* pkIdentifier) const;
    // Modes of one format, in the adapter's order.
    UINT GetAdapterModeCount(UINT uiAdapter, D3DFORMAT eFormat) const;
    HRESULT EnumAdapterModes(UINT uiAdapter, D3DFORMAT eFormat, UINT uiMode, D3DDISPLAYMODE* pkMode) const;
    HRESULT GetAdapterDisplayMode(UINT uiAdapter, D3DDISPLAYMODE* pkMode) const;
    HRESULT GetDeviceCaps(UINT uiAdapter, D3DDEVTYPE eType, D3DCAPS9* pkCaps) const;
    // The device type must be offered and the adapter format one of its
    // display formats; the back-buffer format must be a render-target format
    // (or unknown when windowed).
    HRESULT CheckDeviceType(UINT uiAdapter, D3DDEVTYPE eType, D3DFORMAT eAdapterFormat,
                            D3DFORMAT eBackBufferFormat, BOOL bWindowed) const;
    // D3D_OK when a row of the format table allows the usages;
    // D3DERR_NOTAVAILABLE otherwise.
    HRESULT CheckDeviceFormat(UINT uiAdapter, D3DDEVTYPE eType, D3DFORMAT eAdapterFormat, DWORD uiUsage,
                              D3DRESOURCETYPE eResourceType, D3DFORMAT eCheckFormat) const;
    // No multisampling always works (one quality level).
    HRESULT CheckDeviceMultiSampleType(UINT uiAdapter, D3DDEVTYPE eType, D3DFORMAT eSurfaceFormat,
                                       BOOL bWindowed, D3DMULTISAMPLE_TYPE eMultiSample,
                                       DWORD* puiQualityLevels) const;
    HRESULT CheckDepthStencilMatch(UINT uiAdapter, D3DDEVTYPE eType, D3DFORMAT eAdapterFormat,
                                   D3DFORMAT eRenderTargetFormat, D3DFORMAT eDepthStencilFormat) const;
    // Exactly one of the software, hardware and mixed vertex-processing flags
    // must be given, and the adapter must offer it; a pure device needs
    // hardware vertex processing. A back-buffer count above the adapter's
    // maximum is lowered in the parameters and the call fails.
    HRESULT CreateDevice(UINT uiAdapter, D3DDEVTYPE eType, HWND hFocusWindow, DWORD uiBehaviorFlags,
                         D3DPRESENT_PARAMETERS* pkParams, IDirect3DDevice9** ppkDevice);

    const AdapterDescription* GetAdapter(UINT uiAdapter) const {
        return uiAdapter < m_kAdapters.size() ? &m_kAdapters[uiAdapter] : nullptr;
    }

private:
    bool OffersDeviceType(UINT uiAdapter, D3DDEVTYPE eType) const;
    bool IsDisplayFormat(UINT uiAdapter, D3DFORMAT eFormat) const;

    std::vector<AdapterDescription> m_kAdapters;
};

// A new Direct3D object (reference count 1); null for an unknown version.
IDirect3D9* Direct3DCreate9(UINT uiSdkVersion);

}  // namespace d3d9
