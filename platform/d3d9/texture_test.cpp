#include "platform/d3d9/d3d9_testutil.h"
#include "platform/d3d9/d3dx_image.h"
#include "platform/d3d9/d3dx_math.h"
#include "platform/d3d9/dds_image.h"
#include "platform/d3d9/format_table.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace d3d9;

TEST(D3D9Texture, LockPitchesFollowTheFormat) {
    TestDevice kDev;
    const struct {
        D3DFORMAT eFormat;
        UINT uiWidth;
        UINT uiHeight;
        std::int32_t iPitch;
        std::size_t uiBytes;
    } akCases[] = {
        {D3DFMT_DXT1, 6, 6, 16, 32},  // two blocks of 8 bytes a row, two rows
        {D3DFMT_DXT5, 6, 6, 32, 64},     {D3DFMT_DXT3, 1, 1, 16, 16},          {D3DFMT_R5G6B5, 3, 2, 6, 12},
        {D3DFMT_A8R8G8B8, 5, 1, 20, 20}, {D3DFMT_A16B16G16R16F, 2, 2, 16, 32},
    };
    for (const auto& kCase : akCases) {
        IDirect3DTexture9* pkTexture = nullptr;
        ASSERT_EQ(kDev.pkDevice->CreateTexture(kCase.uiWidth, kCase.uiHeight, 1, 0, kCase.eFormat,
                                               D3DPOOL_MANAGED, &pkTexture, nullptr),
                  D3D_OK)
            << FormatName(kCase.eFormat);
        D3DLOCKED_RECT kLocked;
        ASSERT_EQ(pkTexture->LockRect(0, &kLocked, nullptr, 0), D3D_OK);
        EXPECT_EQ(kLocked.Pitch, kCase.iPitch) << FormatName(kCase.eFormat);
        EXPECT_EQ(pkTexture->Level(0)->GetBits().size(), kCase.uiBytes) << FormatName(kCase.eFormat);
        EXPECT_EQ(pkTexture->LockRect(0, &kLocked, nullptr, 0), D3DERR_INVALIDCALL);  // already locked
        EXPECT_EQ(pkTexture->UnlockRect(0), D3D_OK);
        EXPECT_EQ(pkTexture->UnlockRect(0), D3DERR_INVALIDCALL);
        pkTexture->Release();
    }
}

TEST(D3D9Texture, LockRectanglesMustLieInsideAndOnBlockEdges) {
    TestDevice kDev;
    IDirect3DTexture9* pkTexture = nullptr;
    ASSERT_EQ(kDev.pkDevice->CreateTexture(16, 16, 2, 0, D3DFMT_DXT1, D3DPOOL_MANAGED, &pkTexture, nullptr),
              D3D_OK);
    D3DLOCKED_RECT kLocked;
    const RECT kBlock{4, 8, 8, 12};
    ASSERT_EQ(pkTexture->LockRect(0, &kLocked, &kBlock, 0), D3D_OK);
    EXPECT_EQ(static_cast<std::uint8_t*>(kLocked.pBits) - pkTexture->Level(0)->GetBits().data(), 2 * 32 + 8);
    pkTexture->UnlockRect(0);
    for (const RECT& kBad : {RECT{2, 0, 6, 4}, RECT{0, 0, 20, 4}, RECT{4, 4, 4, 8}, RECT{-4, 0, 4, 4}}) {
        EXPECT_EQ(pkTexture->LockRect(0, &kLocked, &kBad, 0), D3DERR_INVALIDCALL);
        EXPECT_EQ(kLocked.pBits, nullptr);
    }
    EXPECT_EQ(pkTexture->LockRect(2, &kLocked, nullptr, 0), D3DERR_INVALIDCALL);
    pkTexture->Release();
}

TEST(D3D9Texture, CubeAndVolumeTexturesHaveTheirFacesAndSlices) {
    TestDevice kDev;
    IDirect3DCubeTexture9* pkCube = nullptr;
    ASSERT_EQ(kDev.pkDevice->CreateCubeTexture(256, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                               D3DPOOL_DEFAULT, &pkCube, nullptr),
              D3D_OK);
    EXPECT_EQ(pkCube->GetLevelCount(), 1u);
    for (UINT uiFace = 0; uiFace < 6; ++uiFace) {
        IDirect3DSurface9* pkFace = nullptr;
        ASSERT_EQ(pkCube->GetCubeMapSurface(static_cast<D3DCUBEMAP_FACES>(uiFace), 0, &pkFace), D3D_OK);
        EXPECT_EQ(pkFace->Desc().Width, 256u);
        pkFace->Release();
    }
    IDirect3DSurface9* pkNone = nullptr;
    EXPECT_EQ(pkCube->GetCubeMapSurface(static_cast<D3DCUBEMAP_FACES>(6), 0, &pkNone), D3DERR_INVALIDCALL);
    pkCube->Release();

    IDirect3DVolumeTexture9* pkVolume = nullptr;
    ASSERT_EQ(kDev.pkDevice->CreateVolumeTexture(8, 4, 2, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &pkVolume,
                                                 nullptr),
              D3D_OK);
    EXPECT_EQ(pkVolume->GetLevelCount(), 4u);
    D3DLOCKED_BOX kLocked;
    const D3DBOX kBox{2, 1, 4, 3, 1, 2};
    ASSERT_EQ(pkVolume->LockBox(0, &kLocked, &kBox, 0), D3D_OK);
    EXPECT_EQ(kLocked.RowPitch, 32);
    EXPECT_EQ(kLocked.SlicePitch, 128);
    EXPECT_EQ(static_cast<std::uint8_t*>(kLocked.pBits) - pkVolume->Level(0)->GetBits().data(), 128 + 32 + 8);
    pkVolume->UnlockBox(0);
    const D3DBOX kDeep{0, 0, 1, 1, 0, 3};
    EXPECT_EQ(pkVolume->LockBox(0, &kLocked, &kDeep, 0), D3DERR_INVALIDCALL);
    pkVolume->Release();
}

TEST(D3D9Direct3DFormats, QueriesFollowTheAdapterTables) {
    AdapterDescription kAdapter = HeadlessAdapterDescription();
    kAdapter.kFormats = {{D3DRTYPE_TEXTURE, D3DUSAGE_DYNAMIC, D3DFMT_A8R8G8B8},
                         {D3DRTYPE_SURFACE, D3DUSAGE_DEPTHSTENCIL, D3DFMT_D16}};
    kAdapter.kDepthStencilMatches = {{D3DFMT_X8R8G8B8, D3DFMT_D16}};
    kAdapter.kMultiSamples = {{D3DFMT_X8R8G8B8, static_cast<D3DMULTISAMPLE_TYPE>(4), 3}};
    kAdapter.kDeviceTypes = {D3DDEVTYPE_HAL};
    kAdapter.uiVertexProcessing = D3DCREATE_SOFTWARE_VERTEXPROCESSING;
    std::strcpy(kAdapter.kIdentifier.Description, "Test adapter");
    SetAdapterDescriptions({kAdapter});
    IDirect3D9* pkDirect3D = Direct3DCreate9(D3D_SDK_VERSION);
    ResetAdapterDescriptions();

    const D3DFORMAT eDisplay = D3DFMT_X8R8G8B8;
    EXPECT_EQ(pkDirect3D->CheckDeviceFormat(0, D3DDEVTYPE_HAL, eDisplay, D3DUSAGE_DYNAMIC, D3DRTYPE_TEXTURE,
                                            D3DFMT_A8R8G8B8),
              D3D_OK);
    EXPECT_EQ(pkDirect3D->CheckDeviceFormat(0, D3DDEVTYPE_HAL, eDisplay, D3DUSAGE_RENDERTARGET,
                                            D3DRTYPE_TEXTURE, D3DFMT_A8R8G8B8),
              D3DERR_NOTAVAILABLE);
    EXPECT_EQ(pkDirect3D->CheckDeviceFormat(0, D3DDEVTYPE_HAL, eDisplay, 0, D3DRTYPE_TEXTURE, D3DFMT_DXT1),
              D3DERR_NOTAVAILABLE);
    EXPECT_EQ(
        pkDirect3D->CheckDeviceFormat(0, D3DDEVTYPE_REF, eDisplay, 0, D3DRTYPE_TEXTURE, D3DFMT_A8R8G8B8),
        D3DERR_NOTAVAILABLE);
    EXPECT_EQ(pkDirect3D->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_A4R4G4B4, 0, D3DRTYPE_TEXTURE,
                                            D3DFMT_A8R8G8B8),
              D3DERR_NOTAVAILABLE);
    EXPECT_EQ(pkDirect3D->CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, eDisplay, D3DFMT_X8R8G8B8, D3DFMT_D16),
              D3D_OK);
    EXPECT_EQ(pkDirect3D->CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, eDisplay, D3DFMT_R5G6B5, D3DFMT_D16),
              D3DERR_NOTAVAILABLE);
    DWORD uiQualities = 0;
    EXPECT_EQ(pkDirect3D->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, 1,
                                                     static_cast<D3DMULTISAMPLE_TYPE>(4), &uiQualities),
              D3D_OK);
    EXPECT_EQ(uiQualities, 3u);
    EXPECT_EQ(pkDirect3D->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, 1,
                                                     static_cast<D3DMULTISAMPLE_TYPE>(2), &uiQualities),
              D3DERR_NOTAVAILABLE);
    EXPECT_EQ(pkDirect3D->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, 1,
                                                     D3DMULTISAMPLE_NONE, &uiQualities),
              D3D_OK);
    EXPECT_EQ(uiQualities, 1u);
    EXPECT_EQ(pkDirect3D->CheckDeviceType(0, D3DDEVTYPE_REF, eDisplay, eDisplay, 1), D3DERR_NOTAVAILABLE);
    D3DADAPTER_IDENTIFIER9 kIdentifier;
    ASSERT_EQ(pkDirect3D->GetAdapterIdentifier(0, 0, &kIdentifier), D3D_OK);
    EXPECT_STREQ(kIdentifier.Description, "Test adapter");

    D3DPRESENT_PARAMETERS kParams;
    kParams.BackBufferWidth = 64;
    kParams.BackBufferHeight = 64;
    IDirect3DDevice9* pkDevice = nullptr;
    EXPECT_EQ(pkDirect3D->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                       &kParams, &pkDevice),
              D3DERR_NOTAVAILABLE);
    ASSERT_EQ(pkDirect3D->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                       &kParams, &pkDevice),
              D3D_OK);
    // The device creates only what the table offers.
    IDirect3DTexture9* pkTexture = nullptr;
    EXPECT_EQ(pkDevice->CreateTexture(4, 4, 1, 0, D3DFMT_DXT1, D3DPOOL_MANAGED, &pkTexture, nullptr),
              D3DERR_INVALIDCALL);
    pkDevice->Release();
    pkDirect3D->Release();
}

std::vector<std::uint8_t> CountingBytes(std::size_t uiSize) {
    std::vector<std::uint8_t> kBytes(uiSize);
    for (std::size_t i = 0; i < uiSize; ++i) kBytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
    return kBytes;
}

DDSImage DdsOf(D3DRESOURCETYPE eType, D3DFORMAT eFormat, UINT uiWidth, UINT uiHeight, UINT uiDepth,
               UINT uiLevels) {
    DDSImage kImage;
    kImage.eType = eType;
    kImage.eFormat = eFormat;
    kImage.uiWidth = uiWidth;
    kImage.uiHeight = uiHeight;
    kImage.uiDepth = uiDepth;
    kImage.uiLevels = uiLevels;
    return kImage;
}

TEST(D3D9D3DXImage, DdsImagesLoadIntoTheirTextureKinds) {
    TestDevice kDev;
    for (D3DFORMAT eFormat :
         {D3DFMT_DXT1, D3DFMT_DXT3, D3DFMT_DXT5, D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5,
          D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4, D3DFMT_L8, D3DFMT_A8L8, D3DFMT_A8, D3DFMT_R8G8B8, D3DFMT_V8U8,
          D3DFMT_A16B16G16R16F, D3DFMT_A32B32G32R32F}) {
        const DDSImage kImage = DdsOf(D3DRTYPE_TEXTURE, eFormat, 8, 4, 1, 4);
        const std::vector<std::uint8_t> kPixels = CountingBytes(DDSFaceBytes(kImage));
        const std::vector<std::uint8_t> kFile = WriteDDS(kImage, kPixels);
        ASSERT_FALSE(kFile.empty()) << FormatName(eFormat);
        D3DXIMAGE_INFO kInfo;
        ASSERT_EQ(D3DXGetImageInfoFromFileInMemory(kFile.data(), static_cast<UINT>(kFile.size()), &kInfo),
                  D3D_OK)
            << FormatName(eFormat);
        EXPECT_EQ(kInfo.Format, eFormat) << FormatName(eFormat);
        EXPECT_EQ(kInfo.MipLevels, 4u);
        EXPECT_EQ(kInfo.ResourceType, D3DRTYPE_TEXTURE);
        IDirect3DTexture9* pkTexture = nullptr;
        ASSERT_EQ(D3DXCreateTextureFromFileInMemory(kDev.pkDevice, kFile.data(),
                                                    static_cast<UINT>(kFile.size()), &pkTexture),
                  D3D_OK);
        ASSERT_EQ(pkTexture->GetLevelCount(), 4u);
        std::vector<std::uint8_t> kRead;
        for (UINT i = 0; i < 4; ++i) {
            const auto& kBits = pkTexture->Level(i)->GetBits();
            kRead.insert(kRead.end(), kBits.begin(), kBits.end());
        }
        EXPECT_EQ(kRead, kPixels) << FormatName(eFormat);
        pkTexture->Release();
    }

    const DDSImage kCube = DdsOf(D3DRTYPE_CUBETEXTURE, D3DFMT_DXT5, 8, 8, 1, 2);
    const std::vector<std::uint8_t> kCubePixels = CountingBytes(DDSFaceBytes(kCube) * 6);
    const std::vector<std::uint8_t> kCubeFile = WriteDDS(kCube, kCubePixels);
    IDirect3DCubeTexture9* pkCube = nullptr;
    ASSERT_EQ(D3DXCreateCubeTextureFromFileInMemory(kDev.pkDevice, kCubeFile.data(),
                                                    static_cast<UINT>(kCubeFile.size()), &pkCube),
              D3D_OK);
    // Face 5, level 1: the last 16 bytes of the file.
    EXPECT_TRUE(std::equal(kCubePixels.end() - 16, kCubePixels.end(), pkCube->Face(5, 1)->GetBits().begin()));
    IDirect3DTexture9* pkWrongKind = nullptr;
    EXPECT_EQ(D3DXCreateTextureFromFileInMemory(kDev.pkDevice, kCubeFile.data(),
                                                static_cast<UINT>(kCubeFile.size()), &pkWrongKind),
              D3DXERR_INVALIDDATA);
    pkCube->Release();

    const DDSImage kVolume = DdsOf(D3DRTYPE_VOLUMETEXTURE, D3DFMT_A8R8G8B8, 4, 4, 4, 3);
    const std::vector<std::uint8_t> kVolumePixels = CountingBytes(DDSFaceBytes(kVolume));
    const std::vector<std::uint8_t> kVolumeFile = WriteDDS(kVolume, kVolumePixels);
    IDirect3DVolumeTexture9* pkVolume = nullptr;
    ASSERT_EQ(D3DXCreateVolumeTextureFromFileInMemory(kDev.pkDevice, kVolumeFile.data(),
                                                      static_cast<UINT>(kVolumeFile.size()), &pkVolume),
              D3D_OK);
    EXPECT_EQ(pkVolume->GetLevelCount(), 3u);
    EXPECT_EQ(pkVolume->Level(0)->GetBits().size(), 256u);
    pkVolume->Release();
}

TEST(D3D9D3DXImage, DamagedAndForeignImagesAreInvalidData) {
    const DDSImage kImage = DdsOf(D3DRTYPE_TEXTURE, D3DFMT_DXT1, 8, 8, 1, 2);
    const std::vector<std::uint8_t> kFile = WriteDDS(kImage, CountingBytes(DDSFaceBytes(kImage)));
    D3DXIMAGE_INFO kInfo;
    // Every cut of the file is refused.
    for (std::size_t uiCut = 0; uiCut < kFile.size(); ++uiCut) {
        ASSERT_NE(D3DXGetImageInfoFromFileInMemory(kFile.data(), static_cast<UINT>(uiCut), &kInfo), D3D_OK)
            << uiCut;
    }
    // A level count past the chain, a zero side, a cube without all faces.
    std::vector<std::uint8_t> kBad = kFile;
    kBad[28] = 9;
    EXPECT_EQ(D3DXGetImageInfoFromFileInMemory(kBad.data(), static_cast<UINT>(kBad.size()), &kInfo),
              D3DXERR_INVALIDDATA);
    kBad = kFile;
    std::memset(kBad.data() + 16, 0, 4);
    EXPECT_EQ(D3DXGetImageInfoFromFileInMemory(kBad.data(), static_cast<UINT>(kBad.size()), &kInfo),
              D3DXERR_INVALIDDATA);
    kBad = kFile;
    kBad[113] = 0x06;  // cube map flag with one face
    EXPECT_EQ(D3DXGetImageInfoFromFileInMemory(kBad.data(), static_cast<UINT>(kBad.size()), &kInfo),
              D3DXERR_INVALIDDATA);
    const char acBitmap[] = "BM\x36\0\0\0\0\0\0\0\x36\0\0\0";
    EXPECT_EQ(D3DXGetImageInfoFromFileInMemory(acBitmap, sizeof(acBitmap), &kInfo), D3DXERR_INVALIDDATA);
}

TEST(D3D9D3DXMath, MatrixHelpers) {
    D3DXMATRIX kScale;
    kScale.m[0][0] = 2.0f;
    kScale.m[1][1] = 4.0f;
    kScale.m[2][2] = 8.0f;
    kScale.m[3][3] = 1.0f;
    kScale.m[3][0] = 3.0f;  // translation x
    D3DXMATRIX kInverse;
    float fDeterminant = 0.0f;
    ASSERT_NE(D3DXMatrixInverse(&kInverse, &fDeterminant, &kScale), nullptr);
    EXPECT_FLOAT_EQ(fDeterminant, 64.0f);
    D3DXMATRIX kProduct;
    D3DXMatrixMultiply(&kProduct, &kScale, &kInverse);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(kProduct.m[r][c], r == c ? 1.0f : 0.0f, 1e-6f);
    }
    const D3DXVECTOR4 kPoint{1.0f, 1.0f, 1.0f, 1.0f};
    D3DXVECTOR4 kMoved;
    D3DXVec4Transform(&kMoved, &kPoint, &kScale);
    EXPECT_FLOAT_EQ(kMoved.x, 5.0f);
    EXPECT_FLOAT_EQ(kMoved.z, 8.0f);
    D3DXMATRIX kTransposed;
    D3DXMatrixTranspose(&kTransposed, &kScale);
    EXPECT_EQ(kTransposed.m[0][3], 3.0f);

    D3DXMATRIX kSingular;  // all zero
    D3DXMATRIX kUntouched = kScale;
    EXPECT_EQ(D3DXMatrixInverse(&kUntouched, &fDeterminant, &kSingular), nullptr);
    EXPECT_EQ(fDeterminant, 0.0f);
    EXPECT_EQ(std::memcmp(&kUntouched, &kScale, sizeof(kScale)), 0);
}

}  // namespace
