#include "engine/dx9/texture/dx9_source_texture_data.h"
#include "engine/engine_testutil.h"
#include "engine/main/image/full_pixel_data_converter.h"
#include "engine/main/source_texture.h"
#include "platform/d3d9/d3d9_testutil.h"
#include "platform/d3d9/dds_image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Prefs = NiTexture::FormatPrefs;

// Image files on disk and a device to load them onto.
struct DX9LoadDirectFixture : NiEngineTest {
    void SetUp() override {
        NiEngineTest::SetUp();
        NiPixelDataConverter::SetGlobal(new NiFullPixelDataConverter());
        char acDir[] = "/tmp/zat_load_direct_XXXXXX";
        ASSERT_TRUE(mkdtemp(acDir));
        kDir = acDir;
        kContext.pkDevice = kDev.pkDevice;
        kContext.pkDirect3D = kDev.pkDirect3D;
        kContext.kPlaceholderFormat = NiPixelFormat::RGBA32;
    }
    void TearDown() override {
        NiPixelDataConverter::ReleaseGlobal();
        NiTexture::ReleasePlaceholders();
        std::filesystem::remove_all(kDir);
        NiEngineTest::TearDown();
    }

    std::string WriteFile(const std::string& kName, const std::vector<std::uint8_t>& kBytes) {
        const std::string kPath = kDir + "/" + kName;
        std::ofstream(kPath, std::ios::binary)
            .write(reinterpret_cast<const char*>(kBytes.data()), static_cast<std::streamsize>(kBytes.size()));
        return kPath;
    }

    // A DDS file of the image, its pixels all 0x5A.
    std::string WriteDDSFile(const std::string& kName, const d3d9::DDSImage& kImage) {
        const std::uint64_t uiFaces = kImage.eType == d3d9::D3DRTYPE_CUBETEXTURE ? 6 : 1;
        const std::vector<std::uint8_t> kPixels(d3d9::DDSFaceBytes(kImage) * uiFaces, 0x5A);
        const std::vector<std::uint8_t> kFile = d3d9::WriteDDS(kImage, kPixels);
        EXPECT_FALSE(kFile.empty());
        return WriteFile(kName, kFile);
    }

    static d3d9::DDSImage Image(d3d9::D3DRESOURCETYPE eType, d3d9::D3DFORMAT eFormat, d3d9::UINT uiSide,
                                d3d9::UINT uiLevels, d3d9::UINT uiDepth = 1) {
        d3d9::DDSImage kImage;
        kImage.eType = eType;
        kImage.eFormat = eFormat;
        kImage.uiWidth = uiSide;
        kImage.uiHeight = uiSide;
        kImage.uiDepth = uiDepth;
        kImage.uiLevels = uiLevels;
        return kImage;
    }

    d3d9::TestDevice kDev;
    NiDX9TextureContext kContext;
    std::string kDir;
};

TEST_F(DX9LoadDirectFixture, ACubeMapBecomesACubeTextureWithSixFacesCounted) {
    const std::string kPath =
        WriteDDSFile("sky.DDS", Image(d3d9::D3DRTYPE_CUBETEXTURE, d3d9::D3DFMT_A8R8G8B8, 4, 3));
    NiRefPtr<NiSourceTexture> spTexture = NiSourceTexture::Create(kPath.c_str(), Prefs());
    NiDX9SourceTextureData kData(spTexture);
    ASSERT_TRUE(NiDX9SourceTextureData::LoadDirect(&kData, kContext, Prefs(), kPath.c_str()));
    ASSERT_NE(kData.GetD3DTexture(), nullptr);
    EXPECT_EQ(kData.GetD3DTexture()->GetType(), d3d9::D3DRTYPE_CUBETEXTURE);
    EXPECT_EQ(kData.GetLevels(), 3u);
    EXPECT_TRUE(kData.IsMipmapped());
    EXPECT_EQ(kData.GetWidth(), 4u);
    // 4 x 4, 2 x 2 and 1 x 1 pixels of 4 bytes, six faces.
    EXPECT_EQ(kData.GetTotalSize(), 6u * (64u + 16u + 4u));
}

TEST_F(DX9LoadDirectFixture, BlockAndVolumeSizesCountTheirBitsPerPixel) {
    const std::string kDxt =
        WriteDDSFile("blocks.dds", Image(d3d9::D3DRTYPE_TEXTURE, d3d9::D3DFMT_DXT1, 8, 1));
    NiRefPtr<NiSourceTexture> spTexture = NiSourceTexture::Create(kDxt.c_str(), Prefs());
    NiDX9SourceTextureData kFlat(spTexture);
    ASSERT_TRUE(NiDX9SourceTextureData::LoadDirect(&kFlat, kContext, Prefs(), kDxt.c_str()));
    EXPECT_FALSE(kFlat.IsMipmapped());
    EXPECT_EQ(kFlat.GetTotalSize(), 8u * 8u / 2u);  // 4 bits a pixel

    const std::string kVolume =
        WriteDDSFile("fog.dds", Image(d3d9::D3DRTYPE_VOLUMETEXTURE, d3d9::D3DFMT_L8, 4, 1, 2));
    NiDX9SourceTextureData kDeep(spTexture);
    ASSERT_TRUE(NiDX9SourceTextureData::LoadDirect(&kDeep, kContext, Prefs(), kVolume.c_str()));
    EXPECT_EQ(kDeep.GetD3DTexture()->GetType(), d3d9::D3DRTYPE_VOLUMETEXTURE);
    EXPECT_EQ(kDeep.GetTotalSize(), 4u * 4u * 2u);
}

TEST_F(DX9LoadDirectFixture, ABumpPreferenceTakesOnlyBumpFormats) {
    Prefs kBump;
    kBump.m_ePixelLayout = Prefs::BUMPMAP;
    const std::string kColour =
        WriteDDSFile("colour.dds", Image(d3d9::D3DRTYPE_TEXTURE, d3d9::D3DFMT_A8R8G8B8, 4, 1));
    const std::string kBumpFile =
        WriteDDSFile("bump.dds", Image(d3d9::D3DRTYPE_TEXTURE, d3d9::D3DFMT_V8U8, 4, 1));
    NiRefPtr<NiSourceTexture> spTexture = NiSourceTexture::Create(kColour.c_str(), kBump);
    NiDX9SourceTextureData kData(spTexture);
    EXPECT_FALSE(NiDX9SourceTextureData::LoadDirect(&kData, kContext, kBump, kColour.c_str()));
    EXPECT_EQ(kData.GetD3DTexture(), nullptr);
    EXPECT_TRUE(NiDX9SourceTextureData::LoadDirect(&kData, kContext, kBump, kBumpFile.c_str()));
    EXPECT_TRUE(NiDX9SourceTextureData::LoadDirect(&kData, kContext, Prefs(), kColour.c_str()));
}

TEST_F(DX9LoadDirectFixture, FilesItCannotTakeLeaveTheDataAsItWas) {
    const std::string kGood =
        WriteDDSFile("good.dds", Image(d3d9::D3DRTYPE_TEXTURE, d3d9::D3DFMT_A8R8G8B8, 4, 1));
    std::vector<std::uint8_t> kBytes;
    {
        std::ifstream kIn(kGood, std::ios::binary);
        kBytes.assign(std::istreambuf_iterator<char>(kIn), {});
    }
    const std::string kPng = WriteFile("good.png", kBytes);
    kBytes.resize(kBytes.size() - 1);
    const std::string kCut = WriteFile("cut.dds", kBytes);
    const std::string kEmpty = WriteFile("empty.dds", {});
    const std::string kLong = kDir + "/" + std::string(NI_MAX_PATH, 'a') + ".dds";
    NiRefPtr<NiSourceTexture> spTexture = NiSourceTexture::Create(kGood.c_str(), Prefs());
    NiDX9SourceTextureData kData(spTexture);
    for (const std::string& kPath : {kPng, kCut, kEmpty, kDir + "/missing.dds", kLong}) {
        SCOPED_TRACE(kPath);
        EXPECT_FALSE(NiDX9SourceTextureData::LoadDirect(&kData, kContext, Prefs(), kPath.c_str()));
        EXPECT_EQ(kData.GetD3DTexture(), nullptr);
        EXPECT_EQ(kData.GetTotalSize(), 0u);
    }
    NiDX9TextureContext kNoDevice;
    EXPECT_FALSE(NiDX9SourceTextureData::LoadDirect(&kData, kNoDevice, Prefs(), kGood.c_str()));
}

TEST_F(DX9LoadDirectFixture, TheHintLoadsDirectlyAndOtherFilesGoThroughTheConverter) {
    const std::string kPath =
        WriteDDSFile("wall.dds", Image(d3d9::D3DRTYPE_TEXTURE, d3d9::D3DFMT_A8R8G8B8, 8, 4));
    NiRefPtr<NiSourceTexture> spDirect = NiSourceTexture::Create(kPath.c_str(), Prefs(), true);
    NiDX9SourceTextureData* pkData = NiDX9SourceTextureData::Create(spDirect, kContext);
    ASSERT_NE(pkData, nullptr);
    EXPECT_EQ(spDirect->GetRendererData(), pkData);
    EXPECT_FALSE(pkData->IsPlaceholder());
    EXPECT_EQ(pkData->GetLevels(), 4u);

    // A name Direct3D's image library does not read falls back to the image
    // converter, which finds no such file: the placeholder for a missing image.
    const std::string kPng = kDir + "/wall.png";
    NiRefPtr<NiSourceTexture> spPng = NiSourceTexture::Create(kPng.c_str(), Prefs(), true);
    pkData = NiDX9SourceTextureData::Create(spPng, kContext);
    ASSERT_NE(pkData, nullptr);
    EXPECT_TRUE(pkData->IsPlaceholder());
    EXPECT_EQ(pkData->GetPlaceholderReason(), 0x80000005u);
}

}  // namespace
