#include "platform/d3d9/d3dx_image.h"

#include "platform/d3d9/dds_image.h"
#include "platform/d3d9/format_table.h"

#include <cstring>

namespace d3d9 {

namespace {

HRESULT ReadD3DXImage(const void* pvData, UINT uiSize, DDSImage& kImage) {
    if (!pvData || uiSize == 0) return D3DERR_INVALIDCALL;
    return ReadDDSHeader(static_cast<const std::uint8_t*>(pvData), uiSize, kImage) ? D3D_OK
                                                                                   : D3DXERR_INVALIDDATA;
}

// Copies one level's bytes into a surface, row by row of its pitch.
void FillD3DXSurface(IDirect3DSurface9* pkSurface, const std::uint8_t* pucBytes) {
    std::vector<std::uint8_t>& kBits = pkSurface->GetBits();
    std::memcpy(kBits.data(), pucBytes, kBits.size());
}

}  // namespace

HRESULT D3DXGetImageInfoFromFileInMemory(const void* pvData, UINT uiSize, D3DXIMAGE_INFO* pkInfo) {
    if (!pkInfo) return D3DERR_INVALIDCALL;
    DDSImage kImage;
    const HRESULT hr = ReadD3DXImage(pvData, uiSize, kImage);
    if (FAILED(hr)) return hr;
    pkInfo->Width = kImage.uiWidth;
    pkInfo->Height = kImage.uiHeight;
    pkInfo->Depth = kImage.uiDepth;
    pkInfo->MipLevels = kImage.uiLevels;
    pkInfo->Format = kImage.eFormat;
    pkInfo->ResourceType = kImage.eType;
    pkInfo->ImageFileFormat = D3DXIFF_DDS;
    return D3D_OK;
}

HRESULT D3DXCreateTextureFromFileInMemory(IDirect3DDevice9* pkDevice, const void* pvData, UINT uiSize,
                                          IDirect3DTexture9** ppkTexture) {
    if (!ppkTexture) return D3DERR_INVALIDCALL;
    *ppkTexture = nullptr;
    if (!pkDevice) return D3DERR_INVALIDCALL;
    DDSImage kImage;
    HRESULT hr = ReadD3DXImage(pvData, uiSize, kImage);
    if (FAILED(hr)) return hr;
    if (kImage.eType != D3DRTYPE_TEXTURE) return D3DXERR_INVALIDDATA;
    IDirect3DTexture9* pkTexture = nullptr;
    hr = pkDevice->CreateTexture(kImage.uiWidth, kImage.uiHeight, kImage.uiLevels, 0, kImage.eFormat,
                                 D3DPOOL_MANAGED, &pkTexture, nullptr);
    if (FAILED(hr)) return hr;
    const std::uint8_t* pucBytes = static_cast<const std::uint8_t*>(pvData) + kImage.uiDataOffset;
    for (UINT i = 0; i < kImage.uiLevels; ++i) {
        FillD3DXSurface(pkTexture->Level(i), pucBytes);
        pucBytes += DDSLevelBytes(kImage, i);
    }
    *ppkTexture = pkTexture;
    return D3D_OK;
}

HRESULT D3DXCreateCubeTextureFromFileInMemory(IDirect3DDevice9* pkDevice, const void* pvData, UINT uiSize,
                                              IDirect3DCubeTexture9** ppkTexture) {
    if (!ppkTexture) return D3DERR_INVALIDCALL;
    *ppkTexture = nullptr;
    if (!pkDevice) return D3DERR_INVALIDCALL;
    DDSImage kImage;
    HRESULT hr = ReadD3DXImage(pvData, uiSize, kImage);
    if (FAILED(hr)) return hr;
    if (kImage.eType != D3DRTYPE_CUBETEXTURE) return D3DXERR_INVALIDDATA;
    IDirect3DCubeTexture9* pkTexture = nullptr;
    hr = pkDevice->CreateCubeTexture(kImage.uiWidth, kImage.uiLevels, 0, kImage.eFormat, D3DPOOL_MANAGED,
                                     &pkTexture, nullptr);
    if (FAILED(hr)) return hr;
    const std::uint8_t* pucBytes = static_cast<const std::uint8_t*>(pvData) + kImage.uiDataOffset;
    for (UINT uiFace = 0; uiFace < D3D_CUBE_FACES; ++uiFace) {
        for (UINT i = 0; i < kImage.uiLevels; ++i) {
            // A device without mipmapped cube maps keeps the top levels only.
            if (IDirect3DSurface9* pkFace = pkTexture->Face(uiFace, i)) FillD3DXSurface(pkFace, pucBytes);
            pucBytes += DDSLevelBytes(kImage, i);
        }
    }
    *ppkTexture = pkTexture;
    return D3D_OK;
}

HRESULT D3DXCreateVolumeTextureFromFileInMemory(IDirect3DDevice9* pkDevice, const void* pvData, UINT uiSize,
                                                IDirect3DVolumeTexture9** ppkTexture) {
    if (!ppkTexture) return D3DERR_INVALIDCALL;
    *ppkTexture = nullptr;
    if (!pkDevice) return D3DERR_INVALIDCALL;
    DDSImage kImage;
    HRESULT hr = ReadD3DXImage(pvData, uiSize, kImage);
    if (FAILED(hr)) return hr;
    if (kImage.eType != D3DRTYPE_VOLUMETEXTURE) return D3DXERR_INVALIDDATA;
    IDirect3DVolumeTexture9* pkTexture = nullptr;
    hr = pkDevice->CreateVolumeTexture(kImage.uiWidth, kImage.uiHeight, kImage.uiDepth, kImage.uiLevels, 0,
                                       kImage.eFormat, D3DPOOL_MANAGED, &pkTexture, nullptr);
    if (FAILED(hr)) return hr;
    const std::uint8_t* pucBytes = static_cast<const std::uint8_t*>(pvData) + kImage.uiDataOffset;
    for (UINT i = 0; i < kImage.uiLevels; ++i) {
        std::vector<std::uint8_t>& kBits = pkTexture->Level(i)->GetBits();
        std::memcpy(kBits.data(), pucBytes, kBits.size());
        pucBytes += DDSLevelBytes(kImage, i);
    }
    *ppkTexture = pkTexture;
    return D3D_OK;
}

}  // namespace d3d9
