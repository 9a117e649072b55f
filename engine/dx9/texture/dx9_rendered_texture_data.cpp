#include "engine/dx9/texture/dx9_rendered_texture_data.h"

#include "engine/dx9/dx9_buffer_data.h"
#include "engine/dx9/dx9_renderer.h"
#include "engine/dx9/texture/dx9_pixel_format.h"
#include "engine/main/rendered_texture.h"
#include "engine/main/texture/dynamic_texture.h"
#include "platform/d3d9/device.h"

namespace {

// The Direct3D buffer data of one surface of a render-target texture.
NiDX9TextureBufferData* MakeDX9TextureBufferData(d3d9::IDirect3DBaseTexture9* pkTexture,
                                                 d3d9::IDirect3DSurface9* pkSurface,
                                                 const NiPixelFormat& kFormat) {
    auto* pkData = new NiDX9TextureBufferData();
    pkData->SetSurface(pkSurface);
    pkData->SetTexture(pkTexture);
    pkData->SetPixelFormat(kFormat);
    return pkData;
}

// Drops data that failed half way: through the texture when it already
// holds it, directly otherwise.
void DiscardDX9TextureData(NiTexture* pkTexture, NiDX9TextureData* pkData) {
    if (pkTexture->GetRendererData() == pkData) {
        pkTexture->SetRendererData(nullptr);
    } else {
        delete pkData;
    }
}

}  // namespace

NiDX9RenderedTextureData* NiDX9RenderedTextureData::Create(NiRenderedTexture* pkTexture,
                                                           NiDX9Renderer* pkRenderer) {
    if (!pkTexture || !pkRenderer || !pkTexture->GetBuffer()) return nullptr;
    const NiPixelFormat* pkFormat =
        pkRenderer->ChooseRenderTargetFormat(pkTexture->GetFormatPreferences(), false);
    if (!pkFormat) return nullptr;
    auto* pkData = new NiDX9RenderedTextureData(pkTexture);
    pkData->m_uiWidth = pkTexture->GetBuffer()->GetWidth();
    pkData->m_uiHeight = pkTexture->GetBuffer()->GetHeight();
    pkData->m_kPixelFormat = *pkFormat;
    pkData->m_usLevels = 1;
    d3d9::IDirect3DTexture9* pkD3DTexture = nullptr;
    if (d3d9::FAILED(pkRenderer->GetD3DDevice()->CreateTexture(
            pkData->m_uiWidth, pkData->m_uiHeight, 1, d3d9::D3DUSAGE_RENDERTARGET,
            NiDX9PixelFormat::ToD3DFormat(*pkFormat), d3d9::D3DPOOL_DEFAULT, &pkD3DTexture, nullptr))) {
        delete pkData;
        return nullptr;
    }
    pkData->SetD3DTexture(pkD3DTexture);
    pkTexture->SetRendererData(pkData);
    pkTexture->GetBuffer()->SetRendererData(
        MakeDX9TextureBufferData(pkD3DTexture, pkD3DTexture->Level(0), *pkFormat));
    return pkData;
}

NiDX9RenderedCubeMapData* NiDX9RenderedCubeMapData::Create(NiRenderedCubeMap* pkCubeMap,
                                                           NiDX9Renderer* pkRenderer) {
    if (!pkCubeMap || !pkRenderer) return nullptr;
    const NiPixelFormat* pkFormat =
        pkRenderer->ChooseRenderTargetFormat(pkCubeMap->GetFormatPreferences(), true);
    if (!pkFormat) return nullptr;
    auto* pkData = new NiDX9RenderedCubeMapData(pkCubeMap);
    pkData->m_uiWidth = pkData->m_uiHeight = pkCubeMap->GetWidth();
    pkData->m_kPixelFormat = *pkFormat;
    pkData->m_usLevels = 1;
    d3d9::IDirect3DCubeTexture9* pkCube = nullptr;
    if (pkData->m_uiWidth == 0 ||
        d3d9::FAILED(pkRenderer->GetD3DDevice()->CreateCubeTexture(
            pkData->m_uiWidth, 1, d3d9::D3DUSAGE_RENDERTARGET, NiDX9PixelFormat::ToD3DFormat(*pkFormat),
            d3d9::D3DPOOL_DEFAULT, &pkCube, nullptr))) {
        delete pkData;
        return nullptr;
    }
    pkData->SetD3DTexture(pkCube);
    pkCubeMap->SetRendererData(pkData);
    for (std::uint32_t uiFace = 0; uiFace < NiRenderedCubeMap::FACE_NUM; ++uiFace) {
        Ni2DBuffer* pkBuffer = pkCubeMap->GetFaceBuffer(uiFace);
        d3d9::IDirect3DSurface9* pkSurface = pkCube->Face(uiFace, 0);
        if (!pkBuffer || !pkSurface) {
            DiscardDX9TextureData(pkCubeMap, pkData);
            return nullptr;
        }
        pkBuffer->SetRendererData(MakeDX9TextureBufferData(pkCube, pkSurface, *pkFormat));
    }
    return pkData;
}

NiDX9DynamicTextureData::~NiDX9DynamicTextureData() { d3d9::SafeRelease(m_pkSystemMemoryTexture); }

NiDX9DynamicTextureData* NiDX9DynamicTextureData::Create(NiDynamicTexture* pkTexture,
                                                         NiDX9Renderer* pkRenderer) {
    if (!pkTexture || !pkRenderer || pkTexture->IsTiled()) return nullptr;
    const NiPixelFormat kSource = NiPixelFormat::BGRA32;
    const NiPixelFormat* pkFormat =
        pkRenderer->ChooseTextureFormat(pkTexture->GetFormatPreferences(), kSource, false);
    if (!pkFormat) return nullptr;
    auto* pkData = new NiDX9DynamicTextureData(pkTexture);
    pkData->m_uiWidth = pkTexture->GetWidth();
    pkData->m_uiHeight = pkTexture->GetHeight();
    pkData->m_kPixelFormat = *pkFormat;
    pkData->m_usLevels = 1;
    const d3d9::D3DFORMAT eFormat = NiDX9PixelFormat::ToD3DFormat(*pkFormat);
    d3d9::IDirect3DDevice9* pkDevice = pkRenderer->GetD3DDevice();
    d3d9::D3DCAPS9 kCaps;
    pkDevice->GetDeviceCaps(&kCaps);
    const bool bDynamic = (kCaps.Caps2 & d3d9::D3DCAPS2_DYNAMICTEXTURES) != 0;
    d3d9::IDirect3DTexture9* pkTextureD3D = nullptr;
    if (d3d9::FAILED(pkDevice->CreateTexture(pkData->m_uiWidth, pkData->m_uiHeight, 1,
                                             bDynamic ? d3d9::D3DUSAGE_DYNAMIC : 0, eFormat,
                                             d3d9::D3DPOOL_DEFAULT, &pkTextureD3D, nullptr))) {
        delete pkData;
        return nullptr;
    }
    pkData->SetD3DTexture(pkTextureD3D);
    if (!bDynamic && d3d9::FAILED(pkDevice->CreateTexture(pkData->m_uiWidth, pkData->m_uiHeight, 1, 0,
                                                          eFormat, d3d9::D3DPOOL_SYSTEMMEM,
                                                          &pkData->m_pkSystemMemoryTexture, nullptr))) {
        delete pkData;
        return nullptr;
    }
    pkTexture->SetRendererData(pkData);
    return pkData;
}
