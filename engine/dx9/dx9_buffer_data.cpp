#include "engine/dx9/dx9_buffer_data.h"

#include "platform/d3d9/device.h"

NiImplementRTTI(NiDX92DBufferData, NiObject);
NiImplementRTTI(NiDX9TextureBufferData, NiDX92DBufferData);
NiImplementRTTI(NiDX9DepthStencilBufferData, NiDX92DBufferData);
NiImplementRTTI(NiDX9ImplicitDepthStencilBufferData, NiDX9DepthStencilBufferData);
NiImplementRTTI(NiDX9AdditionalDepthStencilBufferData, NiDX9DepthStencilBufferData);
NiImplementRTTI(NiDX9OnscreenBufferData, NiDX92DBufferData);
NiImplementRTTI(NiDX9ImplicitBufferData, NiDX9OnscreenBufferData);
NiImplementRTTI(NiDX9SwapChainBufferData, NiDX9OnscreenBufferData);

NiDX92DBufferData::~NiDX92DBufferData() {
    d3d9::SafeRelease(m_pkSurface);
    delete m_pkPixelFormat;
    m_pkPixelFormat = nullptr;
}

void NiDX92DBufferData::SetSurface(d3d9::IDirect3DSurface9* pkSurface) {
    d3d9::ReplaceReference(m_pkSurface, pkSurface);
    m_kSurfaceDesc = d3d9::D3DSURFACE_DESC();
    if (m_pkSurface) m_pkSurface->GetDesc(&m_kSurfaceDesc);
}

void NiDX92DBufferData::SetPixelFormat(const NiPixelFormat& kFormat) {
    if (m_pkPixelFormat) {
        *m_pkPixelFormat = kFormat;
    } else {
        m_pkPixelFormat = new NiPixelFormat(kFormat);
    }
}

NiDX9TextureBufferData::~NiDX9TextureBufferData() { d3d9::SafeRelease(m_pkTexture); }

void NiDX9TextureBufferData::SetTexture(d3d9::IDirect3DBaseTexture9* pkTexture) {
    d3d9::ReplaceReference(m_pkTexture, pkTexture);
}

NiDX9DepthStencilBufferData::DeviceFunction NiDX9DepthStencilBufferData::ms_pfnRendererDevice = nullptr;
NiDX9DepthStencilBufferData::UnbindFunction NiDX9DepthStencilBufferData::ms_pfnUnbindDepthStencil = nullptr;

void NiDX9DepthStencilBufferData::SetRendererHooks(DeviceFunction pfnDevice, UnbindFunction pfnUnbind) {
    ms_pfnRendererDevice = pfnDevice;
    ms_pfnUnbindDepthStencil = pfnUnbind;
}

NiDX9DepthStencilBufferData::~NiDX9DepthStencilBufferData() {
    d3d9::IDirect3DDevice9* pkDevice = ms_pfnRendererDevice ? ms_pfnRendererDevice() : nullptr;
    if (pkDevice && m_pkSurface) {
        d3d9::IDirect3DSurface9* pkBound = nullptr;
        pkDevice->GetDepthStencilSurface(&pkBound);
        if (pkBound == m_pkSurface && ms_pfnUnbindDepthStencil) ms_pfnUnbindDepthStencil(m_pkSurface);
        d3d9::SafeRelease(pkBound);
    }
}

NiFastCriticalSection NiDX9AdditionalDepthStencilBufferData::ms_kRegistryLock;
NiTPointerList<NiDX9AdditionalDepthStencilBufferData*> NiDX9AdditionalDepthStencilBufferData::ms_kRegistry;

NiDX9AdditionalDepthStencilBufferData::NiDX9AdditionalDepthStencilBufferData() {
    NiLockScope<NiFastCriticalSection> kLock(ms_kRegistryLock);
    ms_kRegistry.AddHead(this);
}

NiDX9AdditionalDepthStencilBufferData::~NiDX9AdditionalDepthStencilBufferData() { RemoveFromRegistry(); }

void NiDX9AdditionalDepthStencilBufferData::RemoveFromRegistry() {
    NiLockScope<NiFastCriticalSection> kLock(ms_kRegistryLock);
    ms_kRegistry.Remove(this);
}

NiDX9OnscreenBufferData::~NiDX9OnscreenBufferData() { d3d9::SafeRelease(m_pkSwapChain); }

void NiDX9OnscreenBufferData::SetSwapChain(d3d9::IDirect3DSwapChain9* pkSwapChain) {
    d3d9::ReplaceReference(m_pkSwapChain, pkSwapChain);
}
