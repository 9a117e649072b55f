// Renderer data of the engine's two-dimensional buffers: each ties a render
// target or depth buffer to a Direct3D surface (counted) and an owned copy of
// its pixel format. Texture buffers also hold the texture that owns the
// surface; on-screen buffers hold their swap chain. Every additional
// depth-stencil buffer of the process is listed in one registry.
#pragma once

#include "engine/main/image/pixel_format.h"
#include "engine/main/ni_2d_buffer.h"
#include "engine/main/object.h"
#include "engine/main/tpointer_list.h"
#include "engine/system/critical_section.h"
#include "platform/d3d9/d3d9_types.h"

namespace d3d9 {
class IDirect3DBaseTexture9;
class IDirect3DDevice9;
class IDirect3DSurface9;
class IDirect3DSwapChain9;
}  // namespace d3d9

class NiDX92DBufferData : public Ni2DBuffer::RendererData {
    NiDeclareRTTI;

public:
    // Releases the surface and frees the format record.
    ~NiDX92DBufferData() override;

    d3d9::IDirect3DSurface9* GetSurface() const { return m_pkSurface; }
    // Keeps a reference to the new surface, releases the old one, and takes
    // the new surface's description.
    void SetSurface(d3d9::IDirect3DSurface9* pkSurface);
    // The description of the surface (format, pool, size); null while the
    // data holds no surface.
    const d3d9::D3DSURFACE_DESC* GetSurfaceDesc() const { return m_pkSurface ? &m_kSurfaceDesc : nullptr; }
    const NiPixelFormat* GetPixelFormat() const override { return m_pkPixelFormat; }
    void SetPixelFormat(const NiPixelFormat& kFormat);

protected:
    NiDX92DBufferData() = default;

    d3d9::IDirect3DSurface9* m_pkSurface = nullptr;
    d3d9::D3DSURFACE_DESC m_kSurfaceDesc;
    NiPixelFormat* m_pkPixelFormat = nullptr;
};

class NiDX9TextureBufferData : public NiDX92DBufferData {
    NiDeclareRTTI;

public:
    NiDX9TextureBufferData() = default;
    // Releases the texture, then the surface.
    ~NiDX9TextureBufferData() override;

    d3d9::IDirect3DBaseTexture9* GetTexture() const { return m_pkTexture; }
    void SetTexture(d3d9::IDirect3DBaseTexture9* pkTexture);

private:
    d3d9::IDirect3DBaseTexture9* m_pkTexture = nullptr;
};

class NiDX9DepthStencilBufferData : public NiDX92DBufferData {
    NiDeclareRTTI;

public:
    NiDX9DepthStencilBufferData() = default;
    // When the renderer's device has this buffer's surface bound as its
    // depth-stencil surface, the renderer unbinds it first.
    ~NiDX9DepthStencilBufferData() override;

    // Installed by the Direct3D 9 renderer while it exists: its device, and
    // its unbinding of a depth-stencil surface.
    using DeviceFunction = d3d9::IDirect3DDevice9* (*)();
    using UnbindFunction = void (*)(d3d9::IDirect3DSurface9* pkSurface);
    static void SetRendererHooks(DeviceFunction pfnDevice, UnbindFunction pfnUnbind);

private:
    static DeviceFunction ms_pfnRendererDevice;
    static UnbindFunction ms_pfnUnbindDepthStencil;
};

class NiDX9ImplicitDepthStencilBufferData : public NiDX9DepthStencilBufferData {
    NiDeclareRTTI;

public:
    NiDX9ImplicitDepthStencilBufferData() = default;
};

class NiDX9AdditionalDepthStencilBufferData : public NiDX9DepthStencilBufferData {
    NiDeclareRTTI;

public:
    // Enters the registry at its head.
    NiDX9AdditionalDepthStencilBufferData();
    // Leaves the registry (when it is there).
    ~NiDX9AdditionalDepthStencilBufferData() override;

    // The registry, newest first. Hold the lock while walking it.
    static NiFastCriticalSection& GetRegistryLock() { return ms_kRegistryLock; }
    static const NiTPointerList<NiDX9AdditionalDepthStencilBufferData*>& GetRegistry() {
        return ms_kRegistry;
    }

    // For tests of the registry: take the object out as if it had never entered.
    void RemoveFromRegistry();

private:
    static NiFastCriticalSection ms_kRegistryLock;
    static NiTPointerList<NiDX9AdditionalDepthStencilBufferData*> ms_kRegistry;
};

class NiDX9OnscreenBufferData : public NiDX92DBufferData {
    NiDeclareRTTI;

public:
    // Releases the swap chain, then the surface.
    ~NiDX9OnscreenBufferData() override;

    d3d9::IDirect3DSwapChain9* GetSwapChain() const { return m_pkSwapChain; }
    void SetSwapChain(d3d9::IDirect3DSwapChain9* pkSwapChain);

protected:
    NiDX9OnscreenBufferData() = default;

    d3d9::IDirect3DSwapChain9* m_pkSwapChain = nullptr;
};

class NiDX9ImplicitBufferData : public NiDX9OnscreenBufferData {
    NiDeclareRTTI;

public:
    NiDX9ImplicitBufferData() = default;
};

class NiDX9SwapChainBufferData : public NiDX9OnscreenBufferData {
    NiDeclareRTTI;

public:
    NiDX9SwapChainBufferData() = default;
};
