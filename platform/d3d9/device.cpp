#include "platform/d3d9/device.h"

#include "platform/d3d9/direct3d.h"
#include "platform/d3d9/format_table.h"

#include <cstring>

namespace d3d9 {

namespace {

// Copies uiCount registers of uiWidth values into a register file; false when
// the range does not fit.
template <class T>
bool CopyD3D9Registers(std::vector<T>& kFile, UINT uiWidth, UINT uiStart, const T* pkData, UINT uiCount) {
    const std::uint64_t uiRegisters = kFile.size() / uiWidth;
    if (std::uint64_t{uiStart} + uiCount > uiRegisters) return false;
    if (uiCount != 0 && !pkData) return false;
    for (std::uint64_t i = 0; i < std::uint64_t{uiCount} * uiWidth; ++i) {
        kFile[std::uint64_t{uiStart} * uiWidth + i] = pkData[i];
    }
    return true;
}

}  // namespace

IDirect3DDevice9::IDirect3DDevice9(IDirect3D9* pkDirect3D, const D3DDEVICE_CREATION_PARAMETERS& kCreation,
                                   const D3DPRESENT_PARAMETERS& kParams, const D3DCAPS9& kCaps)
    : m_pkDirect3D(SafeAddRef(pkDirect3D)),
      m_kCreation(kCreation),
      m_kCaps(kCaps),
      m_kVertexF(D3D9_VERTEX_FLOAT_CONSTANTS * 4),
      m_kPixelF(D3D9_PIXEL_FLOAT_CONSTANTS * 4),
      m_kVertexI(D3D9_INTEGER_CONSTANTS * 4),
      m_kPixelI(D3D9_INTEGER_CONSTANTS * 4),
      m_kVertexB(D3D9_BOOL_CONSTANTS),
      m_kPixelB(D3D9_BOOL_CONSTANTS) {
    m_kResetBlockers = std::make_shared<std::atomic<std::uint32_t>>(0);
    m_bSoftwareVertexProcessing = (kCreation.BehaviorFlags & D3DCREATE_SOFTWARE_VERTEXPROCESSING) ? 1 : 0;
    ResetStates();
    CreateImplicitBuffers(kParams);
}

IDirect3DDevice9::~IDirect3DDevice9() {
    ReleaseBindings();
    SafeRelease(m_pkVertexShader);
    SafeRelease(m_pkPixelShader);
    SafeRelease(m_pkDeclaration);
    SafeRelease(m_pkAutoDepthStencil);
    SafeRelease(m_pkSwapChain);
    SafeRelease(m_pkDirect3D);
}

void IDirect3DDevice9::CreateImplicitBuffers(const D3DPRESENT_PARAMETERS& kParams) {
    m_pkSwapChain = new IDirect3DSwapChain9(kParams);
    m_pkSwapChain->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &m_apkRenderTargets[0]);
    if (kParams.EnableAutoDepthStencil) {
        D3DPRESENT_PARAMETERS kActual;
        m_pkSwapChain->GetPresentParameters(&kActual);
        D3DSURFACE_DESC kDesc;
        kDesc.Format = kParams.AutoDepthStencilFormat;
        kDesc.Usage = D3DUSAGE_DEPTHSTENCIL;
        kDesc.MultiSampleType = kActual.MultiSampleType;
        kDesc.MultiSampleQuality = kActual.MultiSampleQuality;
        kDesc.Width = kActual.BackBufferWidth;
        kDesc.Height = kActual.BackBufferHeight;
        m_pkAutoDepthStencil = new IDirect3DSurface9(kDesc, false);
        m_pkDepthStencil = SafeAddRef(m_pkAutoDepthStencil);
    }
    FullViewport();
}

void IDirect3DDevice9::ReleaseBindings() {
    for (IDirect3DBaseTexture9*& pkTexture : m_apkTextures) SafeRelease(pkTexture);
    for (IDirect3DSurface9*& pkTarget : m_apkRenderTargets) SafeRelease(pkTarget);
    for (StreamBinding& kStream : m_akStreams) {
        SafeRelease(kStream.pkBuffer);
        kStream = {};
    }
    SafeRelease(m_pkIndices);
    SafeRelease(m_pkDepthStencil);
}

void IDirect3DDevice9::ResetStates() {
    m_auiRenderStates.fill(0);
    for (auto& auiStates : m_aauiSamplerStates) auiStates.fill(0);
    for (auto& auiStates : m_aauiStageStates) auiStates.fill(0);
    D3DMATRIX kIdentity;
    for (int i = 0; i < 4; ++i) kIdentity.m[i][i] = 1.0f;
    m_kTransforms.assign(D3DTS_COUNT, kIdentity);
    m_kMaterial = {};
    m_kLights.clear();
    m_kLightEnabled.clear();
    m_uiFVF = 0;
}

void IDirect3DDevice9::FullViewport() {
    m_kViewport = {};
    if (m_apkRenderTargets[0]) {
        m_kViewport.Width = m_apkRenderTargets[0]->Desc().Width;
        m_kViewport.Height = m_apkRenderTargets[0]->Desc().Height;
    }
}

HRESULT IDirect3DDevice9::Enter(DeviceCall eCall) {
    Count(eCall);
    HRESULT& hFail = m_ahFailNext[static_cast<std::size_t>(eCall)];
    const HRESULT hr = hFail;
    hFail = D3D_OK;
    return hr;
}

HRESULT IDirect3DDevice9::GetDirect3D(IDirect3D9** ppkDirect3D) {
    if (!ppkDirect3D) return D3DERR_INVALIDCALL;
    *ppkDirect3D = SafeAddRef(m_pkDirect3D);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetDeviceCaps(D3DCAPS9* pkCaps) const {
    if (!pkCaps) return D3DERR_INVALIDCALL;
    *pkCaps = m_kCaps;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* pkParams) const {
    if (!pkParams) return D3DERR_INVALIDCALL;
    *pkParams = m_kCreation;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetRenderState(D3DRENDERSTATETYPE eState, DWORD uiValue) {
    if (const HRESULT hEnter = Enter(DeviceCall::SetRenderState); FAILED(hEnter)) return hEnter;
    if (eState >= D3DRS_COUNT) return D3DERR_INVALIDCALL;
    m_auiRenderStates[eState] = uiValue;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetRenderState(D3DRENDERSTATETYPE eState, DWORD* puiValue) const {
    if (!puiValue || eState >= D3DRS_COUNT) return D3DERR_INVALIDCALL;
    *puiValue = m_auiRenderStates[eState];
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetSamplerState(DWORD uiSampler, D3DSAMPLERSTATETYPE eType, DWORD uiValue) {
    if (const HRESULT hEnter = Enter(DeviceCall::SetSamplerState); FAILED(hEnter)) return hEnter;
    if (uiSampler >= D3D_MAX_SAMPLERS || eType == 0 || eType >= D3DSAMP_COUNT) return D3DERR_INVALIDCALL;
    m_aauiSamplerStates[uiSampler][eType] = uiValue;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetSamplerState(DWORD uiSampler, D3DSAMPLERSTATETYPE eType, DWORD* puiValue) const {
    if (!puiValue || uiSampler >= D3D_MAX_SAMPLERS || eType == 0 || eType >= D3DSAMP_COUNT) {
        return D3DERR_INVALIDCALL;
    }
    *puiValue = m_aauiSamplerStates[uiSampler][eType];
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetFVF(DWORD uiFVF) {
    if (const HRESULT hEnter = Enter(DeviceCall::SetFVF); FAILED(hEnter)) return hEnter;
    m_uiFVF = uiFVF;
    SafeRelease(m_pkDeclaration);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetFVF(DWORD* puiFVF) const {
    if (!puiFVF) return D3DERR_INVALIDCALL;
    *puiFVF = m_uiFVF;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetVertexShader(IDirect3DVertexShader9* pkShader) {
    if (const HRESULT hEnter = Enter(DeviceCall::SetVertexShader); FAILED(hEnter)) return hEnter;
    ReplaceReference(m_pkVertexShader, pkShader);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetVertexShader(IDirect3DVertexShader9** ppkShader) {
    if (!ppkShader) return D3DERR_INVALIDCALL;
    *ppkShader = SafeAddRef(m_pkVertexShader);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetPixelShader(IDirect3DPixelShader9* pkShader) {
    if (const HRESULT hEnter = Enter(DeviceCall::SetPixelShader); FAILED(hEnter)) return hEnter;
    ReplaceReference(m_pkPixelShader, pkShader);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetPixelShader(IDirect3DPixelShader9** ppkShader) {
    if (!ppkShader) return D3DERR_INVALIDCALL;
    *ppkShader = SafeAddRef(m_pkPixelShader);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetTexture(DWORD uiStage, IDirect3DBaseTexture9* pkTexture) {
    if (const HRESULT hEnter = Enter(DeviceCall::SetTexture); FAILED(hEnter)) return hEnter;
    if (uiStage >= D3D_MAX_SAMPLERS) return D3DERR_INVALIDCALL;
    ReplaceReference(m_apkTextures[uiStage], pkTexture);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetTexture(DWORD uiStage, IDirect3DBaseTexture9** ppkTexture) {
    if (!ppkTexture) return D3DERR_INVALIDCALL;
    *ppkTexture = nullptr;
    if (uiStage >= D3D_MAX_SAMPLERS) return D3DERR_INVALIDCALL;
    *ppkTexture = SafeAddRef(m_apkTextures[uiStage]);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetDepthStencilSurface(IDirect3DSurface9* pkSurface) {
    if (const HRESULT hEnter = Enter(DeviceCall::SetDepthStencilSurface); FAILED(hEnter)) return hEnter;
    ReplaceReference(m_pkDepthStencil, pkSurface);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetDepthStencilSurface(IDirect3DSurface9** ppkSurface) {
    if (const HRESULT hEnter = Enter(DeviceCall::GetDepthStencilSurface); FAILED(hEnter)) return hEnter;
    if (!ppkSurface) return D3DERR_INVALIDCALL;
    *ppkSurface = SafeAddRef(m_pkDepthStencil);
    return m_pkDepthStencil ? D3D_OK : D3DERR_NOTFOUND;
}

HRESULT IDirect3DDevice9::SetRenderTarget(DWORD uiIndex, IDirect3DSurface9* pkSurface) {
    if (const HRESULT hEnter = Enter(DeviceCall::SetRenderTarget); FAILED(hEnter)) return hEnter;
    if (uiIndex >= RENDER_TARGETS || (uiIndex == 0 && !pkSurface)) return D3DERR_INVALIDCALL;
    ReplaceReference(m_apkRenderTargets[uiIndex], pkSurface);
    if (uiIndex == 0) FullViewport();
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetRenderTarget(DWORD uiIndex, IDirect3DSurface9** ppkSurface) {
    if (const HRESULT hEnter = Enter(DeviceCall::GetRenderTarget); FAILED(hEnter)) return hEnter;
    if (!ppkSurface) return D3DERR_INVALIDCALL;
    *ppkSurface = nullptr;
    if (uiIndex >= RENDER_TARGETS) return D3DERR_INVALIDCALL;
    *ppkSurface = SafeAddRef(m_apkRenderTargets[uiIndex]);
    return m_apkRenderTargets[uiIndex] ? D3D_OK : D3DERR_NOTFOUND;
}

HRESULT IDirect3DDevice9::CreateVertexBuffer(UINT uiLength, DWORD uiUsage, DWORD uiFVF, D3DPOOL ePool,
                                             IDirect3DVertexBuffer9** ppkBuffer, void* pvSharedHandle) {
    if (const HRESULT hEnter = Enter(DeviceCall::CreateVertexBuffer); FAILED(hEnter)) return hEnter;
    if (!ppkBuffer) return D3DERR_INVALIDCALL;
    *ppkBuffer = nullptr;
    if (uiLength == 0 || pvSharedHandle || ePool > D3DPOOL_SCRATCH) return D3DERR_INVALIDCALL;
    *ppkBuffer = new IDirect3DVertexBuffer9(uiLength, uiUsage, uiFVF, ePool, CountIfDefault(ePool));
    return D3D_OK;
}

HRESULT IDirect3DDevice9::CreateTexture(UINT uiWidth, UINT uiHeight, UINT uiLevels, DWORD uiUsage,
                                        D3DFORMAT eFormat, D3DPOOL ePool, IDirect3DTexture9** ppkTexture,
                                        void* pvSharedHandle) {
    if (const HRESULT hEnter = Enter(DeviceCall::CreateTexture); FAILED(hEnter)) return hEnter;
    if (!ppkTexture) return D3DERR_INVALIDCALL;
    *ppkTexture = nullptr;
    if (uiWidth == 0 || uiHeight == 0 || pvSharedHandle || ePool > D3DPOOL_SCRATCH ||
        !FormatOffered(D3DRTYPE_TEXTURE, uiUsage, eFormat)) {
        return D3DERR_INVALIDCALL;
    }
    if ((m_kCaps.MaxTextureWidth && uiWidth > m_kCaps.MaxTextureWidth) ||
        (m_kCaps.MaxTextureHeight && uiHeight > m_kCaps.MaxTextureHeight)) {
        return D3DERR_INVALIDCALL;
    }
    if ((uiUsage & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL)) && ePool != D3DPOOL_DEFAULT) {
        return D3DERR_INVALIDCALL;
    }
    *ppkTexture =
        new IDirect3DTexture9(uiWidth, uiHeight, uiLevels, uiUsage, eFormat, ePool, CountIfDefault(ePool));
    return D3D_OK;
}

HRESULT IDirect3DDevice9::CreateDepthStencilSurface(UINT uiWidth, UINT uiHeight, D3DFORMAT eFormat,
                                                    D3DMULTISAMPLE_TYPE eMultiSample,
                                                    DWORD uiMultisampleQuality, BOOL,
                                                    IDirect3DSurface9** ppkSurface, void* pvSharedHandle) {
    if (const HRESULT hEnter = Enter(DeviceCall::CreateDepthStencilSurface); FAILED(hEnter)) return hEnter;
    if (!ppkSurface) return D3DERR_INVALIDCALL;
    *ppkSurface = nullptr;
    if (uiWidth == 0 || uiHeight == 0 || pvSharedHandle ||
        !FormatOffered(D3DRTYPE_SURFACE, D3DUSAGE_DEPTHSTENCIL, eFormat)) {
        return D3DERR_INVALIDCALL;
    }
    D3DSURFACE_DESC kDesc;
    kDesc.Format = eFormat;
    kDesc.Usage = D3DUSAGE_DEPTHSTENCIL;
    kDesc.MultiSampleType = eMultiSample;
    kDesc.MultiSampleQuality = uiMultisampleQuality;
    kDesc.Width = uiWidth;
    kDesc.Height = uiHeight;
    *ppkSurface = new IDirect3DSurface9(kDesc, false, m_kResetBlockers);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::CreateVertexShader(const DWORD* puiFunction, IDirect3DVertexShader9** ppkShader,
                                             std::size_t uiMaxTokens) {
    if (const HRESULT hEnter = Enter(DeviceCall::CreateVertexShader); FAILED(hEnter)) return hEnter;
    if (!ppkShader) return D3DERR_INVALIDCALL;
    *ppkShader = nullptr;
    if (!puiFunction) return D3DERR_INVALIDCALL;
    if (FAILED(m_hShaderCreation)) return m_hShaderCreation;
    *ppkShader = new IDirect3DVertexShader9(puiFunction, uiMaxTokens);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::CreatePixelShader(const DWORD* puiFunction, IDirect3DPixelShader9** ppkShader,
                                            std::size_t uiMaxTokens) {
    if (const HRESULT hEnter = Enter(DeviceCall::CreatePixelShader); FAILED(hEnter)) return hEnter;
    if (!ppkShader) return D3DERR_INVALIDCALL;
    *ppkShader = nullptr;
    if (!puiFunction) return D3DERR_INVALIDCALL;
    if (FAILED(m_hShaderCreation)) return m_hShaderCreation;
    *ppkShader = new IDirect3DPixelShader9(puiFunction, uiMaxTokens);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS* pkParams,
                                                    IDirect3DSwapChain9** ppkSwapChain) {
    if (const HRESULT hEnter = Enter(DeviceCall::CreateAdditionalSwapChain); FAILED(hEnter)) return hEnter;
    if (!ppkSwapChain) return D3DERR_INVALIDCALL;
    *ppkSwapChain = nullptr;
    if (!pkParams) return D3DERR_INVALIDCALL;
    *ppkSwapChain = new IDirect3DSwapChain9(*pkParams, m_kResetBlockers);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetSwapChain(UINT uiIndex, IDirect3DSwapChain9** ppkSwapChain) {
    if (const HRESULT hEnter = Enter(DeviceCall::GetSwapChain); FAILED(hEnter)) return hEnter;
    if (!ppkSwapChain) return D3DERR_INVALIDCALL;
    *ppkSwapChain = nullptr;
    if (uiIndex != 0) return D3DERR_INVALIDCALL;
    *ppkSwapChain = SafeAddRef(m_pkSwapChain);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::BeginScene() {
    if (const HRESULT hEnter = Enter(DeviceCall::BeginScene); FAILED(hEnter)) return hEnter;
    if (m_bInScene) return D3DERR_INVALIDCALL;
    m_bInScene = true;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::EndScene() {
    if (const HRESULT hEnter = Enter(DeviceCall::EndScene); FAILED(hEnter)) return hEnter;
    if (!m_bInScene) return D3DERR_INVALIDCALL;
    m_bInScene = false;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::Present(const void* pvSourceRect, const void* pvDestRect, HWND hDestWindowOverride,
                                  const void* pvDirtyRegion) {
    if (const HRESULT hEnter = Enter(DeviceCall::Present); FAILED(hEnter)) return hEnter;
    if (m_eLost == LostState::Lost) return D3DERR_DEVICELOST;
    return m_pkSwapChain->Present(pvSourceRect, pvDestRect, hDestWindowOverride, pvDirtyRegion, 0);
}

HRESULT IDirect3DDevice9::SetVertexShaderConstantF(UINT uiStart, const float* pfData, UINT uiCount) {
    if (const HRESULT hEnter = Enter(DeviceCall::SetVertexShaderConstantF); FAILED(hEnter)) return hEnter;
    return CopyD3D9Registers(m_kVertexF, 4, uiStart, pfData, uiCount) ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT IDirect3DDevice9::SetVertexShaderConstantI(UINT uiStart, const int* piData, UINT uiCount) {
    if (const HRESULT hEnter = Enter(DeviceCall::SetVertexShaderConstantI); FAILED(hEnter)) return hEnter;
    return CopyD3D9Registers(m_kVertexI, 4, uiStart, piData, uiCount) ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT IDirect3DDevice9::SetVertexShaderConstantB(UINT uiStart, const BOOL* pbData, UINT uiCount) {
    if (const HRESULT hEnter = Enter(DeviceCall::SetVertexShaderConstantB); FAILED(hEnter)) return hEnter;
    return CopyD3D9Registers(m_kVertexB, 1, uiStart, pbData, uiCount) ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT IDirect3DDevice9::SetPixelShaderConstantF(UINT uiStart, const float* pfData, UINT uiCount) {
    if (const HRESULT hEnter = Enter(DeviceCall::SetPixelShaderConstantF); FAILED(hEnter)) return hEnter;
    return CopyD3D9Registers(m_kPixelF, 4, uiStart, pfData, uiCount) ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT IDirect3DDevice9::SetPixelShaderConstantI(UINT uiStart, const int* piData, UINT uiCount) {
    if (const HRESULT hEnter = Enter(DeviceCall::SetPixelShaderConstantI); FAILED(hEnter)) return hEnter;
    return CopyD3D9Registers(m_kPixelI, 4, uiStart, piData, uiCount) ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT IDirect3DDevice9::SetPixelShaderConstantB(UINT uiStart, const BOOL* pbData, UINT uiCount) {
    if (const HRESULT hEnter = Enter(DeviceCall::SetPixelShaderConstantB); FAILED(hEnter)) return hEnter;
    return CopyD3D9Registers(m_kPixelB, 1, uiStart, pbData, uiCount) ? D3D_OK : D3DERR_INVALIDCALL;
}

const float* IDirect3DDevice9::GetVertexConstantF(UINT uiRegister) const {
    return uiRegister < D3D9_VERTEX_FLOAT_CONSTANTS ? &m_kVertexF[uiRegister * 4] : nullptr;
}

const float* IDirect3DDevice9::GetPixelConstantF(UINT uiRegister) const {
    return uiRegister < D3D9_PIXEL_FLOAT_CONSTANTS ? &m_kPixelF[uiRegister * 4] : nullptr;
}

const int* IDirect3DDevice9::GetVertexConstantI(UINT uiRegister) const {
    return uiRegister < D3D9_INTEGER_CONSTANTS ? &m_kVertexI[uiRegister * 4] : nullptr;
}

const int* IDirect3DDevice9::GetPixelConstantI(UINT uiRegister) const {
    return uiRegister < D3D9_INTEGER_CONSTANTS ? &m_kPixelI[uiRegister * 4] : nullptr;
}

BOOL IDirect3DDevice9::GetVertexConstantB(UINT uiRegister) const {
    return uiRegister < D3D9_BOOL_CONSTANTS ? m_kVertexB[uiRegister] : 0;
}

BOOL IDirect3DDevice9::GetPixelConstantB(UINT uiRegister) const {
    return uiRegister < D3D9_BOOL_CONSTANTS ? m_kPixelB[uiRegister] : 0;
}

}  // namespace d3d9
