#include "platform/d3d9/d3d9_testutil.h"
#include "platform/d3d9/d3dx_image.h"
#include "platform/d3d9/format_table.h"

#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <jpeglib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using namespace d3d9;

std::uint32_t Pixel32(IDirect3DSurface9* pkSurface, UINT uiX, UINT uiY) {
    const std::uint8_t* puc = pkSurface->GetBits().data() + uiY * pkSurface->GetPitch() + uiX * 4;
    return puc[0] | (puc[1] << 8) | (puc[2] << 16) | (std::uint32_t{puc[3]} << 24);
}

struct D3D9PixelFixture : ::testing::Test {
    void SetUp() override {
        pkDevice = kDev.pkDevice;
        pkDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &pkBackBuffer);
        kFolder = std::filesystem::temp_directory_path() /
                  ("d3d9_pixels_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(kFolder);
    }
    void TearDown() override {
        pkBackBuffer->Release();
        std::filesystem::remove_all(kFolder);
    }

    TestDevice kDev;
    IDirect3DDevice9* pkDevice = nullptr;
    IDirect3DSurface9* pkBackBuffer = nullptr;
    std::filesystem::path kFolder;
};

TEST_F(D3D9PixelFixture, ClearFillsTheRectangleInsideTheViewport) {
    ASSERT_EQ(pkDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF102030,
                              0.25f, 7),
              D3D_OK);
    EXPECT_EQ(Pixel32(pkBackBuffer, 639, 479) & 0xFFFFFF, 0x102030u);
    D3DVIEWPORT9 kViewport{10, 10, 100, 50, 0.0f, 1.0f};
    ASSERT_EQ(pkDevice->SetViewport(&kViewport), D3D_OK);
    const D3DRECT kRect{0, 0, 20, 20};
    ASSERT_EQ(pkDevice->Clear(1, &kRect, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFFFF0000, 1.0f, 0), D3D_OK);
    EXPECT_EQ(Pixel32(pkBackBuffer, 10, 10) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(Pixel32(pkBackBuffer, 19, 19) & 0xFFFFFF, 0xFF0000u);
    // Outside the viewport and outside the rectangle nothing changed.
    EXPECT_EQ(Pixel32(pkBackBuffer, 9, 9) & 0xFFFFFF, 0x102030u);
    EXPECT_EQ(Pixel32(pkBackBuffer, 20, 20) & 0xFFFFFF, 0x102030u);
    IDirect3DSurface9* pkDepth = kDev.pkDevice->GetAutoDepthStencil();
    EXPECT_EQ(pkDepth->GetDepth()[10 * 640 + 10], 1.0f);
    EXPECT_EQ(pkDepth->GetDepth()[9 * 640 + 9], 0.25f);
    EXPECT_EQ(pkDepth->GetStencil()[10 * 640 + 10], 7u);
    EXPECT_EQ(pkDevice->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.5f, 0), D3DERR_INVALIDCALL);
}

TEST_F(D3D9PixelFixture, StretchRectCopiesAndConvertsAmongRgbFormats) {
    pkDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0);
    const D3DRECT kRed{0, 0, 2, 2};
    pkDevice->Clear(1, &kRed, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0);
    IDirect3DSurface9* pkTarget = nullptr;
    ASSERT_EQ(
        pkDevice->CreateRenderTarget(4, 4, D3DFMT_R5G6B5, D3DMULTISAMPLE_NONE, 0, 1, &pkTarget, nullptr),
        D3D_OK);
    const RECT kFrom{0, 0, 4, 4};
    ASSERT_EQ(pkDevice->StretchRect(pkBackBuffer, &kFrom, pkTarget, nullptr, D3DTEXF_NONE), D3D_OK);
    const auto Pixel16 = [&](UINT x, UINT y) {
        const std::uint8_t* puc = pkTarget->GetBits().data() + y * pkTarget->GetPitch() + x * 2;
        return puc[0] | (puc[1] << 8);
    };
    EXPECT_EQ(Pixel16(0, 0), 0xF800);
    EXPECT_EQ(Pixel16(3, 3), 0x07E0);
    // Back into 32 bits, scaled up two times with nearest sampling.
    const RECT kTo{100, 100, 108, 108};
    ASSERT_EQ(pkDevice->StretchRect(pkTarget, nullptr, pkBackBuffer, &kTo, D3DTEXF_POINT), D3D_OK);
    EXPECT_EQ(Pixel32(pkBackBuffer, 103, 103) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(Pixel32(pkBackBuffer, 104, 104) & 0xFFFFFF, 0x00FF00u);
    const RECT kOutside{636, 0, 644, 8};
    EXPECT_EQ(pkDevice->StretchRect(pkTarget, nullptr, pkBackBuffer, &kOutside, D3DTEXF_LINEAR),
              D3DERR_INVALIDCALL);
    pkTarget->Release();
}

TEST_F(D3D9PixelFixture, PresentShowsTheBackBufferOnTheFrontBuffer) {
    pkDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF123456, 1.0f, 0);
    ASSERT_EQ(pkDevice->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    IDirect3DSwapChain9* pkChain = nullptr;
    pkDevice->GetSwapChain(0, &pkChain);
    EXPECT_EQ(pkChain->GetFrontBuffer()->GetBits(), pkBackBuffer->GetBits());
    pkChain->Release();
}

TEST_F(D3D9PixelFixture, UpdateTextureCopiesEveryLevel) {
    IDirect3DTexture9* pkSource = nullptr;
    IDirect3DTexture9* pkDest = nullptr;
    ASSERT_EQ(pkDevice->CreateTexture(8, 8, 0, 0, D3DFMT_DXT1, D3DPOOL_SYSTEMMEM, &pkSource, nullptr),
              D3D_OK);
    ASSERT_EQ(pkDevice->CreateTexture(4, 4, 0, 0, D3DFMT_DXT1, D3DPOOL_DEFAULT, &pkDest, nullptr), D3D_OK);
    D3DLOCKED_RECT kLocked;
    ASSERT_EQ(pkSource->LockRect(1, &kLocked, nullptr, 0), D3D_OK);
    std::memset(kLocked.pBits, 0xAB, 8);
    pkSource->UnlockRect(1);
    // A default-pool texture without dynamic usage cannot be locked.
    EXPECT_EQ(pkDest->LockRect(0, &kLocked, nullptr, 0), D3DERR_INVALIDCALL);
    ASSERT_EQ(pkDevice->UpdateTexture(pkSource, pkDest), D3D_OK);
    EXPECT_EQ(pkDest->Level(0)->GetBits()[7], 0xAB);
    EXPECT_EQ(pkDevice->UpdateTexture(pkDest, pkSource), D3DERR_INVALIDCALL);
    pkSource->Release();
    pkDest->Release();
}

TEST_F(D3D9PixelFixture, APngScreenshotReadsBackToTheSameBytes) {
    pkDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF336699, 1.0f, 0);
    const D3DRECT kCorner{0, 0, 3, 2};
    pkDevice->Clear(1, &kCorner, D3DCLEAR_TARGET, 0xFFFEDCBA, 1.0f, 0);
    const std::string kPath = (kFolder / "shot.png").string();
    ASSERT_EQ(D3DXSaveSurfaceToFileA(kPath.c_str(), D3DXIFF_PNG, pkBackBuffer, nullptr, nullptr), D3D_OK);
    EXPECT_FALSE(std::filesystem::exists(kPath + ".tmp"));

    png_image kImage{};
    kImage.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&kImage, kPath.c_str()), 0);
    kImage.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> kPixels(PNG_IMAGE_SIZE(kImage));
    ASSERT_NE(png_image_finish_read(&kImage, nullptr, kPixels.data(), 0, nullptr), 0);
    ASSERT_EQ(kImage.width, 640u);
    ASSERT_EQ(kImage.height, 480u);
    for (UINT y = 0; y < 480; y += 7) {
        for (UINT x = 0; x < 640; x += 5) {
            const std::uint32_t uiSurface = Pixel32(pkBackBuffer, x, y) & 0xFFFFFF;
            const std::uint8_t* puc = kPixels.data() + (y * 640 + x) * 3;
            ASSERT_EQ((std::uint32_t{puc[0]} << 16) | (puc[1] << 8) | puc[2], uiSurface) << x << "," << y;
        }
    }
}

TEST_F(D3D9PixelFixture, AJpegScreenshotHasTheSurfaceSize) {
    const std::string kPath = (kFolder / "shot.jpg").string();
    const RECT kRect{0, 0, 320, 200};
    ASSERT_EQ(D3DXSaveSurfaceToFileA(kPath.c_str(), D3DXIFF_JPG, pkBackBuffer, nullptr, &kRect), D3D_OK);
    std::FILE* pkFile = std::fopen(kPath.c_str(), "rb");
    ASSERT_NE(pkFile, nullptr);
    jpeg_decompress_struct kInfo;
    jpeg_error_mgr kError;
    kInfo.err = jpeg_std_error(&kError);
    jpeg_create_decompress(&kInfo);
    jpeg_stdio_src(&kInfo, pkFile);
    ASSERT_EQ(jpeg_read_header(&kInfo, TRUE), JPEG_HEADER_OK);
    EXPECT_EQ(kInfo.image_width, 320u);
    EXPECT_EQ(kInfo.image_height, 200u);
    jpeg_destroy_decompress(&kInfo);
    std::fclose(pkFile);
}

TEST_F(D3D9PixelFixture, UnknownFileFormatsAndSurfacesAreNotSaved) {
    const std::string kPath = (kFolder / "shot.bmp").string();
    EXPECT_EQ(D3DXSaveSurfaceToFileA(kPath.c_str(), D3DXIFF_BMP, pkBackBuffer, nullptr, nullptr),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(D3DXSaveSurfaceToFileA(kPath.c_str(), D3DXIFF_DDS, pkBackBuffer, nullptr, nullptr),
              D3DERR_INVALIDCALL);
    IDirect3DTexture9* pkTexture = nullptr;
    pkDevice->CreateTexture(8, 8, 1, 0, D3DFMT_DXT5, D3DPOOL_MANAGED, &pkTexture, nullptr);
    EXPECT_EQ(D3DXSaveSurfaceToFileA(kPath.c_str(), D3DXIFF_PNG, pkTexture->Level(0), nullptr, nullptr),
              D3DERR_INVALIDCALL);
    pkTexture->Release();
    EXPECT_TRUE(std::filesystem::is_empty(kFolder));
}

}  // namespace
