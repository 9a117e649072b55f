// The device's fixed-function state, vertex bindings and the resource kinds
// beyond vertex buffers and 2D textures.
#include "platform/d3d9/device.h"
#include "platform/d3d9/direct3d.h"
#include "platform/d3d9/format_table.h"

#include <set>

namespace d3d9 {

bool IDirect3DDevice9::FormatOffered(D3DRESOURCETYPE eType, DWORD uiUsage, D3DFORMAT eFormat) const {
    if (!FindFormatInfo(eFormat) || !m_pkDirect3D) return false;
    const AdapterDescription* pkAdapter = m_pkDirect3D->GetAdapter(m_kCreation.AdapterOrdinal);
    if (!pkAdapter) return false;
    const DWORD uiChecked = uiUsage & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL | D3DUSAGE_DYNAMIC);
    for (const FormatSupport& kRow : pkAdapter->kFormats) {
        if (kRow.eType == eType && kRow.eFormat == eFormat && (uiChecked & ~kRow.uiUsages) == 0) return true;
    }
    return false;
}

HRESULT IDirect3DDevice9::SetVertexDeclaration(IDirect3DVertexDeclaration9* pkDeclaration) {
    if (const HRESULT hEnter = Enter(DeviceCall::SetVertexDeclaration); FAILED(hEnter)) return hEnter;
    ReplaceReference(m_pkDeclaration, pkDeclaration);
    if (pkDeclaration) m_uiFVF = 0;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetVertexDeclaration(IDirect3DVertexDeclaration9** ppkDeclaration) {
    if (!ppkDeclaration) return D3DERR_INVALIDCALL;
    *ppkDeclaration = SafeAddRef(m_pkDeclaration);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetStreamSource(UINT uiStream, IDirect3DVertexBuffer9* pkBuffer, UINT uiOffset,
                                          UINT uiStride) {
    if (const HRESULT hEnter = Enter(DeviceCall::SetStreamSource); FAILED(hEnter)) return hEnter;
    if (uiStream >= D3D_MAX_STREAMS || uiStream >= std::max<DWORD>(m_kCaps.MaxStreams, 1))
        return D3DERR_INVALIDCALL;
    StreamBinding& kStream = m_akStreams[uiStream];
    ReplaceReference(kStream.pkBuffer, pkBuffer);
    kStream.uiOffset = pkBuffer ? uiOffset : 0;
    kStream.uiStride = pkBuffer ? uiStride : 0;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetStreamSource(UINT uiStream, IDirect3DVertexBuffer9** ppkBuffer, UINT* puiOffset,
                                          UINT* puiStride) {
    if (!ppkBuffer || !puiOffset || !puiStride) return D3DERR_INVALIDCALL;
    *ppkBuffer = nullptr;
    if (uiStream >= D3D_MAX_STREAMS) return D3DERR_INVALIDCALL;
    *ppkBuffer = SafeAddRef(m_akStreams[uiStream].pkBuffer);
    *puiOffset = m_akStreams[uiStream].uiOffset;
    *puiStride = m_akStreams[uiStream].uiStride;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetIndices(IDirect3DIndexBuffer9* pkIndices) {
    if (const HRESULT hEnter = Enter(DeviceCall::SetIndices); FAILED(hEnter)) return hEnter;
    ReplaceReference(m_pkIndices, pkIndices);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetIndices(IDirect3DIndexBuffer9** ppkIndices) {
    if (!ppkIndices) return D3DERR_INVALIDCALL;
    *ppkIndices = SafeAddRef(m_pkIndices);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetTransform(D3DTRANSFORMSTATETYPE eState, const D3DMATRIX* pkMatrix) {
    if (const HRESULT hEnter = Enter(DeviceCall::SetTransform); FAILED(hEnter)) return hEnter;
    if (!pkMatrix || eState >= D3DTS_COUNT) return D3DERR_INVALIDCALL;
    m_kTransforms[eState] = *pkMatrix;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetTransform(D3DTRANSFORMSTATETYPE eState, D3DMATRIX* pkMatrix) const {
    if (!pkMatrix || eState >= D3DTS_COUNT) return D3DERR_INVALIDCALL;
    *pkMatrix = m_kTransforms[eState];
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetViewport(const D3DVIEWPORT9* pkViewport) {
    if (const HRESULT hEnter = Enter(DeviceCall::SetViewport); FAILED(hEnter)) return hEnter;
    if (!pkViewport || !m_apkRenderTargets[0]) return D3DERR_INVALIDCALL;
    const D3DSURFACE_DESC& kTarget = m_apkRenderTargets[0]->Desc();
    if (std::uint64_t{pkViewport->X} + pkViewport->Width > kTarget.Width ||
        std::uint64_t{pkViewport->Y} + pkViewport->Height > kTarget.Height || pkViewport->Width == 0 ||
        pkViewport->Height == 0) {
        return D3DERR_INVALIDCALL;
    }
    m_kViewport = *pkViewport;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetViewport(D3DVIEWPORT9* pkViewport) const {
    if (!pkViewport) return D3DERR_INVALIDCALL;
    *pkViewport = m_kViewport;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetTextureStageState(DWORD uiStage, D3DTEXTURESTAGESTATETYPE eType, DWORD uiValue) {
    if (const HRESULT hEnter = Enter(DeviceCall::SetTextureStageState); FAILED(hEnter)) return hEnter;
    if (uiStage >= D3D_MAX_TEXTURE_STAGES || eType == 0 || eType >= D3DTSS_COUNT) return D3DERR_INVALIDCALL;
    m_aauiStageStates[uiStage][eType] = uiValue;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetTextureStageState(DWORD uiStage, D3DTEXTURESTAGESTATETYPE eType,
                                               DWORD* puiValue) const {
    if (!puiValue || uiStage >= D3D_MAX_TEXTURE_STAGES || eType == 0 || eType >= D3DTSS_COUNT) {
        return D3DERR_INVALIDCALL;
    }
    *puiValue = m_aauiStageStates[uiStage][eType];
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetMaterial(const D3DMATERIAL9* pkMaterial) {
    if (const HRESULT hEnter = Enter(DeviceCall::SetMaterial); FAILED(hEnter)) return hEnter;
    if (!pkMaterial) return D3DERR_INVALIDCALL;
    m_kMaterial = *pkMaterial;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetMaterial(D3DMATERIAL9* pkMaterial) const {
    if (!pkMaterial) return D3DERR_INVALIDCALL;
    *pkMaterial = m_kMaterial;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetLight(DWORD uiIndex, const D3DLIGHT9* pkLight) {
    if (const HRESULT hEnter = Enter(DeviceCall::SetLight); FAILED(hEnter)) return hEnter;
    if (!pkLight || uiIndex > D3D_MAX_LIGHT_INDEX) return D3DERR_INVALIDCALL;
    if (pkLight->Type < D3DLIGHT_POINT || pkLight->Type > D3DLIGHT_DIRECTIONAL) return D3DERR_INVALIDCALL;
    m_kLights[uiIndex] = *pkLight;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetLight(DWORD uiIndex, D3DLIGHT9* pkLight) const {
    if (!pkLight) return D3DERR_INVALIDCALL;
    auto kIt = m_kLights.find(uiIndex);
    if (kIt == m_kLights.end()) return D3DERR_INVALIDCALL;
    *pkLight = kIt->second;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::LightEnable(DWORD uiIndex, BOOL bEnable) {
    if (const HRESULT hEnter = Enter(DeviceCall::LightEnable); FAILED(hEnter)) return hEnter;
    if (uiIndex > D3D_MAX_LIGHT_INDEX) return D3DERR_INVALIDCALL;
    if (bEnable) {
        UINT uiEnabled = 0;
        for (const auto& kEntry : m_kLightEnabled)
            uiEnabled += (kEntry.second && kEntry.first != uiIndex) ? 1 : 0;
        if (m_kCaps.MaxActiveLights != 0 && uiEnabled >= m_kCaps.MaxActiveLights) return D3DERR_INVALIDCALL;
        // Enabling a light never set gives it the default directional light.
        if (m_kLights.find(uiIndex) == m_kLights.end()) {
            D3DLIGHT9 kDefault;
            kDefault.Diffuse = {1.0f, 1.0f, 1.0f, 0.0f};
            kDefault.Direction = {0.0f, 0.0f, 1.0f};
            m_kLights[uiIndex] = kDefault;
        }
    }
    m_kLightEnabled[uiIndex] = bEnable ? 1 : 0;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetLightEnable(DWORD uiIndex, BOOL* pbEnable) const {
    if (!pbEnable) return D3DERR_INVALIDCALL;
    auto kIt = m_kLightEnabled.find(uiIndex);
    if (m_kLights.find(uiIndex) == m_kLights.end()) return D3DERR_INVALIDCALL;
    *pbEnable = kIt == m_kLightEnabled.end() ? 0 : kIt->second;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetSoftwareVertexProcessing(BOOL bSoftware) {
    if (const HRESULT hEnter = Enter(DeviceCall::SetSoftwareVertexProcessing); FAILED(hEnter)) return hEnter;
    if ((m_kCreation.BehaviorFlags & D3DCREATE_MIXED_VERTEXPROCESSING) == 0) return D3DERR_INVALIDCALL;
    m_bSoftwareVertexProcessing = bSoftware ? 1 : 0;
    return D3D_OK;
}

BOOL IDirect3DDevice9::GetSoftwareVertexProcessing() const { return m_bSoftwareVertexProcessing; }

HRESULT IDirect3DDevice9::CreateIndexBuffer(UINT uiLength, DWORD uiUsage, D3DFORMAT eFormat, D3DPOOL ePool,
                                            IDirect3DIndexBuffer9** ppkBuffer, void* pvSharedHandle) {
    if (!ppkBuffer) return D3DERR_INVALIDCALL;
    *ppkBuffer = nullptr;
    if (const HRESULT hEnter = Enter(DeviceCall::CreateIndexBuffer); FAILED(hEnter)) return hEnter;
    if (uiLength == 0 || pvSharedHandle || ePool > D3DPOOL_SCRATCH ||
        (eFormat != D3DFMT_INDEX16 && eFormat != D3DFMT_INDEX32)) {
        return D3DERR_INVALIDCALL;
    }
    *ppkBuffer = new IDirect3DIndexBuffer9(uiLength, uiUsage, eFormat, ePool, CountIfDefault(ePool));
    return D3D_OK;
}

HRESULT IDirect3DDevice9::CreateCubeTexture(UINT uiEdge, UINT uiLevels, DWORD uiUsage, D3DFORMAT eFormat,
                                            D3DPOOL ePool, IDirect3DCubeTexture9** ppkTexture,
                                            void* pvSharedHandle) {
    if (!ppkTexture) return D3DERR_INVALIDCALL;
    *ppkTexture = nullptr;
    if (const HRESULT hEnter = Enter(DeviceCall::CreateCubeTexture); FAILED(hEnter)) return hEnter;
    if (uiEdge == 0 || pvSharedHandle || ePool > D3DPOOL_SCRATCH ||
        (m_kCaps.TextureCaps & D3DPTEXTURECAPS_CUBEMAP) == 0 ||
        !FormatOffered(D3DRTYPE_CUBETEXTURE, uiUsage, eFormat)) {
        return D3DERR_INVALIDCALL;
    }
    if ((m_kCaps.MaxTextureWidth && uiEdge > m_kCaps.MaxTextureWidth) ||
        ((uiUsage & D3DUSAGE_RENDERTARGET) && ePool != D3DPOOL_DEFAULT)) {
        return D3DERR_INVALIDCALL;
    }
    if ((m_kCaps.TextureCaps & D3DPTEXTURECAPS_MIPCUBEMAP) == 0) uiLevels = 1;
    *ppkTexture = new IDirect3DCubeTexture9(uiEdge, uiLevels, uiUsage, eFormat, ePool, CountIfDefault(ePool));
    return D3D_OK;
}

HRESULT IDirect3DDevice9::CreateVolumeTexture(UINT uiWidth, UINT uiHeight, UINT uiDepth, UINT uiLevels,
                                              DWORD uiUsage, D3DFORMAT eFormat, D3DPOOL ePool,
                                              IDirect3DVolumeTexture9** ppkTexture, void* pvSharedHandle) {
    if (!ppkTexture) return D3DERR_INVALIDCALL;
    *ppkTexture = nullptr;
    if (const HRESULT hEnter = Enter(DeviceCall::CreateVolumeTexture); FAILED(hEnter)) return hEnter;
    if (uiWidth == 0 || uiHeight == 0 || uiDepth == 0 || pvSharedHandle || ePool > D3DPOOL_SCRATCH ||
        (m_kCaps.TextureCaps & D3DPTEXTURECAPS_VOLUMEMAP) == 0 || (uiUsage & D3DUSAGE_RENDERTARGET) ||
        !FormatOffered(D3DRTYPE_VOLUMETEXTURE, uiUsage, eFormat)) {
        return D3DERR_INVALIDCALL;
    }
    // A volume is bounded like a texture side, on each of its three sides.
    const UINT uiMax = m_kCaps.MaxTextureWidth;
    if (uiMax && (uiWidth > uiMax || uiHeight > uiMax || uiDepth > uiMax)) return D3DERR_INVALIDCALL;
    if (FormatSurfaceBytes(eFormat, uiWidth, uiHeight) * uiDepth > (std::uint64_t{1} << 31)) {
        return E_OUTOFMEMORY;
    }
    *ppkTexture = new IDirect3DVolumeTexture9(uiWidth, uiHeight, uiDepth, uiLevels, uiUsage, eFormat, ePool,
                                              CountIfDefault(ePool));
    return D3D_OK;
}

HRESULT IDirect3DDevice9::CreateRenderTarget(UINT uiWidth, UINT uiHeight, D3DFORMAT eFormat,
                                             D3DMULTISAMPLE_TYPE eMultiSample, DWORD uiMultisampleQuality,
                                             BOOL bLockable, IDirect3DSurface9** ppkSurface,
                                             void* pvSharedHandle) {
    if (!ppkSurface) return D3DERR_INVALIDCALL;
    *ppkSurface = nullptr;
    if (const HRESULT hEnter = Enter(DeviceCall::CreateRenderTarget); FAILED(hEnter)) return hEnter;
    if (uiWidth == 0 || uiHeight == 0 || pvSharedHandle ||
        !FormatOffered(D3DRTYPE_SURFACE, D3DUSAGE_RENDERTARGET, eFormat)) {
        return D3DERR_INVALIDCALL;
    }
    D3DSURFACE_DESC kDesc;
    kDesc.Format = eFormat;
    kDesc.Usage = D3DUSAGE_RENDERTARGET;
    kDesc.MultiSampleType = eMultiSample;
    kDesc.MultiSampleQuality = uiMultisampleQuality;
    kDesc.Width = uiWidth;
    kDesc.Height = uiHeight;
    *ppkSurface = new IDirect3DSurface9(kDesc, bLockable != 0, m_kResetBlockers);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::CreateOffscreenPlainSurface(UINT uiWidth, UINT uiHeight, D3DFORMAT eFormat,
                                                      D3DPOOL ePool, IDirect3DSurface9** ppkSurface,
                                                      void* pvSharedHandle) {
    if (!ppkSurface) return D3DERR_INVALIDCALL;
    *ppkSurface = nullptr;
    if (const HRESULT hEnter = Enter(DeviceCall::CreateOffscreenPlainSurface); FAILED(hEnter)) return hEnter;
    if (uiWidth == 0 || uiHeight == 0 || pvSharedHandle || ePool == D3DPOOL_MANAGED ||
        ePool > D3DPOOL_SCRATCH || !FormatOffered(D3DRTYPE_SURFACE, 0, eFormat) || IsDepthFormat(eFormat)) {
        return D3DERR_INVALIDCALL;
    }
    D3DSURFACE_DESC kDesc;
    kDesc.Format = eFormat;
    kDesc.Pool = ePool;
    kDesc.Width = uiWidth;
    kDesc.Height = uiHeight;
    *ppkSurface = new IDirect3DSurface9(kDesc, true, CountIfDefault(ePool));
    return D3D_OK;
}

HRESULT IDirect3DDevice9::CreateVertexDeclaration(const D3DVERTEXELEMENT9* pkElements,
                                                  IDirect3DVertexDeclaration9** ppkDeclaration) {
    if (!ppkDeclaration) return D3DERR_INVALIDCALL;
    *ppkDeclaration = nullptr;
    if (const HRESULT hEnter = Enter(DeviceCall::CreateVertexDeclaration); FAILED(hEnter)) return hEnter;
    if (!pkElements) return D3DERR_INVALIDCALL;
    std::vector<D3DVERTEXELEMENT9> kElements;
    for (UINT i = 0;; ++i) {
        if (i >= MAXD3DDECLLENGTH) return D3DERR_INVALIDCALL;
        const D3DVERTEXELEMENT9& kElement = pkElements[i];
        if (kElement.Stream == 0xFF) break;
        if (kElement.Stream >= D3D_MAX_STREAMS || kElement.Type >= D3DDECLTYPE_UNUSED)
            return D3DERR_INVALIDCALL;
        kElements.push_back(kElement);
    }
    *ppkDeclaration = new IDirect3DVertexDeclaration9(std::move(kElements));
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetBackBuffer(UINT uiSwapChain, UINT uiIndex, D3DBACKBUFFER_TYPE eType,
                                        IDirect3DSurface9** ppkBackBuffer) {
    if (!ppkBackBuffer) return D3DERR_INVALIDCALL;
    *ppkBackBuffer = nullptr;
    if (const HRESULT hEnter = Enter(DeviceCall::GetBackBuffer); FAILED(hEnter)) return hEnter;
    if (uiSwapChain != 0) return D3DERR_INVALIDCALL;
    return m_pkSwapChain->GetBackBuffer(uiIndex, eType, ppkBackBuffer);
}

}  // namespace d3d9
