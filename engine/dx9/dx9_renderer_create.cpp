// Creation of the Direct3D 9 renderer: the adapter, the display mode and
// formats, the behaviour flags, the device and what is read from its
// capabilities.
#include "engine/dx9/dx9_buffer_data.h"
#include "engine/dx9/dx9_buffer_group_manager.h"
#include "engine/dx9/dx9_geometry_renderer_data.h"
#include "engine/dx9/dx9_renderer.h"
#include "engine/main/texture.h"
#include "platform/d3d9/direct3d.h"

#include <vector>

namespace ni_dx9_renderer_create {

using namespace d3d9;

bool DX9CreationFailed(const char* pcReason) {
    NiDX9RendererStatics::SetLastErrorString(pcReason);
    return false;
}

// The display format, back-buffer format, size and refresh rate of the
// device; false (with the last error text set) when the adapter cannot
// show what is asked for.
bool DX9ChooseMode(IDirect3D9& kD3D, const NiDX9Renderer::CreationParameters& kParams,
                   D3DPRESENT_PARAMETERS& kPresent, D3DFORMAT& eAdapterFormat) {
    D3DDISPLAYMODE kCurrent;
    if (FAILED(kD3D.GetAdapterDisplayMode(kParams.uiAdapter, &kCurrent))) {
        return DX9CreationFailed("Creation failed: Could not get the adapter's display mode");
    }
    kPresent.BackBufferWidth = kParams.uiWidth ? kParams.uiWidth : kCurrent.Width;
    kPresent.BackBufferHeight = kParams.uiHeight ? kParams.uiHeight : kCurrent.Height;
    const bool bDefaultFormat = kParams.uiFrameBufferFormat == NiDX9RendererStatics::FBFMT_UNKNOWN;
    kPresent.BackBufferFormat =
        bDefaultFormat ? kCurrent.Format : NiDX9RendererStatics::GetD3DFormat(kParams.uiFrameBufferFormat);
    if (kPresent.BackBufferFormat == D3DFMT_UNKNOWN) {
        return DX9CreationFailed("Creation failed: Unknown frame buffer format");
    }
    if (!(kParams.uiUseFlags & NiDX9Renderer::USE_FULLSCREEN)) {
        // A window shares the desktop's mode.
        eAdapterFormat = kCurrent.Format;
        kPresent.Windowed = 1;
        return true;
    }
    eAdapterFormat = bDefaultFormat ? kCurrent.Format
                                    : NiDX9RendererStatics::GetDisplayFormat(kParams.uiFrameBufferFormat);
    if (eAdapterFormat == D3DFMT_UNKNOWN) {
        return DX9CreationFailed("Creation failed: Frame buffer format cannot be displayed");
    }
    std::vector<std::uint32_t> kRates;
    const UINT uiModes = kD3D.GetAdapterModeCount(kParams.uiAdapter, eAdapterFormat);
    for (UINT i = 0; i < uiModes; ++i) {
        D3DDISPLAYMODE kMode;
        if (SUCCEEDED(kD3D.EnumAdapterModes(kParams.uiAdapter, eAdapterFormat, i, &kMode)) &&
            kMode.Width == kPresent.BackBufferWidth && kMode.Height == kPresent.BackBufferHeight) {
            kRates.push_back(kMode.RefreshRate);
        }
    }
    if (kRates.empty()) return DX9CreationFailed("Creation failed: No matching display mode");
    kPresent.Windowed = 0;
    kPresent.FullScreen_RefreshRateInHz = NiDX9RendererStatics::GetClosestRefreshRate(
        kRates.data(), static_cast<std::uint32_t>(kRates.size()), kParams.uiRefreshRate);
    return true;
}

}  // namespace ni_dx9_renderer_create

std::uint32_t NiDX9Renderer::GetBehaviorFlags(std::uint32_t uiUseFlags) {
    std::uint32_t uiFlags = 0;
    if (uiUseFlags & USE_SOFTWARE_VERTEXPROCESSING) {
        uiFlags = d3d9::D3DCREATE_SOFTWARE_VERTEXPROCESSING;
    } else if (uiUseFlags & USE_MIXED_VERTEXPROCESSING) {
        uiFlags = d3d9::D3DCREATE_MIXED_VERTEXPROCESSING;
    } else {
        uiFlags = d3d9::D3DCREATE_HARDWARE_VERTEXPROCESSING;
        if (uiUseFlags & USE_PURE_DEVICE) uiFlags |= d3d9::D3DCREATE_PUREDEVICE;
    }
    if (uiUseFlags & USE_MULTITHREADED) uiFlags |= d3d9::D3DCREATE_MULTITHREADED;
    return uiFlags;
}

NiDX9Renderer* NiDX9Renderer::Create(const CreationParameters& kParams) {
    using namespace ni_dx9_renderer_create;
    if (ms_pkDX9Renderer) {
        // The buffer groups and the depth-stencil hooks belong to one device.
        DX9CreationFailed("Creation failed: A Direct3D 9 renderer already exists");
        return nullptr;
    }
    d3d9::IDirect3D9* pkD3D = CreateDirect3D();
    if (!pkD3D) {
        DX9CreationFailed("Creation failed: Could not create the Direct3D object");
        return nullptr;
    }
    if (kParams.uiAdapter >= pkD3D->GetAdapterCount()) {
        DX9CreationFailed("Creation failed: No such adapter");
        return nullptr;
    }
    d3d9::D3DCAPS9 kCaps;
    if (d3d9::FAILED(pkD3D->GetDeviceCaps(kParams.uiAdapter, kParams.eDevType, &kCaps))) {
        DX9CreationFailed("Creation failed: Could not query device caps");
        return nullptr;
    }
    d3d9::D3DPRESENT_PARAMETERS kPresent;
    d3d9::D3DFORMAT eAdapterFormat = d3d9::D3DFMT_UNKNOWN;
    if (!DX9ChooseMode(*pkD3D, kParams, kPresent, eAdapterFormat)) return nullptr;
    kPresent.BackBufferCount = kParams.uiBackBufferCount;
    kPresent.MultiSampleType = GetMultiSampleType(kParams.uiFrameBufferMode);
    kPresent.SwapEffect = d3d9::D3DSWAPEFFECT_DISCARD;
    kPresent.hDeviceWindow = kParams.hDeviceWindow;
    kPresent.EnableAutoDepthStencil = 1;
    kPresent.AutoDepthStencilFormat =
        (kParams.uiUseFlags & USE_STENCIL) ? d3d9::D3DFMT_D24S8 : d3d9::D3DFMT_D16;
    kPresent.PresentationInterval = GetPresentationInterval(kParams.uiPresentationInterval);

    const std::uint32_t uiBehavior = GetBehaviorFlags(kParams.uiUseFlags);
    d3d9::HWND hFocus = kParams.hFocusWindow ? kParams.hFocusWindow : kParams.hDeviceWindow;
    d3d9::IDirect3DDevice9* pkDevice = nullptr;
    if (d3d9::FAILED(pkD3D->CreateDevice(kParams.uiAdapter, kParams.eDevType, hFocus, uiBehavior, &kPresent,
                                         &pkDevice)) ||
        !pkDevice) {
        DX9CreationFailed("Creation failed: Could not create the device");
        return nullptr;
    }
    SetLastErrorString(nullptr);
    return new NiDX9Renderer(pkDevice, kParams, uiBehavior, eAdapterFormat, kPresent);
}

NiDX9Renderer::NiDX9Renderer(d3d9::IDirect3DDevice9* pkDevice, const CreationParameters& kParams,
                             std::uint32_t uiBehaviorFlags, d3d9::D3DFORMAT eAdapterFormat,
                             const d3d9::D3DPRESENT_PARAMETERS& kPresentParams)
    : m_pkD3DDevice(pkDevice),
      m_uiAdapter(kParams.uiAdapter),
      m_eDevType(kParams.eDevType),
      m_uiBehaviorFlags(uiBehaviorFlags),
      m_eAdapterFormat(eAdapterFormat),
      m_kPresentParams(kPresentParams) {
    ms_pkDX9Renderer = this;
    m_pkD3DDevice->GetDeviceCaps(&m_kD3DCaps9);
    CheckDeviceCaps();
    m_spRenderState = new NiD3DRenderState(m_pkD3DDevice);
    m_spRenderState->SetShaderConstantCache(NiD3DShaderConstantCache::Create(
        m_pkD3DDevice, m_kD3DCaps9,
        (uiBehaviorFlags &
         (d3d9::D3DCREATE_SOFTWARE_VERTEXPROCESSING | d3d9::D3DCREATE_MIXED_VERTEXPROCESSING)) != 0));
    m_spDefaultRenderTargetGroup =
        new NiDX9RenderTargetGroup(m_kPresentParams.BackBufferWidth, m_kPresentParams.BackBufferHeight, true);

    // The vertex buffers of geometry: partitions get records of their own
    // when the device skins in hardware.
    NiDX9BufferGroupManager* pkManager = NiDX9BufferGroupManager::Create(m_pkD3DDevice, 0);
    pkManager->SetPartitionFlag((m_uiRendererFlags & CAPS_HW_SKINNING) != 0);
    m_pkPackedGroup = pkManager->GetGroup(NiDX9BufferGroup::KIND_PACKED);

    NiDX9DepthStencilBufferData::SetRendererHooks(&NiDX9Renderer::GetHookDevice,
                                                  &NiDX9Renderer::UnbindDepthStencil);
    // Placeholder textures in the device's usual texture format.
    NiTexture::SetPlaceholderFormat(NiPixelFormat::RGBA32);
}

void NiDX9Renderer::CheckDeviceCaps() {
    m_uiRendererFlags = 0;
    if (m_kD3DCaps9.MaxVertexBlendMatrices >= 4 ||
        (m_uiBehaviorFlags & d3d9::D3DCREATE_SOFTWARE_VERTEXPROCESSING)) {
        m_uiRendererFlags |= CAPS_HW_SKINNING;
    }
    std::uint32_t uiTextureSets = m_kD3DCaps9.MaxSimultaneousTextures;
    if (uiTextureSets > 8) uiTextureSets = 8;
    NiDX9GeometryRendererData::SetTextureSetLimit(uiTextureSets);
    m_uiMaxStreams = m_kD3DCaps9.MaxStreams;
}
