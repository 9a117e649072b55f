#include "platform/d3d9/direct3d.h"

#include "platform/d3d9/format_table.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace d3d9 {

namespace {

void CopyD3D9Text(char* pcTarget, std::size_t uiSize, const char* pcText) {
    std::strncpy(pcTarget, pcText, uiSize - 1);
    pcTarget[uiSize - 1] = '\0';
}

void AddHeadlessFormats(AdapterDescription& kAdapter) {
    const DWORD uiTextureUsages = D3DUSAGE_DYNAMIC;
    for (D3DFORMAT eFormat : {D3DFMT_R8G8B8,
                              D3DFMT_A8R8G8B8,
                              D3DFMT_X8R8G8B8,
                              D3DFMT_R5G6B5,
                              D3DFMT_X1R5G5B5,
                              D3DFMT_A1R5G5B5,
                              D3DFMT_A4R4G4B4,
                              D3DFMT_R3G3B2,
                              D3DFMT_A8,
                              D3DFMT_A8R3G3B2,
                              D3DFMT_X4R4G4B4,
                              D3DFMT_A2B10G10R10,
                              D3DFMT_A8B8G8R8,
                              D3DFMT_X8B8G8R8,
                              D3DFMT_G16R16,
                              D3DFMT_A2R10G10B10,
                              D3DFMT_A16B16G16R16,
                              D3DFMT_L8,
                              D3DFMT_A8L8,
                              D3DFMT_A4L4,
                              D3DFMT_L16,
                              D3DFMT_V8U8,
                              D3DFMT_L6V5U5,
                              D3DFMT_X8L8V8U8,
                              D3DFMT_Q8W8V8U8,
                              D3DFMT_V16U16,
                              D3DFMT_A2W10V10U10,
                              D3DFMT_Q16W16V16U16,
                              D3DFMT_R16F,
                              D3DFMT_G16R16F,
                              D3DFMT_A16B16G16R16F,
                              D3DFMT_R32F,
                              D3DFMT_G32R32F,
                              D3DFMT_A32B32G32R32F,
                              D3DFMT_DXT1,
                              D3DFMT_DXT2,
                              D3DFMT_DXT3,
                              D3DFMT_DXT4,
                              D3DFMT_DXT5,
                              D3DFMT_P8,
                              D3DFMT_A8P8}) {
        for (D3DRESOURCETYPE eType : {D3DRTYPE_TEXTURE, D3DRTYPE_CUBETEXTURE, D3DRTYPE_VOLUMETEXTURE})
            kAdapter.kFormats.push_back({eType, uiTextureUsages, eFormat});
        kAdapter.kFormats.push_back({D3DRTYPE_SURFACE, 0, eFormat});
    }
    for (D3DFORMAT eFormat :
         {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5, D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4,
          D3DFMT_A2R10G10B10, D3DFMT_R16F, D3DFMT_G16R16F, D3DFMT_A16B16G16R16F, D3DFMT_R32F, D3DFMT_G32R32F,
          D3DFMT_A32B32G32R32F}) {
        for (D3DRESOURCETYPE eType : {D3DRTYPE_TEXTURE, D3DRTYPE_CUBETEXTURE, D3DRTYPE_SURFACE})
            kAdapter.kFormats.push_back({eType, D3DUSAGE_RENDERTARGET, eFormat});
    }
    for (D3DFORMAT eFormat : {D3DFMT_D16_LOCKABLE, D3DFMT_D32, D3DFMT_D15S1, D3DFMT_D24S8, D3DFMT_D24X8,
                              D3DFMT_D24X4S4, D3DFMT_D16}) {
        kAdapter.kFormats.push_back({D3DRTYPE_SURFACE, D3DUSAGE_DEPTHSTENCIL, eFormat});
        for (D3DFORMAT eTarget : {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5,
                                  D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4})
            kAdapter.kDepthStencilMatches.push_back({eTarget, eFormat});
    }
    for (D3DFORMAT eFormat : {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_D24S8, D3DFMT_D16}) {
        kAdapter.kMultiSamples.push_back({eFormat, static_cast<D3DMULTISAMPLE_TYPE>(2), 2});
        kAdapter.kMultiSamples.push_back({eFormat, static_cast<D3DMULTISAMPLE_TYPE>(4), 4});
        kAdapter.kMultiSamples.push_back({eFormat, D3DMULTISAMPLE_NONMASKABLE, 4});
    }
}

AdapterDescription HeadlessAdapter() {
    AdapterDescription kAdapter;
    kAdapter.kName = "Headless Direct3D 9 device";
    D3DADAPTER_IDENTIFIER9& kId = kAdapter.kIdentifier;
    CopyD3D9Text(kId.Driver, sizeof(kId.Driver), "headless.dll");
    CopyD3D9Text(kId.Description, sizeof(kId.Description), kAdapter.kName.c_str());
    CopyD3D9Text(kId.DeviceName, sizeof(kId.DeviceName), "\\\\.\\DISPLAY1");
    kId.DriverVersion = 0x0006000E000A0000ull;
    kId.VendorId = 0x1AF4;
    kId.DeviceId = 0x0009;
    kId.WHQLLevel = 1;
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
    kCaps.Caps2 = D3DCAPS2_DYNAMICTEXTURES;
    kCaps.DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_PUREDEVICE;
    kCaps.TextureCaps = D3DPTEXTURECAPS_CUBEMAP | D3DPTEXTURECAPS_VOLUMEMAP | D3DPTEXTURECAPS_MIPMAP |
                        D3DPTEXTURECAPS_MIPCUBEMAP;
    kCaps.MaxTextureAspectRatio = 4096;
    kCaps.MaxActiveLights = 8;
    kCaps.MaxPrimitiveCount = 0xFFFFF;
    kCaps.MaxVertexIndex = 0xFFFFFF;
    kCaps.NumSimultaneousRTs = 4;
    kCaps.VS20DynamicFlowControlDepth = 24;
    kCaps.PS20DynamicFlowControlDepth = 24;
    kAdapter.kDeviceTypes = {D3DDEVTYPE_HAL, D3DDEVTYPE_REF};
    kAdapter.uiVertexProcessing = D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_HARDWARE_VERTEXPROCESSING |
                                  D3DCREATE_MIXED_VERTEXPROCESSING;
    AddHeadlessFormats(kAdapter);
    return kAdapter;
}

std::mutex g_kD3D9AdapterLock;
std::vector<AdapterDescription>& D3D9Adapters() {
    static std::vector<AdapterDescription> s_kAdapters{HeadlessAdapter()};
    return s_kAdapters;
}

}  // namespace

AdapterDescription HeadlessAdapterDescription() { return HeadlessAdapter(); }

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

HRESULT IDirect3D9::GetAdapterIdentifier(UINT uiAdapter, DWORD, D3DADAPTER_IDENTIFIER9* pkIdentifier) const {
    if (!pkIdentifier || uiAdapter >= m_kAdapters.size()) return D3DERR_INVALIDCALL;
    *pkIdentifier = m_kAdapters[uiAdapter].kIdentifier;
    return D3D_OK;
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

bool IDirect3D9::OffersDeviceType(UINT uiAdapter, D3DDEVTYPE eType) const {
    const std::vector<D3DDEVTYPE>& kTypes = m_kAdapters[uiAdapter].kDeviceTypes;
    return std::find(kTypes.begin(), kTypes.end(), eType) != kTypes.end();
}

bool IDirect3D9::IsDisplayFormat(UINT uiAdapter, D3DFORMAT eFormat) const {
    const AdapterDescription& kAdapter = m_kAdapters[uiAdapter];
    if (kAdapter.kCurrentMode.Format == eFormat) return true;
    return std::any_of(kAdapter.kModes.begin(), kAdapter.kModes.end(),
                       [eFormat](const D3DDISPLAYMODE& kMode) { return kMode.Format == eFormat; });
}

HRESULT IDirect3D9::GetDeviceCaps(UINT uiAdapter, D3DDEVTYPE eType, D3DCAPS9* pkCaps) const {
    if (!pkCaps || uiAdapter >= m_kAdapters.size()) return D3DERR_INVALIDCALL;
    if (!OffersDeviceType(uiAdapter, eType)) return D3DERR_NOTAVAILABLE;
    *pkCaps = m_kAdapters[uiAdapter].kCaps;
    pkCaps->DeviceType = eType;
    return D3D_OK;
}

HRESULT IDirect3D9::CheckDeviceType(UINT uiAdapter, D3DDEVTYPE eType, D3DFORMAT eAdapterFormat,
                                    D3DFORMAT eBackBufferFormat, BOOL bWindowed) const {
    if (uiAdapter >= m_kAdapters.size()) return D3DERR_INVALIDCALL;
    if (!OffersDeviceType(uiAdapter, eType) || !IsDisplayFormat(uiAdapter, eAdapterFormat)) {
        return D3DERR_NOTAVAILABLE;
    }
    if (eBackBufferFormat == D3DFMT_UNKNOWN) return bWindowed ? D3D_OK : D3DERR_INVALIDCALL;
    return CheckDeviceFormat(uiAdapter, eType, eAdapterFormat, D3DUSAGE_RENDERTARGET, D3DRTYPE_SURFACE,
                             eBackBufferFormat);
}

HRESULT IDirect3D9::CheckDeviceFormat(UINT uiAdapter, D3DDEVTYPE eType, D3DFORMAT eAdapterFormat,
                                      DWORD uiUsage, D3DRESOURCETYPE eResourceType,
                                      D3DFORMAT eCheckFormat) const {
    if (uiAdapter >= m_kAdapters.size()) return D3DERR_INVALIDCALL;
    if (!OffersDeviceType(uiAdapter, eType) || !IsDisplayFormat(uiAdapter, eAdapterFormat)) {
        return D3DERR_NOTAVAILABLE;
    }
    for (const FormatSupport& kRow : m_kAdapters[uiAdapter].kFormats) {
        if (kRow.eType == eResourceType && kRow.eFormat == eCheckFormat && (uiUsage & ~kRow.uiUsages) == 0) {
            return D3D_OK;
        }
    }
    return D3DERR_NOTAVAILABLE;
}

HRESULT IDirect3D9::CheckDeviceMultiSampleType(UINT uiAdapter, D3DDEVTYPE eType, D3DFORMAT eSurfaceFormat,
                                               BOOL, D3DMULTISAMPLE_TYPE eMultiSample,
                                               DWORD* puiQualityLevels) const {
    if (puiQualityLevels) *puiQualityLevels = 0;
    if (uiAdapter >= m_kAdapters.size() || eMultiSample > 16) return D3DERR_INVALIDCALL;
    if (!OffersDeviceType(uiAdapter, eType) || !FindFormatInfo(eSurfaceFormat)) return D3DERR_NOTAVAILABLE;
    if (eMultiSample == D3DMULTISAMPLE_NONE) {
        if (puiQualityLevels) *puiQualityLevels = 1;
        return D3D_OK;
    }
    for (const MultiSampleSupport& kRow : m_kAdapters[uiAdapter].kMultiSamples) {
        if (kRow.eFormat == eSurfaceFormat && kRow.eType == eMultiSample) {
            if (puiQualityLevels) *puiQualityLevels = kRow.uiQualityLevels;
            return D3D_OK;
        }
    }
    return D3DERR_NOTAVAILABLE;
}

HRESULT IDirect3D9::CheckDepthStencilMatch(UINT uiAdapter, D3DDEVTYPE eType, D3DFORMAT eAdapterFormat,
                                           D3DFORMAT eRenderTargetFormat,
                                           D3DFORMAT eDepthStencilFormat) const {
    if (uiAdapter >= m_kAdapters.size()) return D3DERR_INVALIDCALL;
    if (!OffersDeviceType(uiAdapter, eType) || !IsDisplayFormat(uiAdapter, eAdapterFormat)) {
        return D3DERR_NOTAVAILABLE;
    }
    for (const DepthStencilMatch& kRow : m_kAdapters[uiAdapter].kDepthStencilMatches) {
        if (kRow.eRenderTarget == eRenderTargetFormat && kRow.eDepthStencil == eDepthStencilFormat)
            return D3D_OK;
    }
    return D3DERR_NOTAVAILABLE;
}

HRESULT IDirect3D9::CreateDevice(UINT uiAdapter, D3DDEVTYPE eType, HWND hFocusWindow, DWORD uiBehaviorFlags,
                                 D3DPRESENT_PARAMETERS* pkParams, IDirect3DDevice9** ppkDevice) {
    if (!ppkDevice) return D3DERR_INVALIDCALL;
    *ppkDevice = nullptr;
    if (!pkParams || uiAdapter >= m_kAdapters.size()) return D3DERR_INVALIDCALL;
    const AdapterDescription& kAdapter = m_kAdapters[uiAdapter];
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
    if ((kAdapter.uiVertexProcessing & uiProcessing) == 0) return D3DERR_NOTAVAILABLE;
    if (pkParams->BackBufferCount > kAdapter.uiMaxBackBuffers) {
        pkParams->BackBufferCount = kAdapter.uiMaxBackBuffers;
        return D3DERR_INVALIDCALL;
    }
    D3DCAPS9 kCaps;
    HRESULT hr = GetDeviceCaps(uiAdapter, eType, &kCaps);
    if (FAILED(hr)) return hr;
    if (pkParams->EnableAutoDepthStencil && !IsDepthFormat(pkParams->AutoDepthStencilFormat)) {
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
