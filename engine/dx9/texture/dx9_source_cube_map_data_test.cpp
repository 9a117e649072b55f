#include "engine/dx9/texture/dx9_pixel_format.h"
#include "engine/dx9/texture/dx9_source_cube_map_data.h"
#include "engine/engine_testutil.h"
#include "engine/main/image/full_pixel_data_converter.h"
#include "engine/main/source_cube_map.h"
#include "platform/d3d9/d3d9_testutil.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Prefs = NiTexture::FormatPrefs;

struct DX9SourceCubeMapFixture : NiEngineTest {
    void SetUp() override {
        NiEngineTest::SetUp();
        NiPixelDataConverter::SetGlobal(new NiFullPixelDataConverter());
        kContext.pkDevice = kDev.pkDevice;
        kContext.pkDirect3D = kDev.pkDirect3D;
        kContext.uiMaxWidth = 1024;
        kContext.uiMaxHeight = 1024;
        kContext.bCubeFormatOffered = true;
        kContext.bMipCubeMaps = true;
        kContext.kPlaceholderFormat = NiPixelFormat::RGBA32;
        kContext.kChooser = [this](const Prefs&, const NiPixelFormat&, bool) { return &kBgra; };
    }
    void TearDown() override {
        NiPixelDataConverter::ReleaseGlobal();
        NiTexture::ReleasePlaceholders();
        NiEngineTest::TearDown();
    }

    // A cube map over six faces of pixel data; face f, level l holds bytes of
    // 0x10 x (f + 1) + l.
    NiRefPtr<NiSourceCubeMap> MakeCube(std::uint32_t uiWidth, std::uint32_t uiHeight, std::uint32_t uiLevels,
                                       const NiPixelFormat& kFormat = NiPixelFormat::RGBA32,
                                       const Prefs& kPrefs = Prefs(Prefs::TRUE_COLOR_32, 0, Prefs::YES)) {
        NiRefPtr<NiSourceCubeMap> spCube = NiSourceCubeMap::Create("cube.dds", nullptr, kPrefs);
        auto* pkPixels = new NiPixelData(uiWidth, uiHeight, kFormat, uiLevels, NiSourceCubeMap::FACE_NUM);
        for (std::uint32_t f = 0; f < NiSourceCubeMap::FACE_NUM; ++f) {
            for (std::uint32_t l = 0; l < pkPixels->GetLevelCount(); ++l)
                std::memset(pkPixels->GetPixels(l, f), static_cast<int>(0x10 * (f + 1) + l),
                            pkPixels->GetSizeInBytes(l));
        }
        spCube->SetSourcePixelData(pkPixels);
        return spCube;
    }

    static std::uint8_t FirstByte(NiDX9SourceCubeMapData* pkData, std::uint32_t uiFace,
                                  std::uint32_t uiLevel) {
        auto* pkCube = static_cast<d3d9::IDirect3DCubeTexture9*>(pkData->GetD3DTexture());
        return pkCube->Face(uiFace, uiLevel)->GetBits()[0];
    }

    d3d9::TestDevice kDev;
    NiDX9TextureContext kContext;
    NiPixelFormat kBgra = NiDX9PixelFormat::FromD3DFormat(d3d9::D3DFMT_A8R8G8B8);
};

TEST_F(DX9SourceCubeMapFixture, SixFacesAreUploadedLevelByLevel) {
    NiRefPtr<NiSourceCubeMap> spCube = MakeCube(4, 4, 3);
    NiDX9SourceCubeMapData* pkData = NiDX9SourceCubeMapData::Create(spCube, kContext);
    ASSERT_NE(pkData, nullptr);
    EXPECT_EQ(spCube->GetRendererData(), pkData);
    EXPECT_FALSE(pkData->IsPlaceholder());
    ASSERT_EQ(pkData->GetD3DTexture()->GetType(), d3d9::D3DRTYPE_CUBETEXTURE);
    EXPECT_EQ(pkData->GetLevels(), 3u);
    EXPECT_TRUE(pkData->IsMipmapped());
    EXPECT_EQ(pkData->GetTotalSize(), 6u * (64u + 16u + 4u));
    EXPECT_EQ(FirstByte(pkData, 0, 0), 0x10);
    EXPECT_EQ(FirstByte(pkData, 5, 2), 0x62);
    EXPECT_EQ(spCube->GetSourcePixelData(), nullptr);  // released
}

TEST_F(DX9SourceCubeMapFixture, WithoutMipmappedCubeMapsOneLevelIsMade) {
    kContext.bMipCubeMaps = false;
    NiRefPtr<NiSourceCubeMap> spCube = MakeCube(8, 8, 4);
    NiDX9SourceCubeMapData* pkData = NiDX9SourceCubeMapData::Create(spCube, kContext);
    ASSERT_NE(pkData, nullptr);
    EXPECT_EQ(pkData->GetD3DTexture()->GetLevelCount(), 1u);
    EXPECT_EQ(FirstByte(pkData, 3, 0), 0x40);
}

TEST_F(DX9SourceCubeMapFixture, UnusableSourcesGetTheCubeMapPlaceholders) {
    struct Case {
        const char* pcName;
        std::uint32_t uiWidth;
        std::uint32_t uiHeight;
        NiPixelFormat kFormat;
        std::uint32_t uiMax;
        std::uint32_t uiReason;
    };
    const Case akCases[] = {
        {"not square", 8, 4, NiPixelFormat::RGBA32, 1024, 0x80000009u},
        {"edge not a power of two", 6, 6, NiPixelFormat::RGBA32, 1024, 0x80000009u},
        {"palettised", 4, 4, NiPixelFormat::PAL8, 1024, 0x80000007u},
        {"larger than the maximum", 16, 16, NiPixelFormat::RGBA32, 8, 0x80000006u},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcName);
        kContext.uiMaxWidth = kCase.uiMax;
        kContext.uiMaxHeight = kCase.uiMax;
        NiRefPtr<NiSourceCubeMap> spCube = MakeCube(kCase.uiWidth, kCase.uiHeight, 1, kCase.kFormat);
        NiDX9SourceCubeMapData* pkData = NiDX9SourceCubeMapData::Create(spCube, kContext);
        ASSERT_NE(pkData, nullptr);
        EXPECT_TRUE(pkData->IsPlaceholder());
        EXPECT_EQ(pkData->GetPlaceholderReason(), kCase.uiReason);
        EXPECT_EQ(pkData->GetD3DTexture()->GetType(), d3d9::D3DRTYPE_CUBETEXTURE);
        EXPECT_EQ(pkData->GetLevels(), 1u);
    }

    kContext.uiMaxWidth = 1024;
    kContext.uiMaxHeight = 1024;
    NiRefPtr<NiSourceCubeMap> spMissing = NiSourceCubeMap::Create("missing.dds", nullptr);
    NiDX9SourceCubeMapData* pkData = NiDX9SourceCubeMapData::Create(spMissing, kContext);
    ASSERT_NE(pkData, nullptr);
    EXPECT_EQ(pkData->GetPlaceholderReason(), 0x80000008u);
}

TEST_F(DX9SourceCubeMapFixture, NoCubeMapFormatMeansNoData) {
    kContext.bCubeFormatOffered = false;
    NiRefPtr<NiSourceCubeMap> spCube = MakeCube(4, 4, 1);
    EXPECT_EQ(NiDX9SourceCubeMapData::Create(spCube, kContext), nullptr);
    EXPECT_EQ(spCube->GetRendererData(), nullptr);
}

TEST_F(DX9SourceCubeMapFixture, SourceTextureCreationHandsCubeMapsOver) {
    NiRefPtr<NiSourceCubeMap> spCube = MakeCube(4, 4, 1);
    NiDX9SourceTextureData* pkData = NiDX9SourceTextureData::Create(spCube, kContext);
    ASSERT_NE(pkData, nullptr);
    EXPECT_NE(dynamic_cast<NiDX9SourceCubeMapData*>(pkData), nullptr);
    EXPECT_EQ(pkData->GetD3DTexture()->GetType(), d3d9::D3DRTYPE_CUBETEXTURE);
}

TEST_F(DX9SourceCubeMapFixture, UpdateBringsNewPixelsIntoEveryFace) {
    NiRefPtr<NiSourceCubeMap> spCube =
        MakeCube(4, 4, 1, NiPixelFormat::RGBA32, Prefs(Prefs::TRUE_COLOR_32, 0, Prefs::NO));
    NiDX9SourceCubeMapData* pkData = NiDX9SourceCubeMapData::Create(spCube, kContext);
    ASSERT_NE(pkData, nullptr);
    auto* pkPixels = new NiPixelData(4, 4, NiPixelFormat::RGBA32, 1, NiSourceCubeMap::FACE_NUM);
    for (std::uint32_t f = 0; f < NiSourceCubeMap::FACE_NUM; ++f)
        std::memset(pkPixels->GetPixels(0, f), 0xA0 + static_cast<int>(f), pkPixels->GetSizeInBytes(0));
    pkPixels->MarkAsChanged();
    spCube->SetSourcePixelData(pkPixels);
    pkData->Update();
    EXPECT_EQ(pkData->GetCubeSourceRevision(), pkPixels->GetRevisionID());
    EXPECT_EQ(FirstByte(pkData, 0, 0), 0xA0);
    EXPECT_EQ(FirstByte(pkData, 5, 0), 0xA5);
}

}  // namespace
