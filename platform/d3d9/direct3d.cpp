#include "platform/d3d9/direct3d.h"

#include <mutex>

namespace d3d9 {

namespace {

AdapterDescription HeadlessAdapter() {
    AdapterDescription kAdapter;
    kAdapter.kName = "Headless Direct3D 9 device";
    kAdapter.kCurrentMode = {1024, 768, 60, D3DFMT_X8R8G8B8};
    const UINT auiSizes[][2] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}};
    for (D3DFORMAT eFormat : {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5}) {
        for (const auto& auiSize : auiSizes) {
            for (UINT uiRate : {60u, 75u})
                kAdapter.kModes.push_back({auiSize[0], auiSize[1], uiRate, eFormat});
        }
    }
    D3DCAPS9& kCaps = kAdapter.kCaps;
    kCaps.MaxTextureWidth = 4096;
    kCaps.MaxTextureHeight = 4096;
    kCaps.MaxTextureBlendStages = 8;
    kCaps.MaxSimultaneousTextures = 8;
    kCaps.MaxVertexBlendMatrices = 4;
    kCaps.MaxVertexBlendMatrixIndex = 255;
    kCaps.MaxStreams = 16;
    kCaps.VertexShaderVersion = D3DVS_VERSION(3, 0);
    kCaps.MaxVertexShaderConst = D3D9_VERTEX_FLOAT_CONSTANTS;
    kCaps.PixelShaderVersion = D3DPS_VERSION(3, 0);
    return kAdapter;
}

std::mutex g_kD3D9AdapterLock;
std::vector<AdapterDescription>& D3D9Adapters() {
    static std::vector<AdapterDescription> s_kAdapters{HeadlessAdapter()};
    return s_kAdapters;
}

}  // namespace

void SetAdapterDescriptions(const std::vector<AdapterDescription>& kAdapters) {
    std::lock_guard<std::mutex> kLock(g_kD3D9AdapterLock);
    D3D9Adapters() = kAdapters;
}

void ResetAdapterDescriptions() { SetAdapterDescriptions({HeadlessAdapter()}); }

std::vector<AdapterDescription> GetAdapterDescriptions() {
    std::lock_guard<std::mutex> kLock(g_kD3D9AdapterLock);
    return D3D9Adapters();
}

IDirect3D9::IDirect3D9(std::vector<AdapterDescription> kAdapters) : m_kAdapters(std::move(kAdapters)) {
    for (UINT i = 0; i < m_kAdapters.size(); ++i) m_kAdapters[i].kCaps.AdapterOrdinal = i;
}

UINT IDirect3D9::GetAdapterModeCount(UINT uiAdapter, D3DFORMAT eFormat) const {
    if (uiAdapter >= m_kAdapters.size()) return 0;
    UINT uiCount = 0;
    for (const D3DDISPLAYMODE& kMode : m_kAdapters[uiAdapter].kModes) {
        if (kMode.Format == eFormat) ++uiCount;
    }
    return uiCount;
}

HRESULT IDirect3D9::EnumAdapterModes(UINT uiAdapter, D3DFORMAT eFormat, UINT uiMode,
                                     D3DDISPLAYMODE* pkMode) const {
    if (!pkMode || uiAdapter >= m_kAdapters.size()) return D3DERR_INVALIDCALL;
    for (const D3DDISPLAYMODE& kMode : m_kAdapters[uiAdapter].kModes) {
        if (kMode.Format != eFormat) continue;
        if (uiMode == 0) {
            *pkMode = kMode;
            return D3D_OK;
        }
        --uiMode;
    }
    return D3DERR_INVALIDCALL;
}

HRESULT IDirect3D9::GetAdapterDisplayMode(UINT uiAdapter, D3DDISPLAYMODE* pkMode) const {
    if (!pkMode || uiAdapter >= m_kAdapters.size()) return D3DERR_INVALIDCALL;
    *pkMode = m_kAdapters[uiAdapter].kCurrentMode;
    return D3D_OK;
}

HRESULT IDirect3D9::GetDeviceCaps(UINT uiAdapter, D3DDEVTYPE eType, D3DCAPS9* pkCaps) const {
    if (!pkCaps || uiAdapter >= m_kAdapters.size()) return D3DERR_INVALIDCALL;
    if (eType != D3DDEVTYPE_HAL && eType != D3DDEVTYPE_REF) return D3DERR_NOTAVAILABLE;
    *pkCaps = m_kAdapters[uiAdapter].kCaps;
    pkCaps->DeviceType = eType;
    return D3D_OK;
}

HRESULT IDirect3D9::CreateDevice(UINT uiAdapter, D3DDEVTYPE eType, HWND hFocusWindow, DWORD uiBehaviorFlags,
                                 D3DPRESENT_PARAMETERS* pkParams, IDirect3DDevice9** ppkDevice) {
    if (!ppkDevice) return D3DERR_INVALIDCALL;
    *ppkDevice = nullptr;
    if (!pkParams || uiAdapter >= m_kAdapters.size()) return D3DERR_INVALIDCALL;
    const DWORD uiProcessing =
        uiBehaviorFlags & (D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_HARDWARE_VERTEXPROCESSING |
                           D3DCREATE_MIXED_VERTEXPROCESSING);
    if (uiProcessing != D3DCREATE_SOFTWARE_VERTEXPROCESSING &&
        uiProcessing != D3DCREATE_HARDWARE_VERTEXPROCESSING &&
        uiProcessing != D3DCREATE_MIXED_VERTEXPROCESSING) {
        return D3DERR_INVALIDCALL;
    }
    if ((uiBehaviorFlags & D3DCREATE_PUREDEVICE) && uiProcessing != D3DCREATE_HARDWARE_VERTEXPROCESSING) {
        return D3DERR_INVALIDCALL;
    }
    D3DCAPS9 kCaps;
    HRESULT hr = GetDeviceCaps(uiAdapter, eType, &kCaps);
    if (FAILED(hr)) return hr;
    if (pkParams->EnableAutoDepthStencil && FormatBytesPerPixel(pkParams->AutoDepthStencilFormat) == 0) {
        return D3DERR_INVALIDCALL;
    }
    D3DDEVICE_CREATION_PARAMETERS kCreation;
    kCreation.AdapterOrdinal = uiAdapter;
    kCreation.DeviceType = eType;
    kCreation.hFocusWindow = hFocusWindow;
    kCreation.BehaviorFlags = uiBehaviorFlags;
    *ppkDevice = new IDirect3DDevice9(this, kCreation, *pkParams, kCaps);
    // The caller learns the sizes and formats the device chose.
    IDirect3DSwapChain9* pkSwapChain = nullptr;
    (*ppkDevice)->GetSwapChain(0, &pkSwapChain);
    pkSwapChain->GetPresentParameters(pkParams);
    pkSwapChain->Release();
    (*ppkDevice)->ResetCallCounts();
    return D3D_OK;
}

IDirect3D9* Direct3DCreate9(UINT uiSdkVersion) {
    if (uiSdkVersion != D3D_SDK_VERSION) return nullptr;
    return new IDirect3D9(GetAdapterDescriptions());
}

}  // namespace d3d9
