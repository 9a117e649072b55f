// The engine's Direct3D 9 renderer: creates the device on an adapter of the
// process-wide Direct3D object, keeps the clear values, the state shadow and
// the current render-target group, runs the frame on the device (BeginScene,
// EndScene, Present, Clear), and makes and purges the renderer data of
// geometry data and skin partitions through the buffer-group manager.
//
// One Direct3D 9 renderer exists at a time. While it lives it is the device
// behind the depth-stencil buffer data's unbinding hooks.
#pragma once

#include "engine/dx9/d3d_render_state.h"
#include "engine/dx9/dx9_render_target_group.h"
#include "engine/dx9/dx9_renderer_statics.h"
#include "engine/main/renderer.h"
#include "engine/main/texture.h"
#include "platform/d3d9/d3d9_types.h"

#include <cstdint>

namespace d3d9 {
class IDirect3DDevice9;
class IDirect3DSurface9;
}  // namespace d3d9

class NiDX9BufferGroup;
struct NiDX9TextureContext;

class NiDX9Renderer : public NiRenderer, public NiDX9RendererStatics {
    NiDeclareRTTI;

public:
    // How the device is asked for.
    enum UseFlags : std::uint32_t {
        USE_NOFLAGS = 0,
        USE_FULLSCREEN = 0x01,
        // A depth buffer with stencil bits (D24S8) instead of D16.
        USE_STENCIL = 0x02,
        USE_MULTITHREADED = 0x04,
        USE_SOFTWARE_VERTEXPROCESSING = 0x08,
        USE_MIXED_VERTEXPROCESSING = 0x10,
        // Only with hardware vertex processing; dropped otherwise.
        USE_PURE_DEVICE = 0x20,
    };

    struct CreationParameters {
        // 0: the adapter's current display size.
        std::uint32_t uiWidth = 0;
        std::uint32_t uiHeight = 0;
        std::uint32_t uiUseFlags = USE_NOFLAGS;
        d3d9::HWND hDeviceWindow = nullptr;
        d3d9::HWND hFocusWindow = nullptr;
        std::uint32_t uiAdapter = 0;
        d3d9::D3DDEVTYPE eDevType = d3d9::D3DDEVTYPE_HAL;
        // Engine frame-buffer format code; FBFMT_UNKNOWN: the adapter's
        // current display format.
        std::uint32_t uiFrameBufferFormat = FBFMT_UNKNOWN;
        // Presentation-interval code (GetPresentationInterval); any code
        // outside 0-4 gives the default interval.
        std::uint32_t uiPresentationInterval = 0xFFFFFFFFu;
        // Full screen only: the refresh rate wished for (0: the default).
        std::uint32_t uiRefreshRate = 0;
        // Frame-buffer mode (GetMultiSampleType).
        std::uint32_t uiFrameBufferMode = 0;
        std::uint32_t uiBackBufferCount = 1;
    };

    // Creates the device and the renderer; null on failure, with the reason
    // in the last error text ("Creation failed: ...").
    static NiDX9Renderer* Create(const CreationParameters& kParams);
    // The behaviour flags a device is asked for: exactly one vertex
    // processing kind (software before mixed before hardware), the pure
    // flag only with hardware processing, the multithreaded flag on request.
    static std::uint32_t GetBehaviorFlags(std::uint32_t uiUseFlags);
    // The Direct3D 9 renderer alive now, or null.
    static NiDX9Renderer* GetDX9Renderer() { return ms_pkDX9Renderer; }
    // The symbolic name of a Direct3D failure code for diagnostics; static
    // text, "UNKNOWN!" for every code not in the table (success included).
    static const char* GetD3DErrorName(d3d9::HRESULT hr);

    ~NiDX9Renderer() override;

    // ---- clear values and the current target
    std::uint32_t GetFlags() const override { return m_uiRendererFlags; }
    void SetDepthClear(float fZClear) { m_fZClear = fZClear; }
    float GetDepthClear() const { return m_fZClear; }
    void SetBackgroundColor(const NiColorA& kColor) override { m_uiBackground = PackBackgroundColor(kColor); }
    void SetBackgroundColor(const NiColor& kColor) {
        m_uiBackground = PackBackgroundColor(NiColorA(kColor.r, kColor.g, kColor.b, 1.0f));
    }
    void GetBackgroundColor(NiColorA& kColor) const override {
        kColor = UnpackBackgroundColor(m_uiBackground);
    }
    std::uint32_t GetBackgroundColorD3D() const { return m_uiBackground; }
    void SetStencilClear(std::uint32_t uiClear) { m_uiStencilClear = uiClear; }
    std::uint32_t GetStencilClear() const { return m_uiStencilClear; }
    NiRenderTargetGroup* GetDefaultRenderTargetGroup() const override { return m_spDefaultRenderTargetGroup; }
    NiRenderTargetGroup* GetCurrentRenderTargetGroup() const override { return m_pkCurrRenderTargetGroup; }
    // No shader declaration exists for this renderer yet: null.
    NiShaderDeclaration* CreateShaderDeclaration(std::uint32_t uiEntriesPerStream,
                                                 std::uint32_t uiStreamCount) override;

    // ---- switches kept in the render state
    bool GetCullSwap() const { return m_spRenderState->GetCullSwap(); }
    bool SetCullSwap(bool bSwap) {
        m_spRenderState->SetCullSwap(bSwap);
        return true;
    }
    float GetFactorLimit() const { return m_spRenderState->GetFactorLimit(); }
    void SetFactorLimit(float fLimit) { m_spRenderState->SetFactorLimit(fLimit); }

    // ---- the device
    d3d9::IDirect3DDevice9* GetD3DDevice() const { return m_pkD3DDevice; }
    const d3d9::D3DCAPS9* GetDeviceCaps() const { return &m_kD3DCaps9; }
    std::uint32_t GetAdapter() const { return m_uiAdapter; }
    d3d9::D3DDEVTYPE GetDevType() const { return m_eDevType; }
    std::uint32_t GetBehaviorFlags() const { return m_uiBehaviorFlags; }
    d3d9::D3DFORMAT GetAdapterFormat() const { return m_eAdapterFormat; }
    // The device's vertex-stream limit (for shader declarations).
    std::uint32_t GetMaxStreams() const { return m_uiMaxStreams; }
    const d3d9::D3DPRESENT_PARAMETERS& GetPresentParameters() const { return m_kPresentParams; }
    const char* GetDeviceDescription();
    NiD3DRenderState* GetRenderState() const { return m_spRenderState; }
    bool IsDeviceLost() const { return m_bDeviceLost; }

    // ---- the transforms of the last camera (row-vector Direct3D matrices)
    // and the viewport in pixels of the current target
    struct Viewport {
        std::uint32_t uiX = 0;
        std::uint32_t uiY = 0;
        std::uint32_t uiWidth = 0;
        std::uint32_t uiHeight = 0;
    };
    const d3d9::D3DMATRIX& GetViewMatrix() const { return m_kD3DView; }
    const d3d9::D3DMATRIX& GetProjectionMatrix() const { return m_kD3DProj; }
    const Viewport& GetViewport() const { return m_kViewport; }

    // ---- renderer data of geometry
    // The group a geometry data's vertices go to: volatile data to the ring
    // group, static data to the renderer's packed group, mutable data to
    // separate buffers.
    NiDX9BufferGroup* GetBufferGroup(const NiGeometryData* pkData) const;
    // Makes the geometry's renderer data when it has none (per skin
    // partition when the manager's partition flag is set); false when it
    // cannot be made.
    bool CreateGeometryRendererData(NiGeometry* pkGeometry);

    // ---- draws and purges
    void RenderPoints(NiGeometry* pkGeometry) override;
    void RenderLines(NiGeometry* pkGeometry) override;
    void RenderScreenTexture(NiScreenTexture* pkScreenTexture) override;
    void PurgeGeometryData(NiGeometryData* pkData) override;
    void PurgeMaterial(NiMaterialProperty* pkMaterial) override;
    void PurgeEffect(NiDynamicEffect* pkEffect) override;
    void PurgeScreenTexture(NiScreenTexture* pkScreenTexture) override;
    void PurgeSkinPartitionRendererData(NiSkinPartition* pkPartition) override;
    void PurgeSkinInstance(NiSkinInstance* pkSkinInstance) override;
    bool PurgeTexture(NiTexture* pkTexture) override;
    bool PurgeAllTextures(bool bPurgeLocked) override;
    // Device textures are not made yet: source textures draw from their pixel
    // data (true, nothing kept); render-target textures are refused.
    // Builds the Direct3D texture of a source texture that has no renderer
    // data yet; whether the texture has renderer data afterwards.
    bool CreateSourceTextureRendererData(NiSourceTexture* pkTexture) override;

    // Texture creation: the format a texture of these preferences and this
    // source is made in (null when the device offers none), and the number
    // of top mipmap levels left out of every source texture.
    const NiPixelFormat* ChooseTextureFormat(const NiTexture::FormatPrefs& kPrefs,
                                             const NiPixelFormat& kSource, bool bConditional) const;
    void SetMipmapSkipLevel(std::uint32_t uiSkip) { m_uiMipmapSkipLevel = uiSkip; }
    std::uint32_t GetMipmapSkipLevel() const { return m_uiMipmapSkipLevel; }
    bool TextureFormatOffered(d3d9::D3DFORMAT eFormat) const;
    // What source texture and cube-map creation needs of this renderer.
    void FillTextureContext(NiDX9TextureContext& kContext) const;
    // The render-target format of a 2D or cube render target for these
    // preferences; null when the device offers none (palettised and
    // compressed layouts never have one).
    const NiPixelFormat* ChooseRenderTargetFormat(const NiTexture::FormatPrefs& kPrefs, bool bCube) const;
    bool CreateRenderedTextureRendererData(NiRenderedTexture* pkTexture, std::uint32_t uiArgument) override;
    bool CreateSourceCubeMapRendererData(NiSourceCubeMap* pkCubeMap) override;
    bool CreateRenderedCubeMapRendererData(NiRenderedCubeMap* pkCubeMap) override;
    bool CreateDynamicTextureRendererData(NiDynamicTexture* pkTexture) override;

protected:
    bool OnBeginFrame() override;
    bool OnEndFrame() override;
    bool OnDisplayFrame() override;
    void OnClearBuffer(const NiRect<float>* pkRect, std::uint32_t uiClearFlags) override;
    void OnSetCameraData(const NiPoint3& kWorldLoc, const NiPoint3& kWorldDir, const NiPoint3& kWorldUp,
                         const NiPoint3& kWorldRight, const NiFrustum& kFrustum,
                         const NiRect<float>& kPort) override;
    void OnSetScreenSpaceCameraData(const NiRect<float>* pkViewPort) override;
    bool OnBeginUsingRenderTargetGroup(NiRenderTargetGroup* pkTarget, std::uint32_t uiClearFlags) override;
    bool OnEndUsingRenderTargetGroup() override;
    bool OnRenderTriShape(NiGeometry* pkGeometry) override;
    bool OnRenderTriStrips(NiGeometry* pkGeometry) override;

private:
    // Takes over the device reference.
    NiDX9Renderer(d3d9::IDirect3DDevice9* pkDevice, const CreationParameters& kParams,
                  std::uint32_t uiBehaviorFlags, d3d9::D3DFORMAT eAdapterFormat,
                  const d3d9::D3DPRESENT_PARAMETERS& kPresentParams);
    // Renderer flags, the texture-set limit and the stream limit from the
    // device capabilities.
    void CheckDeviceCaps();
    // The pixel viewport of a port in normalised target coordinates.
    void SetViewport(const NiRect<float>& kPort);
    const NiRenderTargetGroup* GetSizingTarget() const;

    // The depth-stencil buffer data's hooks.
    static d3d9::IDirect3DDevice9* GetHookDevice();
    static void UnbindDepthStencil(d3d9::IDirect3DSurface9* pkSurface);

    static NiDX9Renderer* ms_pkDX9Renderer;

    d3d9::IDirect3DDevice9* m_pkD3DDevice;
    d3d9::D3DCAPS9 m_kD3DCaps9;
    std::uint32_t m_uiAdapter;
    d3d9::D3DDEVTYPE m_eDevType;
    std::uint32_t m_uiBehaviorFlags;
    d3d9::D3DFORMAT m_eAdapterFormat;
    d3d9::D3DPRESENT_PARAMETERS m_kPresentParams;
    std::uint32_t m_uiBackground = 0;
    float m_fZClear = 1.0f;
    std::uint32_t m_uiStencilClear = 0;
    std::uint32_t m_uiRendererFlags = 0;
    std::uint32_t m_uiMaxStreams = 0;
    char m_acDeviceDesc[DEVICE_DESCRIPTION_SIZE] = {};
    NiRenderTargetGroup* m_pkCurrRenderTargetGroup = nullptr;
    NiDX9RenderTargetGroupPtr m_spDefaultRenderTargetGroup;
    NiD3DRenderStatePtr m_spRenderState;
    NiDX9BufferGroup* m_pkPackedGroup = nullptr;
    bool m_bDeviceLost = false;
    std::uint32_t m_uiMipmapSkipLevel = 0;
    d3d9::D3DMATRIX m_kD3DView;
    d3d9::D3DMATRIX m_kD3DProj;
    Viewport m_kViewport;
};

using NiDX9RendererPtr = NiRefPtr<NiDX9Renderer>;
