// The Direct3D 9 device of the headless backend. It keeps every state and
// every bound resource (counted, as the real device does) and counts the
// calls of each method, so that tests can see that a cache made no call when
// a value did not change. Any counted method can be made to fail once.
//
// Draws are not rasterised: each one is validated against the bound buffers
// and logged with its arguments and bindings, and a hook sees it. The pixels
// the renderer relies on are exact, in memory: Clear, StretchRect, locks,
// UpdateTexture, GetRenderTargetData and Present (back to front buffer).
//
// Device loss: SetLost(true) loses the device (TestCooperativeLevel and
// Present answer D3DERR_DEVICELOST); SetLost(false) makes it ready for Reset
// (D3DERR_DEVICENOTRESET) until a Reset succeeds. Reset is refused while a
// resource of the default pool, an extra swap chain or depth surface, or a
// caller's reference to a back buffer or the automatic depth buffer lives;
// the device's own bindings are cleared first and do not count.
#pragma once

#include "platform/d3d9/index_buffer.h"
#include "platform/d3d9/shader_objects.h"
#include "platform/d3d9/surface.h"
#include "platform/d3d9/swap_chain.h"
#include "platform/d3d9/vertex_buffer.h"
#include "platform/d3d9/vertex_declaration.h"

#include <array>
#include <functional>
#include <map>
#include <vector>

namespace d3d9 {

class IDirect3D9;

// One entry per counted method.
enum class DeviceCall : std::uint32_t {
    SetRenderState,
    SetSamplerState,
    SetFVF,
    SetVertexShader,
    SetPixelShader,
    SetTexture,
    SetDepthStencilSurface,
    GetDepthStencilSurface,
    SetRenderTarget,
    GetRenderTarget,
    CreateVertexBuffer,
    CreateTexture,
    CreateDepthStencilSurface,
    CreateVertexShader,
    CreatePixelShader,
    CreateAdditionalSwapChain,
    GetSwapChain,
    Clear,
    BeginScene,
    EndScene,
    Present,
    SetVertexShaderConstantF,
    SetVertexShaderConstantI,
    SetVertexShaderConstantB,
    SetPixelShaderConstantF,
    SetPixelShaderConstantI,
    SetPixelShaderConstantB,
    CreateIndexBuffer,
    CreateCubeTexture,
    CreateVolumeTexture,
    CreateRenderTarget,
    CreateOffscreenPlainSurface,
    CreateVertexDeclaration,
    SetVertexDeclaration,
    SetStreamSource,
    SetIndices,
    SetTransform,
    SetViewport,
    SetTextureStageState,
    SetMaterial,
    SetLight,
    LightEnable,
    SetSoftwareVertexProcessing,
    DrawPrimitive,
    DrawIndexedPrimitive,
    StretchRect,
    UpdateTexture,
    GetRenderTargetData,
    GetBackBuffer,
    TestCooperativeLevel,
    Reset,
    Count,
};

constexpr UINT D3D_MAX_STREAMS = 16;
constexpr UINT D3D_MAX_TEXTURE_STAGES = 8;
// Light indices the device accepts.
constexpr UINT D3D_MAX_LIGHT_INDEX = 0xFFFF;

// Register counts of the headless device.
constexpr UINT D3D9_VERTEX_FLOAT_CONSTANTS = 256;
constexpr UINT D3D9_PIXEL_FLOAT_CONSTANTS = 224;
constexpr UINT D3D9_INTEGER_CONSTANTS = 16;
constexpr UINT D3D9_BOOL_CONSTANTS = 16;

class IDirect3DDevice9 : public Unknown {
public:
    struct StreamBinding {
        IDirect3DVertexBuffer9* pkBuffer = nullptr;
        UINT uiOffset = 0;
        UINT uiStride = 0;
    };

    // One draw as the device saw it. The pointers are not counted: compare
    // them, do not use them after the objects may be gone.
    struct DrawRecord {
        bool bIndexed = false;
        D3DPRIMITIVETYPE eType = D3DPT_TRIANGLELIST;
        std::int32_t iBaseVertexIndex = 0;
        UINT uiMinVertexIndex = 0;
        UINT uiNumVertices = 0;
        // First vertex (DrawPrimitive) or first index (DrawIndexedPrimitive).
        UINT uiStart = 0;
        UINT uiPrimitiveCount = 0;
        HRESULT hResult = D3D_OK;
        DWORD uiFVF = 0;
        const IDirect3DVertexDeclaration9* pkDeclaration = nullptr;
        std::array<StreamBinding, D3D_MAX_STREAMS> akStreams{};
        const IDirect3DIndexBuffer9* pkIndices = nullptr;
        const IDirect3DVertexShader9* pkVertexShader = nullptr;
        const IDirect3DPixelShader9* pkPixelShader = nullptr;
        std::array<const IDirect3DBaseTexture9*, D3D_MAX_SAMPLERS> apkTextures{};
    };
    using DrawHook = std::function<void(const IDirect3DDevice9&, const DrawRecord&)>;

    struct ClearRecord {
        DWORD uiRectCount = 0;
        DWORD uiFlags = 0;
        D3DCOLOR uiColor = 0;
        float fZ = 0.0f;
        DWORD uiStencil = 0;
    };

    // Made by IDirect3D9::CreateDevice: the implicit swap chain from the
    // parameters, and the automatic depth-stencil surface when asked for.
    IDirect3DDevice9(IDirect3D9* pkDirect3D, const D3DDEVICE_CREATION_PARAMETERS& kCreation,
                     const D3DPRESENT_PARAMETERS& kParams, const D3DCAPS9& kCaps);
    ~IDirect3DDevice9() override;

    HRESULT GetDirect3D(IDirect3D9** ppkDirect3D);
    HRESULT GetDeviceCaps(D3DCAPS9* pkCaps) const;
    HRESULT GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* pkParams) const;

    // States. Render-state numbers above 255 and samplers or sampler states
    // outside the device's range are refused.
    HRESULT SetRenderState(D3DRENDERSTATETYPE eState, DWORD uiValue);
    HRESULT GetRenderState(D3DRENDERSTATETYPE eState, DWORD* puiValue) const;
    HRESULT SetSamplerState(DWORD uiSampler, D3DSAMPLERSTATETYPE eType, DWORD uiValue);
    HRESULT GetSamplerState(DWORD uiSampler, D3DSAMPLERSTATETYPE eType, DWORD* puiValue) const;
    HRESULT SetFVF(DWORD uiFVF);
    HRESULT GetFVF(DWORD* puiFVF) const;

    // Bound objects (null allowed); Get add-references for the caller.
    HRESULT SetVertexShader(IDirect3DVertexShader9* pkShader);
    HRESULT GetVertexShader(IDirect3DVertexShader9** ppkShader);
    HRESULT SetPixelShader(IDirect3DPixelShader9* pkShader);
    HRESULT GetPixelShader(IDirect3DPixelShader9** ppkShader);
    HRESULT SetTexture(DWORD uiStage, IDirect3DBaseTexture9* pkTexture);
    HRESULT GetTexture(DWORD uiStage, IDirect3DBaseTexture9** ppkTexture);
    HRESULT SetDepthStencilSurface(IDirect3DSurface9* pkSurface);
    // D3DERR_NOTFOUND (and null) when no depth-stencil surface is bound.
    HRESULT GetDepthStencilSurface(IDirect3DSurface9** ppkSurface);
    // Target 0 cannot be null.
    HRESULT SetRenderTarget(DWORD uiIndex, IDirect3DSurface9* pkSurface);
    HRESULT GetRenderTarget(DWORD uiIndex, IDirect3DSurface9** ppkSurface);

    HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* pkDeclaration);
    HRESULT GetVertexDeclaration(IDirect3DVertexDeclaration9** ppkDeclaration);
    HRESULT SetStreamSource(UINT uiStream, IDirect3DVertexBuffer9* pkBuffer, UINT uiOffset, UINT uiStride);
    HRESULT GetStreamSource(UINT uiStream, IDirect3DVertexBuffer9** ppkBuffer, UINT* puiOffset,
                            UINT* puiStride);
    HRESULT SetIndices(IDirect3DIndexBuffer9* pkIndices);
    HRESULT GetIndices(IDirect3DIndexBuffer9** ppkIndices);

    // Fixed-function state.
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE eState, const D3DMATRIX* pkMatrix);
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE eState, D3DMATRIX* pkMatrix) const;
    // The viewport must lie inside render target 0; setting render target 0
    // resets it to the whole target.
    HRESULT SetViewport(const D3DVIEWPORT9* pkViewport);
    HRESULT GetViewport(D3DVIEWPORT9* pkViewport) const;
    HRESULT SetTextureStageState(DWORD uiStage, D3DTEXTURESTAGESTATETYPE eType, DWORD uiValue);
    HRESULT GetTextureStageState(DWORD uiStage, D3DTEXTURESTAGESTATETYPE eType, DWORD* puiValue) const;
    HRESULT SetMaterial(const D3DMATERIAL9* pkMaterial);
    HRESULT GetMaterial(D3DMATERIAL9* pkMaterial) const;
    HRESULT SetLight(DWORD uiIndex, const D3DLIGHT9* pkLight);
    // D3DERR_INVALIDCALL for a light never set.
    HRESULT GetLight(DWORD uiIndex, D3DLIGHT9* pkLight) const;
    // Enabling more lights than the caps allow is refused.
    HRESULT LightEnable(DWORD uiIndex, BOOL bEnable);
    HRESULT GetLightEnable(DWORD uiIndex, BOOL* pbEnable) const;
    // Only devices made with mixed vertex processing can switch.
    HRESULT SetSoftwareVertexProcessing(BOOL bSoftware);
    BOOL GetSoftwareVertexProcessing() const;

    // Resources. The shared-handle argument must be null. Formats must be
    // offered by the adapter for the resource type and usage.
    HRESULT CreateVertexBuffer(UINT uiLength, DWORD uiUsage, DWORD uiFVF, D3DPOOL ePool,
                               IDirect3DVertexBuffer9** ppkBuffer, void* pvSharedHandle);
    HRESULT CreateTexture(UINT uiWidth, UINT uiHeight, UINT uiLevels, DWORD uiUsage, D3DFORMAT eFormat,
                          D3DPOOL ePool, IDirect3DTexture9** ppkTexture, void* pvSharedHandle);
    HRESULT CreateDepthStencilSurface(UINT uiWidth, UINT uiHeight, D3DFORMAT eFormat,
                                      D3DMULTISAMPLE_TYPE eMultiSample, DWORD uiMultisampleQuality,
                                      BOOL bDiscard, IDirect3DSurface9** ppkSurface, void* pvSharedHandle);
    HRESULT CreateIndexBuffer(UINT uiLength, DWORD uiUsage, D3DFORMAT eFormat, D3DPOOL ePool,
                              IDirect3DIndexBuffer9** ppkBuffer, void* pvSharedHandle);
    HRESULT CreateCubeTexture(UINT uiEdge, UINT uiLevels, DWORD uiUsage, D3DFORMAT eFormat, D3DPOOL ePool,
                              IDirect3DCubeTexture9** ppkTexture, void* pvSharedHandle);
    HRESULT CreateVolumeTexture(UINT uiWidth, UINT uiHeight, UINT uiDepth, UINT uiLevels, DWORD uiUsage,
                                D3DFORMAT eFormat, D3DPOOL ePool, IDirect3DVolumeTexture9** ppkTexture,
                                void* pvSharedHandle);
    HRESULT CreateRenderTarget(UINT uiWidth, UINT uiHeight, D3DFORMAT eFormat,
                               D3DMULTISAMPLE_TYPE eMultiSample, DWORD uiMultisampleQuality, BOOL bLockable,
                               IDirect3DSurface9** ppkSurface, void* pvSharedHandle);
    HRESULT CreateOffscreenPlainSurface(UINT uiWidth, UINT uiHeight, D3DFORMAT eFormat, D3DPOOL ePool,
                                        IDirect3DSurface9** ppkSurface, void* pvSharedHandle);
    // Elements up to the end marker, at most MAXD3DDECLLENGTH of them; each
    // stream below D3D_MAX_STREAMS.
    HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* pkElements,
                                    IDirect3DVertexDeclaration9** ppkDeclaration);
    // The function is read up to its end token; uiMaxTokens bounds the read.
    HRESULT CreateVertexShader(const DWORD* puiFunction, IDirect3DVertexShader9** ppkShader,
                               std::size_t uiMaxTokens = 1u << 20);
    HRESULT CreatePixelShader(const DWORD* puiFunction, IDirect3DPixelShader9** ppkShader,
                              std::size_t uiMaxTokens = 1u << 20);
    HRESULT CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS* pkParams, IDirect3DSwapChain9** ppkSwapChain);
    HRESULT GetSwapChain(UINT uiIndex, IDirect3DSwapChain9** ppkSwapChain);
    HRESULT GetBackBuffer(UINT uiSwapChain, UINT uiIndex, D3DBACKBUFFER_TYPE eType,
                          IDirect3DSurface9** ppkBackBuffer);

    // Device loss.
    HRESULT TestCooperativeLevel();
    HRESULT Reset(D3DPRESENT_PARAMETERS* pkParams);

    // Draws: inside a scene, with every vertex (and index) inside the bound
    // buffers; otherwise D3DERR_INVALIDCALL and the refusal is counted.
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE eType, UINT uiStartVertex, UINT uiPrimitiveCount);
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE eType, std::int32_t iBaseVertexIndex, UINT uiMinVertexIndex,
                                 UINT uiNumVertices, UINT uiStartIndex, UINT uiPrimitiveCount);

    // Pixel copies. StretchRect converts among the colour formats (filter
    // none or point: nearest; linear: bilinear); depth surfaces copy whole.
    HRESULT StretchRect(IDirect3DSurface9* pkSource, const RECT* pkSourceRect, IDirect3DSurface9* pkDest,
                        const RECT* pkDestRect, D3DTEXTUREFILTERTYPE eFilter);
    // A system-memory texture into a default-pool texture of the same kind
    // and format; the destination's top level matches a source level.
    HRESULT UpdateTexture(IDirect3DBaseTexture9* pkSource, IDirect3DBaseTexture9* pkDest);
    // A render target into a system-memory surface of its size and format.
    HRESULT GetRenderTargetData(IDirect3DSurface9* pkRenderTarget, IDirect3DSurface9* pkDest);

    // Frame. Clear with no flags, or rectangles given as null with a non-zero
    // count, is refused; BeginScene inside a scene and EndScene outside one too.
    HRESULT Clear(DWORD uiCount, const D3DRECT* pkRects, DWORD uiFlags, D3DCOLOR uiColor, float fZ,
                  DWORD uiStencil);
    HRESULT BeginScene();
    HRESULT EndScene();
    HRESULT Present(const void* pvSourceRect, const void* pvDestRect, HWND hDestWindowOverride,
                    const void* pvDirtyRegion);

    // Shader constants: registers outside the device's range are refused.
    HRESULT SetVertexShaderConstantF(UINT uiStart, const float* pfData, UINT uiCount);
    HRESULT SetVertexShaderConstantI(UINT uiStart, const int* piData, UINT uiCount);
    HRESULT SetVertexShaderConstantB(UINT uiStart, const BOOL* pbData, UINT uiCount);
    HRESULT SetPixelShaderConstantF(UINT uiStart, const float* pfData, UINT uiCount);
    HRESULT SetPixelShaderConstantI(UINT uiStart, const int* piData, UINT uiCount);
    HRESULT SetPixelShaderConstantB(UINT uiStart, const BOOL* pbData, UINT uiCount);

    // What tests read and steer.
    std::uint32_t GetCallCount(DeviceCall eCall) const { return m_auiCalls[static_cast<std::size_t>(eCall)]; }
    void ResetCallCounts() { m_auiCalls.fill(0); }
    // The next call of that method answers hr (a failure code) and does
    // nothing else.
    void FailNextCall(DeviceCall eCall, HRESULT hr) { m_ahFailNext[static_cast<std::size_t>(eCall)] = hr; }
    void SetLost(bool bLost);
    const std::vector<DrawRecord>& GetDrawLog() const { return m_kDrawLog; }
    void ClearDrawLog() { m_kDrawLog.clear(); }
    std::uint32_t GetRefusedDrawCount() const { return m_uiRefusedDraws; }
    void SetDrawHook(DrawHook kHook) { m_kDrawHook = std::move(kHook); }
    // The automatic depth buffer (null without one), not add-referenced.
    IDirect3DSurface9* GetAutoDepthStencil() const { return m_pkAutoDepthStencil; }
    // Makes vertex and pixel shader creation answer hr (D3D_OK: succeed).
    void SetShaderCreationResult(HRESULT hr) { m_hShaderCreation = hr; }
    bool IsInScene() const { return m_bInScene; }
    const ClearRecord& GetLastClear() const { return m_kLastClear; }
    const float* GetVertexConstantF(UINT uiRegister) const;
    const float* GetPixelConstantF(UINT uiRegister) const;
    const int* GetVertexConstantI(UINT uiRegister) const;
    const int* GetPixelConstantI(UINT uiRegister) const;
    BOOL GetVertexConstantB(UINT uiRegister) const;
    BOOL GetPixelConstantB(UINT uiRegister) const;

private:
    enum class LostState { Operational, Lost, NotReset };

    void Count(DeviceCall eCall) { ++m_auiCalls[static_cast<std::size_t>(eCall)]; }
    // Counts the call and answers a pending injected failure (once).
    HRESULT Enter(DeviceCall eCall);
    void CreateImplicitBuffers(const D3DPRESENT_PARAMETERS& kParams);
    void ReleaseBindings();
    void ResetStates();
    bool FormatOffered(D3DRESOURCETYPE eType, DWORD uiUsage, D3DFORMAT eFormat) const;
    ResourceCount CountIfDefault(D3DPOOL ePool) const {
        return ePool == D3DPOOL_DEFAULT ? m_kResetBlockers : nullptr;
    }
    HRESULT ValidateDraw(const DrawRecord& kDraw, UINT uiVertexCount) const;
    HRESULT FinishDraw(DrawRecord& kDraw, HRESULT hr);
    void FullViewport();

    IDirect3D9* m_pkDirect3D;
    D3DDEVICE_CREATION_PARAMETERS m_kCreation;
    D3DCAPS9 m_kCaps;
    std::array<std::uint32_t, static_cast<std::size_t>(DeviceCall::Count)> m_auiCalls{};
    HRESULT m_hShaderCreation = D3D_OK;

    std::array<DWORD, D3DRS_COUNT> m_auiRenderStates{};
    std::array<std::array<DWORD, D3DSAMP_COUNT>, D3D_MAX_SAMPLERS> m_aauiSamplerStates{};
    DWORD m_uiFVF = 0;
    IDirect3DVertexShader9* m_pkVertexShader = nullptr;
    IDirect3DPixelShader9* m_pkPixelShader = nullptr;
    std::array<IDirect3DBaseTexture9*, D3D_MAX_SAMPLERS> m_apkTextures{};
    IDirect3DSurface9* m_pkDepthStencil = nullptr;
    static constexpr UINT RENDER_TARGETS = 4;
    std::array<IDirect3DSurface9*, RENDER_TARGETS> m_apkRenderTargets{};
    IDirect3DSwapChain9* m_pkSwapChain = nullptr;
    IDirect3DSurface9* m_pkAutoDepthStencil = nullptr;
    IDirect3DVertexDeclaration9* m_pkDeclaration = nullptr;
    std::array<StreamBinding, D3D_MAX_STREAMS> m_akStreams{};
    IDirect3DIndexBuffer9* m_pkIndices = nullptr;

    std::vector<D3DMATRIX> m_kTransforms;
    D3DVIEWPORT9 m_kViewport;
    std::array<std::array<DWORD, D3DTSS_COUNT>, D3D_MAX_TEXTURE_STAGES> m_aauiStageStates{};
    D3DMATERIAL9 m_kMaterial;
    std::map<DWORD, D3DLIGHT9> m_kLights;
    std::map<DWORD, BOOL> m_kLightEnabled;
    BOOL m_bSoftwareVertexProcessing = 0;

    ResourceCount m_kResetBlockers;
    LostState m_eLost = LostState::Operational;
    std::array<HRESULT, static_cast<std::size_t>(DeviceCall::Count)> m_ahFailNext{};
    std::vector<DrawRecord> m_kDrawLog;
    std::uint32_t m_uiRefusedDraws = 0;
    DrawHook m_kDrawHook;

    bool m_bInScene = false;
    ClearRecord m_kLastClear;

    std::vector<float> m_kVertexF;
    std::vector<float> m_kPixelF;
    std::vector<int> m_kVertexI;
    std::vector<int> m_kPixelI;
    std::vector<BOOL> m_kVertexB;
    std::vector<BOOL> m_kPixelB;
};

}  // namespace d3d9
