// The Direct3D 9 device of the headless backend. It keeps every state and
// every bound resource (counted, as the real device does) and counts the
// calls of each method, so that tests can see that a cache made no call when
// a value did not change.
#pragma once

#include "platform/d3d9/shader_objects.h"
#include "platform/d3d9/surface.h"
#include "platform/d3d9/swap_chain.h"
#include "platform/d3d9/vertex_buffer.h"

#include <array>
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
    Count,
};

// Register counts of the headless device.
constexpr UINT D3D9_VERTEX_FLOAT_CONSTANTS = 256;
constexpr UINT D3D9_PIXEL_FLOAT_CONSTANTS = 224;
constexpr UINT D3D9_INTEGER_CONSTANTS = 16;
constexpr UINT D3D9_BOOL_CONSTANTS = 16;

class IDirect3DDevice9 : public Unknown {
public:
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

    // Resources. The shared-handle argument must be null.
    HRESULT CreateVertexBuffer(UINT uiLength, DWORD uiUsage, DWORD uiFVF, D3DPOOL ePool,
                               IDirect3DVertexBuffer9** ppkBuffer, void* pvSharedHandle);
    HRESULT CreateTexture(UINT uiWidth, UINT uiHeight, UINT uiLevels, DWORD uiUsage, D3DFORMAT eFormat,
                          D3DPOOL ePool, IDirect3DTexture9** ppkTexture, void* pvSharedHandle);
    HRESULT CreateDepthStencilSurface(UINT uiWidth, UINT uiHeight, D3DFORMAT eFormat,
                                      D3DMULTISAMPLE_TYPE eMultiSample, DWORD uiMultisampleQuality,
                                      BOOL bDiscard, IDirect3DSurface9** ppkSurface, void* pvSharedHandle);
    // The function is read up to its end token; uiMaxTokens bounds the read.
    HRESULT CreateVertexShader(const DWORD* puiFunction, IDirect3DVertexShader9** ppkShader,
                               std::size_t uiMaxTokens = 1u << 20);
    HRESULT CreatePixelShader(const DWORD* puiFunction, IDirect3DPixelShader9** ppkShader,
                              std::size_t uiMaxTokens = 1u << 20);
    HRESULT CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS* pkParams, IDirect3DSwapChain9** ppkSwapChain);
    HRESULT GetSwapChain(UINT uiIndex, IDirect3DSwapChain9** ppkSwapChain);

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

    // What tests read.
    std::uint32_t GetCallCount(DeviceCall eCall) const { return m_auiCalls[static_cast<std::size_t>(eCall)]; }
    void ResetCallCounts() { m_auiCalls.fill(0); }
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
    void Count(DeviceCall eCall) { ++m_auiCalls[static_cast<std::size_t>(eCall)]; }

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
