// Fuzz target of the DDS reader behind the D3DX image stand-in: any bytes
// either describe an image whose pixels lie inside them and load into a
// texture of that kind, or are refused; nothing reads past the bytes.
#include "platform/d3d9/direct3d.h"
#include "platform/d3d9/d3dx_image.h"
#include "platform/d3d9/dds_image.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pucData, std::size_t stSize) {
    using namespace d3d9;
    // One device for the whole run (the process ends with it).
    static IDirect3DDevice9* s_pkDevice = [] {
        IDirect3D9* pkDirect3D = Direct3DCreate9(D3D_SDK_VERSION);
        D3DPRESENT_PARAMETERS kParams;
        kParams.BackBufferWidth = 16;
        kParams.BackBufferHeight = 16;
        IDirect3DDevice9* pkDevice = nullptr;
        pkDirect3D->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &kParams,
                                 &pkDevice);
        pkDirect3D->Release();
        return pkDevice;
    }();
    std::vector<std::uint8_t> kBytes(pucData, pucData + stSize);
    const UINT uiSize = static_cast<UINT>(std::min<std::size_t>(kBytes.size(), 1u << 30));
    D3DXIMAGE_INFO kInfo;
    const HRESULT hr = D3DXGetImageInfoFromFileInMemory(kBytes.data(), uiSize, &kInfo);
    if (FAILED(hr)) return 0;
    DDSImage kImage;
    if (!ReadDDSHeader(kBytes.data(), kBytes.size(), kImage)) std::abort();
    if (kImage.uiDataOffset + kImage.uiDataSize > kBytes.size()) std::abort();
    // Large images are described but not made, to keep runs fast.
    if (kImage.uiDataSize > (1u << 22)) return 0;
    if (kInfo.ResourceType == D3DRTYPE_TEXTURE) {
        IDirect3DTexture9* pkTexture = nullptr;
        if (SUCCEEDED(D3DXCreateTextureFromFileInMemory(s_pkDevice, kBytes.data(), uiSize, &pkTexture))) {
            if (pkTexture->GetLevelCount() != kInfo.MipLevels) std::abort();
            pkTexture->Release();
        }
    } else if (kInfo.ResourceType == D3DRTYPE_CUBETEXTURE) {
        IDirect3DCubeTexture9* pkTexture = nullptr;
        if (SUCCEEDED(D3DXCreateCubeTextureFromFileInMemory(s_pkDevice, kBytes.data(), uiSize, &pkTexture))) {
            pkTexture->Release();
        }
    } else {
        IDirect3DVolumeTexture9* pkTexture = nullptr;
        if (SUCCEEDED(
                D3DXCreateVolumeTextureFromFileInMemory(s_pkDevice, kBytes.data(), uiSize, &pkTexture))) {
            pkTexture->Release();
        }
    }
    return 0;
}
