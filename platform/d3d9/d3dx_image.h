// The image side of D3DX: describing and loading DDS images held in memory
// into 2D, cube and volume textures, and saving a surface as PNG or JPEG.
// Only DDS is read here: BMP and TGA (and anything else) answer
// D3DXERR_INVALIDDATA, and the engine's own image readers take over.
#pragma once

#include "platform/d3d9/dds_image.h"
#include "platform/d3d9/device.h"

#include <cstddef>

namespace d3d9 {

enum D3DXIMAGE_FILEFORMAT : std::uint32_t {
    D3DXIFF_BMP = 0,
    D3DXIFF_JPG = 1,
    D3DXIFF_TGA = 2,
    D3DXIFF_PNG = 3,
    D3DXIFF_DDS = 4,
};

struct D3DXIMAGE_INFO {
    UINT Width = 0;
    UINT Height = 0;
    UINT Depth = 0;
    UINT MipLevels = 0;
    D3DFORMAT Format = D3DFMT_UNKNOWN;
    D3DRESOURCETYPE ResourceType = D3DRTYPE_TEXTURE;
    D3DXIMAGE_FILEFORMAT ImageFileFormat = D3DXIFF_DDS;
};

// Describes a DDS image: its sides, levels, format and texture kind. Bytes
// that are not a complete DDS image of a known format (a header promising
// more pixel bytes than follow, a cube map without all six faces or with
// unequal sides, zero or oversized sides) give D3DXERR_INVALIDDATA.
HRESULT D3DXGetImageInfoFromFileInMemory(const void* pvData, UINT uiSize, D3DXIMAGE_INFO* pkInfo);
// Managed-pool textures with every level of the file. Asking for the wrong
// kind (a cube file as a 2D texture, ...) gives D3DXERR_INVALIDDATA.
HRESULT D3DXCreateTextureFromFileInMemory(IDirect3DDevice9* pkDevice, const void* pvData, UINT uiSize,
                                          IDirect3DTexture9** ppkTexture);
HRESULT D3DXCreateCubeTextureFromFileInMemory(IDirect3DDevice9* pkDevice, const void* pvData, UINT uiSize,
                                              IDirect3DCubeTexture9** ppkTexture);
HRESULT D3DXCreateVolumeTextureFromFileInMemory(IDirect3DDevice9* pkDevice, const void* pvData, UINT uiSize,
                                                IDirect3DVolumeTexture9** ppkTexture);

// Writes the surface (or the rectangle of it) as PNG or JPEG through a
// temporary file renamed into place. Other file formats, surfaces whose
// format has no colour conversion and bad rectangles are refused
// (D3DERR_INVALIDCALL) and nothing is written.
HRESULT D3DXSaveSurfaceToFileA(const char* pcDestFile, D3DXIMAGE_FILEFORMAT eFormat,
                               IDirect3DSurface9* pkSurface, const void* pvPalette, const RECT* pkSourceRect);

}  // namespace d3d9
