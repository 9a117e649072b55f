#include "engine/dx9/texture/dx9_pixel_format.h"
#include "engine/dx9/texture/dx9_source_texture_data.h"
#include "engine/main/image/full_pixel_data_converter.h"
#include "engine/main/image/palette.h"
#include "engine/main/persistent_src_texture_renderer_data.h"
#include "engine/main/source_texture.h"
#include "platform/d3d9/d3d9_testutil.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Prefs = NiTexture::FormatPrefs;

struct DX9SourceTextureFixture : ::testing::Test {
    void SetUp() override {
        NiPixelDataConverter::SetGlobal(new NiFullPixelDataConverter());
        kContext.pkDevice = kDev.pkDevice;
        kContext.pkDirect3D = kDev.pkDirect3D;
        kContext.uiMaxWidth = 4096;
        kContext.uiMaxHeight = 4096;
        kContext.kPlaceholderFormat = NiPixelFormat::RGBA32;
        // Every texture goes to 32-bit BGRA, and the chooser remembers its call.
        kContext.kChooser = [this](const Prefs& kPrefs, const NiPixelFormat&, bool bConditional) {
            kChosenPrefs = kPrefs;
            bChosenConditional = bConditional;
            return &kBgra;
        };
        bMipmapDefault = NiTexture::GetMipmapByDefault();
    }
    void TearDown() override {
        NiTexture::SetMipmapByDefault(bMipmapDefault);
        NiPixelDataConverter::ReleaseGlobal();
        NiTexture::ReleasePlaceholders();
    }

    NiRefPtr<NiSourceTexture> MakeTexture(std::uint32_t uiWidth, std::uint32_t uiHeight, const Prefs& kPrefs,
                                          const NiPixelFormat& kFormat = NiPixelFormat::RGBA32,
                                          std::uint32_t uiLevels = 1) {
        NiPixelData* pkPixels = new NiPixelData(uiWidth, uiHeight, kFormat, uiLevels);
        for (std::uint32_t i = 0; i < pkPixels->GetLevelCount(); ++i)
            std::memset(pkPixels->GetPixels(i), static_cast<int>(0x10 + i), pkPixels->GetSizeInBytes(i));
        return NiSourceTexture::Create(pkPixels, kPrefs);
    }

    d3d9::TestDevice kDev;
    NiDX9TextureContext kContext;
    NiPixelFormat kBgra = NiDX9PixelFormat::FromD3DFormat(d3d9::D3DFMT_A8R8G8B8);
    Prefs kChosenPrefs;
    bool bChosenConditional = false;
    bool bMipmapDefault = false;
};

TEST_F(DX9SourceTextureFixture, MipmapPreferencesDecideTheChain) {
    NiRefPtr<NiSourceTexture> spYes = MakeTexture(256, 128, Prefs(Prefs::TRUE_COLOR_32, 0, Prefs::YES));
    NiDX9SourceTextureData* pkData = NiDX9SourceTextureData::Create(spYes, kContext);
    ASSERT_NE(pkData, nullptr);
    EXPECT_EQ(spYes->GetRendererData(), pkData);
    EXPECT_FALSE(pkData->IsPlaceholder());
    EXPECT_TRUE(pkData->IsMipmapped());
    EXPECT_EQ(pkData->GetD3DTexture()->GetLevelCount(), 9u);
    EXPECT_EQ(pkData->GetLevels(), 9u);
    EXPECT_EQ(spYes->GetSourcePixelData(), nullptr);  // released

    for (bool bSwitch : {false, true}) {
        NiTexture::SetMipmapByDefault(bSwitch);
        NiRefPtr<NiSourceTexture> spDefault =
            MakeTexture(256, 128, Prefs(Prefs::TRUE_COLOR_32, 0, Prefs::MIP_DEFAULT));
        pkData = NiDX9SourceTextureData::Create(spDefault, kContext);
        ASSERT_NE(pkData, nullptr);
        EXPECT_EQ(pkData->IsMipmapped(), bSwitch);
        EXPECT_EQ(pkData->GetD3DTexture()->GetLevelCount(), bSwitch ? 9u : 1u);
    }
}

TEST_F(DX9SourceTextureFixture, NonPowerOfTwoSizesNeedTheRenderersSupport) {
    const Prefs kPrefs(Prefs::COMPRESSED, 0, Prefs::YES);
    NiRefPtr<NiSourceTexture> spTexture = MakeTexture(100, 64, kPrefs);
    NiDX9SourceTextureData* pkData = NiDX9SourceTextureData::Create(spTexture, kContext);
    ASSERT_NE(pkData, nullptr);
    EXPECT_TRUE(pkData->IsPlaceholder());
    EXPECT_EQ(pkData->GetPlaceholderReason(), 0x80000006u);
    EXPECT_FALSE(pkData->IsMipmapped());
    EXPECT_EQ(pkData->GetD3DTexture()->GetLevelCount(), 1u);

    kContext.bConditionalNonPow2 = true;
    spTexture = MakeTexture(100, 64, kPrefs);
    pkData = NiDX9SourceTextureData::Create(spTexture, kContext);
    ASSERT_NE(pkData, nullptr);
    EXPECT_FALSE(pkData->IsPlaceholder());
    EXPECT_EQ(kChosenPrefs.m_ePixelLayout, Prefs::TRUE_COLOR_32);
    EXPECT_TRUE(bChosenConditional);
    EXPECT_EQ(pkData->GetD3DTexture()->GetLevelCount(), 1u);
    EXPECT_EQ(pkData->GetWidth(), 100u);
}

TEST_F(DX9SourceTextureFixture, SizeLimitsAndAZeroSideGiveThePlaceholder) {
    kContext.uiMaxAspect = 4;
    NiRefPtr<NiSourceTexture> spWide = MakeTexture(256, 32, Prefs(Prefs::TRUE_COLOR_32, 0, Prefs::NO));
    NiDX9SourceTextureData* pkData = NiDX9SourceTextureData::Create(spWide, kContext);
    ASSERT_NE(pkData, nullptr);
    EXPECT_EQ(pkData->GetPlaceholderReason(), 0x80000006u);
    kContext.uiMaxAspect = 0;
    kContext.uiMaxWidth = 128;
    NiRefPtr<NiSourceTexture> spLarge = MakeTexture(256, 32, Prefs(Prefs::TRUE_COLOR_32, 0, Prefs::NO));
    pkData = NiDX9SourceTextureData::Create(spLarge, kContext);
    EXPECT_EQ(pkData->GetPlaceholderReason(), 0x80000006u);
    // No chooser answer: no usable format.
    kContext.uiMaxWidth = 0;
    kContext.kChooser = [](const Prefs&, const NiPixelFormat&, bool) { return nullptr; };
    NiRefPtr<NiSourceTexture> spNoFormat = MakeTexture(16, 16, Prefs(Prefs::TRUE_COLOR_32, 0, Prefs::NO));
    pkData = NiDX9SourceTextureData::Create(spNoFormat, kContext);
    EXPECT_EQ(pkData->GetPlaceholderReason(), 0x80000004u);
}

TEST_F(DX9SourceTextureFixture, TheSkipLevelLeavesOutTopLevels) {
    kContext.uiSkipLevel = 2;
    NiRefPtr<NiSourceTexture> spTexture =
        MakeTexture(256, 256, Prefs(Prefs::TRUE_COLOR_32, 0, Prefs::YES), NiPixelFormat::RGBA32, 9);
    NiDX9SourceTextureData* pkData = NiDX9SourceTextureData::Create(spTexture, kContext);
    ASSERT_NE(pkData, nullptr);
    auto* pkTexture = static_cast<d3d9::IDirect3DTexture9*>(pkData->GetD3DTexture());
    EXPECT_EQ(pkTexture->GetLevelCount(), 7u);
    EXPECT_EQ(pkTexture->Level(0)->Desc().Width, 64u);
    EXPECT_EQ(pkData->GetSkippedLevels(), 2u);
    // Level 0 holds source level 2, the last level source level 8.
    EXPECT_EQ(pkTexture->Level(0)->GetBits()[0], 0x12);
    EXPECT_EQ(pkTexture->Level(6)->GetBits()[0], 0x18);
}

TEST_F(DX9SourceTextureFixture, ADxt1LevelOfSixPixelsCopiesEightRowsOfFourBytes) {
    d3d9::IDirect3DTexture9* pkTexture = nullptr;
    ASSERT_EQ(kDev.pkDevice->CreateTexture(6, 6, 1, 0, d3d9::D3DFMT_DXT1, d3d9::D3DPOOL_MANAGED, &pkTexture,
                                           nullptr),
              d3d9::D3D_OK);
    std::uint8_t aucSource[32];
    for (int i = 0; i < 32; ++i) aucSource[i] = static_cast<std::uint8_t>(i + 1);
    NiDX9SourceTextureData::LevelSource kSource{aucSource, 6, 6, sizeof(aucSource)};
    ASSERT_TRUE(
        NiDX9SourceTextureData::UploadLevel(pkTexture->Level(0), kSource, 0, NiPixelFormat::FORMAT_DXT1));
    EXPECT_EQ(std::memcmp(pkTexture->Level(0)->GetBits().data(), aucSource, 32), 0);
    // A level shorter than its rows is refused, and nothing is copied.
    std::memset(pkTexture->Level(0)->GetBits().data(), 0, 32);
    kSource.uiBytes = 31;
    EXPECT_FALSE(
        NiDX9SourceTextureData::UploadLevel(pkTexture->Level(0), kSource, 0, NiPixelFormat::FORMAT_DXT1));
    EXPECT_EQ(pkTexture->Level(0)->GetBits()[0], 0);
    EXPECT_FALSE(pkTexture->Level(0)->IsLocked());
    pkTexture->Release();
}

TEST_F(DX9SourceTextureFixture, ASmallPersistentLevelGivesThePlaceholder) {
    NiRefPtr<NiSourceTexture> spTexture = NiSourceTexture::Create("missing.dds", Prefs());
    NiPersistentSrcTextureRendererData* pkPersistent = new NiPersistentSrcTextureRendererData();
    pkPersistent->SetPixelFormat(NiPixelFormat::BGRA32);
    pkPersistent->SetPixelStride(4);
    pkPersistent->AllocateData(1, 1, 64);
    pkPersistent->GetWidths()[0] = 8;  // 8 x 8 x 4 bytes promised, 64 held
    pkPersistent->GetHeights()[0] = 8;
    pkPersistent->GetOffsets()[0] = 0;
    pkPersistent->GetOffsets()[1] = 64;
    spTexture->SetPersistentSourceRendererData(pkPersistent);
    NiDX9SourceTextureData* pkData = NiDX9SourceTextureData::Create(spTexture, kContext);
    ASSERT_NE(pkData, nullptr);
    EXPECT_TRUE(pkData->IsPlaceholder());
    EXPECT_EQ(pkData->GetPlaceholderReason(), 0x80000004u);

    pkPersistent->GetWidths()[0] = 4;
    pkPersistent->GetHeights()[0] = 4;
    pkData = NiDX9SourceTextureData::Create(spTexture, kContext);
    ASSERT_NE(pkData, nullptr);
    EXPECT_FALSE(pkData->IsPlaceholder());
    EXPECT_EQ(pkData->GetTotalSize(), 64u);
    EXPECT_EQ(NiDX9PixelFormat::ToD3DFormat(pkData->GetPixelFormat()), d3d9::D3DFMT_A8R8G8B8);
}

TEST_F(DX9SourceTextureFixture, ADeviceRefusalUsesThePlaceholderAndNoneWhenThatFailsToo) {
    NiRefPtr<NiSourceTexture> spTexture = MakeTexture(16, 16, Prefs(Prefs::TRUE_COLOR_32, 0, Prefs::NO));
    kDev.pkDevice->FailNextCall(d3d9::DeviceCall::CreateTexture, d3d9::D3DERR_OUTOFVIDEOMEMORY);
    NiDX9SourceTextureData* pkData = NiDX9SourceTextureData::Create(spTexture, kContext);
    ASSERT_NE(pkData, nullptr);
    EXPECT_TRUE(pkData->IsPlaceholder());
    ASSERT_NE(pkData->GetD3DTexture(), nullptr);

    NiRefPtr<NiSourceTexture> spSecond = MakeTexture(16, 16, Prefs(Prefs::TRUE_COLOR_32, 0, Prefs::NO));
    kContext.kChooser = [](const Prefs&, const NiPixelFormat&, bool) { return nullptr; };
    kDev.pkDevice->FailNextCall(d3d9::DeviceCall::CreateTexture, d3d9::D3DERR_OUTOFVIDEOMEMORY);
    EXPECT_EQ(NiDX9SourceTextureData::Create(spSecond, kContext), nullptr);
    EXPECT_EQ(spSecond->GetRendererData(), nullptr);
}

TEST_F(DX9SourceTextureFixture, UpdateUploadsNewPixelsAndRebuildsForANewSize) {
    NiRefPtr<NiSourceTexture> spTexture = MakeTexture(8, 8, Prefs(Prefs::TRUE_COLOR_32, 0, Prefs::NO));
    NiPixelDataPtr spPixels = spTexture->GetSourcePixelData();
    NiDX9SourceTextureData* pkData = NiDX9SourceTextureData::Create(spTexture, kContext);
    ASSERT_NE(pkData, nullptr);
    // Creation released the texture's pixels; the application gives them back.
    spTexture->SetSourcePixelData(spPixels);
    std::memset(spPixels->GetPixels(0), 0x7E, spPixels->GetSizeInBytes(0));
    spPixels->MarkAsChanged();
    d3d9::IDirect3DBaseTexture9* pkBefore = pkData->GetD3DTexture();
    pkData->Update();
    EXPECT_EQ(pkData->GetD3DTexture(), pkBefore);
    EXPECT_EQ(static_cast<d3d9::IDirect3DTexture9*>(pkBefore)->Level(0)->GetBits()[5], 0x7E);

    NiPixelData* pkLarger = new NiPixelData(16, 16, NiPixelFormat::RGBA32);
    spTexture->SetSourcePixelData(pkLarger);
    // Revisions decide, so the new pixels carry a later one.
    pkLarger->MarkAsChanged();
    pkLarger->MarkAsChanged();
    pkData->Update();
    auto* pkAfter = static_cast<d3d9::IDirect3DTexture9*>(pkData->GetD3DTexture());
    ASSERT_NE(pkAfter, nullptr);
    EXPECT_EQ(pkAfter->Level(0)->Desc().Width, 16u);
    EXPECT_EQ(pkData->GetWidth(), 16u);
    spTexture->SetSourcePixelData(nullptr);
}

TEST_F(DX9SourceTextureFixture, AdoptTakesTheSizeAndRefusesPalettes) {
    NiDX9SourceTextureData kData(nullptr);
    d3d9::IDirect3DCubeTexture9* pkCube = nullptr;
    ASSERT_EQ(kDev.pkDevice->CreateCubeTexture(32, 0, 0, d3d9::D3DFMT_DXT5, d3d9::D3DPOOL_MANAGED, &pkCube,
                                               nullptr),
              d3d9::D3D_OK);
    ASSERT_TRUE(kData.AdoptD3DTexture(pkCube));
    EXPECT_EQ(kData.GetLevels(), 6u);
    EXPECT_EQ(kData.GetWidth(), 32u);
    EXPECT_EQ(kData.GetPixelFormat(), NiPixelFormat::DXT5);
    d3d9::IDirect3DTexture9* pkPalette = nullptr;
    ASSERT_EQ(
        kDev.pkDevice->CreateTexture(4, 4, 1, 0, d3d9::D3DFMT_P8, d3d9::D3DPOOL_MANAGED, &pkPalette, nullptr),
        d3d9::D3D_OK);
    EXPECT_FALSE(kData.AdoptD3DTexture(pkPalette));
    EXPECT_EQ(kData.GetD3DTexture(), pkCube);
    pkPalette->Release();
}

TEST_F(DX9SourceTextureFixture, SetPaletteReportsChangesOnly) {
    NiRefPtr<NiSourceTexture> spTexture = MakeTexture(4, 4, Prefs(Prefs::TRUE_COLOR_32, 0, Prefs::NO));
    NiDX9SourceTextureData* pkData = NiDX9SourceTextureData::Create(spTexture, kContext);
    ASSERT_NE(pkData, nullptr);
    NiRefPtr<NiPalette> spPalette = new NiPalette();
    EXPECT_FALSE(pkData->SetPalette(nullptr));
    EXPECT_TRUE(pkData->SetPalette(spPalette));
    EXPECT_EQ(pkData->GetPalette(), spPalette);
    EXPECT_FALSE(pkData->SetPalette(spPalette));  // same palette, same revision
    spPalette->MarkAsChanged();
    EXPECT_TRUE(pkData->SetPalette(spPalette));
    EXPECT_FALSE(pkData->SetPalette(nullptr));
    EXPECT_EQ(pkData->GetPalette(), spPalette);
}

}  // namespace
