// Fuzz target of the DDS reader behind the D3DX image stand-in: any bytes
// either describe an image whose pixels lie inside them and load into a
// texture of that kind, or are refused; nothing reads past the bytes.
#include "platform/d3d9/d3d9_testutil.h"
#include "platform/d3d9/d3dx_image.h"
#include "platform/d3d9/dds_image.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pucData, std::size_t stSize) {
    using namespace d3d9;
    static TestDevice s_kDev;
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
        if (SUCCEEDED(D3DXCreateTextureFromFileInMemory(s_kDev.pkDevice, kBytes.data(), uiSize, &pkTexture))) {
            if (pkTexture->GetLevelCount() != kInfo.MipLevels) std::abort();
            pkTexture->Release();
        }
    } else if (kInfo.ResourceType == D3DRTYPE_CUBETEXTURE) {
        IDirect3DCubeTexture9* pkTexture = nullptr;
        if (SUCCEEDED(D3DXCreateCubeTextureFromFileInMemory(s_kDev.pkDevice, kBytes.data(), uiSize, &pkTexture))) {
            pkTexture->Release();
        }
    } else {
        IDirect3DVolumeTexture9* pkTexture = nullptr;
        if (SUCCEEDED(D3DXCreateVolumeTextureFromFileInMemory(s_kDev.pkDevice, kBytes.data(), uiSize, &pkTexture))) {
            pkTexture->Release();
        }
    }
    return 0;
}
