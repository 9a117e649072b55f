#include "engine/main/persistent_src_texture_renderer_data.h"

#include "engine/main/image/image_testutil.h"
#include "engine/main/renderer_testutil.h"
#include "engine/main/source_texture.h"
#include "engine/main/stream_testutil.h"
#include "engine/main/viewer_strings.h"
#include "tools/nif/nif_fixture_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace persistent_data_test {

using PF = NiPixelFormat;
using PersistentDataTest = NiStreamTest;
using PersistentDataPtr = NiPersistentSrcTextureRendererDataPtr;

// Persistent data holding a copy of the image's levels and faces.
NiPersistentSrcTextureRendererData* CopyOf(const NiPixelData& kImage, std::uint32_t uiPlatform = 0) {
    auto* pkData = new NiPersistentSrcTextureRendererData;
    std::uint32_t uiLevels = kImage.GetLevelCount();
    pkData->AllocateData(uiLevels, kImage.GetFaceCount(), kImage.GetFaceSizeInBytes());
    for (std::uint32_t l = 0; l < uiLevels; ++l) {
        pkData->GetWidths()[l] = kImage.GetWidth(l);
        pkData->GetHeights()[l] = kImage.GetHeight(l);
        pkData->GetOffsets()[l] = kImage.GetOffsetInBytes(l);
    }
    std::memcpy(pkData->GetPixels(), kImage.GetPixels(),
                static_cast<std::size_t>(kImage.GetTotalSizeInBytes()));
    pkData->SetPixelFormat(kImage.GetFormat());
    pkData->SetPixelStride(kImage.GetPixelStride());
    pkData->SetPadOffsetInBytes(kImage.GetFaceSizeInBytes());
    pkData->SetTargetPlatform(uiPlatform);
    return pkData;
}

TEST_F(PersistentDataTest, TheBlockHoldsPixelsThenTheLevelTables) {
    PersistentDataPtr spData = new NiPersistentSrcTextureRendererData;
    spData->AllocateData(2, 6, 10);
    std::uint8_t* pucPixels = spData->GetPixels(0, 0);
    ASSERT_TRUE(pucPixels);
    // Six faces of 10 bytes rounded up to 12, then 2 + 2 + 3 table entries.
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(spData->GetWidths()) - pucPixels, 72);
    EXPECT_EQ(spData->GetHeights() - spData->GetWidths(), 2);
    EXPECT_EQ(spData->GetOffsets() - spData->GetHeights(), 2);
    EXPECT_EQ(spData->GetFaceSize(), 10u);
    EXPECT_EQ(spData->GetPixels(0, 5) - pucPixels, 50);
    EXPECT_EQ(spData->GetPixels(0, 6), nullptr);
    EXPECT_EQ(spData->GetTotalSizeInBytes(), 60u);
    spData->FreeData();
    EXPECT_EQ(spData->GetPixels(), nullptr);
    EXPECT_EQ(spData->GetFaceSize(), 0u);
}

TEST_F(PersistentDataTest, ViewerLines) {
    NiPixelDataPtr spImage = NiMakePatternImage(4, 2, PF::RGBA32, 2, 6);
    PersistentDataPtr spData = CopyOf(*spImage, 7);
    NiViewerStringsArray kStrings;
    spData->GetViewerStrings(&kStrings);
    std::vector<std::string> kLines;
    for (std::uint32_t i = 0; i < kStrings.GetSize(); ++i) {
        kLines.push_back(kStrings.GetAt(i));
    }
    ASSERT_GE(kLines.size(), 8u);
    std::vector<std::string> kTail(kLines.end() - 8, kLines.end());
    EXPECT_EQ(kTail, (std::vector<std::string>{"--- NiPersistentSrcTextureRendererData ---", "Width = 4",
                                               "Height = 2", "MipmapLevels = 2", "Faces = 6",
                                               "TotalSizeInBytes = 240", "FaceSizeInBytes = 40",
                                               "TargetPlatform = UNKNOWN!"}));
    EXPECT_STREQ(NiPersistentSrcTextureRendererData::GetPlatformText(0), "NI_ANY - Generic (default)");
    EXPECT_STREQ(NiPersistentSrcTextureRendererData::GetPlatformText(3), "NI_DX9");
}

TEST_F(PersistentDataTest, RoundTripAloneAndUnderASourceTexture) {
    NiPixelDataPtr spImage = NiMakePatternImage(8, 4, PF::PAL8, 0, 1);
    PersistentDataPtr spData = CopyOf(*spImage, NiPersistentSrcTextureRendererData::NI_DX9);
    spData->SetPalette(spImage->GetPalette());
    NiObjectPtr spLoaded = SaveAndLoad(spData);
    ASSERT_TRUE(spLoaded);
    EXPECT_TRUE(NiIsExactKindOf<NiPersistentSrcTextureRendererData>(spLoaded));
    EXPECT_TRUE(spLoaded->IsEqual(spData));
    EXPECT_TRUE(static_cast<NiPersistentSrcTextureRendererData*>(spLoaded.Get())->GetPalette());

    NiSourceTexturePtr spTexture =
        NiSourceTexture::Create("baked.dds", NiTexture::FormatPrefs(), false, true);
    spTexture->SetPersistentSourceRendererData(spData);
    EXPECT_EQ(spTexture->GetWidth(), 8u);
    spLoaded = SaveAndLoad(spTexture);
    NiSourceTexture* pkLoaded = NiDynamicCast<NiSourceTexture>(spLoaded);
    ASSERT_TRUE(pkLoaded);
    EXPECT_TRUE(pkLoaded->IsEqual(spTexture));
    ASSERT_TRUE(pkLoaded->GetPersistentSourceRendererData());
    EXPECT_EQ(pkLoaded->GetSourcePixelData(), nullptr);
    EXPECT_EQ(pkLoaded->GetHeight(), 4u);
}

TEST_F(PersistentDataTest, EqualityComparesEveryFaceAndBothPalettes) {
    NiPixelDataPtr spImage = NiMakePatternImage(4, 4, PF::PAL8, 1, 6);
    PersistentDataPtr spA = CopyOf(*spImage);
    PersistentDataPtr spB = CopyOf(*spImage);
    EXPECT_TRUE(spA->IsEqual(spB));
    spB->GetPixels(0, 5)[3] ^= 0xFF;  // the last face only
    EXPECT_FALSE(spA->IsEqual(spB));
    spB = CopyOf(*spImage);
    spB->SetPalette(spImage->GetPalette());
    EXPECT_FALSE(spA->IsEqual(spB));
    EXPECT_FALSE(spB->IsEqual(spA));
    spA->SetPalette(spImage->GetPalette());
    EXPECT_TRUE(spA->IsEqual(spB));
    spB->SetTargetPlatform(2);
    EXPECT_FALSE(spA->IsEqual(spB));
    EXPECT_FALSE(spA->IsEqual(spImage));
    EXPECT_FALSE(spA->IsEqual(nullptr));
}

// ------------------------------------------------------------ bad records

struct RecordSpec {
    std::uint32_t m_uiVersion = NifVersion(20, 3, 0, 9);
    std::uint32_t m_uiLevels = 1;
    std::vector<std::uint32_t> m_kOffsets = {0};
    std::uint32_t m_uiFaceSize = 4;
    std::uint32_t m_uiFaces = 1;
    std::uint32_t m_uiPixelBytes = 4;  // written
};

// A top-level persistent-data record of a one-pixel RGBA32 image.
std::vector<std::uint8_t> PersistentFile(const RecordSpec& kSpec) {
    NifFixtureWriter kFile(kSpec.m_uiVersion);
    std::uint16_t usClass = kFile.AddClass("NiPersistentSrcTextureRendererData");
    NifRecordWriter kRec = kFile.Record();
    const NiPixelFormat& kFormat = PF::RGBA32;
    kRec.U32(kFormat.GetFormat()).U8(32).U32(0xFFFFFFFFu).U32(0).U8(1).U32(0);
    if (kSpec.m_uiVersion >= NifVersion(20, 3, 0, 4)) {
        kRec.U8(0);
    }
    for (std::uint32_t c = 0; c < 4; ++c) {
        const NiPixelFormat::Channel& k = kFormat.GetChannel(c);
        kRec.U32(k.m_eComponent).U32(k.m_eRepresentation).U8(k.m_ucBits).U8(k.m_bSigned);
    }
    kRec.U32(0xFFFFFFFFu).U32(kSpec.m_uiLevels).U32(4);
    for (std::uint32_t l = 0; l < kSpec.m_uiLevels && l < 64; ++l) {
        kRec.U32(1).U32(1).U32(l < kSpec.m_kOffsets.size() ? kSpec.m_kOffsets[l] : 0);
    }
    kRec.U32(kSpec.m_uiFaceSize);
    if (kSpec.m_uiVersion >= NifVersion(20, 2, 0, 6)) {
        kRec.U32(kSpec.m_uiFaceSize);
    }
    kRec.U32(kSpec.m_uiFaces).U32(0);
    std::vector<std::uint8_t> kPixels(kSpec.m_uiPixelBytes, 0x5A);
    kRec.Bytes(kPixels.data(), kPixels.size());
    kFile.AddTopObject(kFile.AddObject(usClass, kRec.Data()));
    return kFile.Build();
}

TEST_F(PersistentDataTest, GoodRecordsOfBothLayouts) {
    RecordSpec kSpec;
    ASSERT_TRUE(LoadBytes(PersistentFile(kSpec)));
    auto* pkData = NiDynamicCast<NiPersistentSrcTextureRendererData>(m_pkStream->GetObjectAt(0));
    ASSERT_TRUE(pkData);
    EXPECT_EQ(pkData->GetPixels()[3], 0x5A);
    EXPECT_TRUE(pkData->GetPixelFormat() == PF::RGBA32);

    // Before 20.2.0.6 there is no second face size: it is the face size.
    kSpec.m_uiVersion = NifVersion(20, 2, 0, 5);
    ASSERT_TRUE(LoadBytes(PersistentFile(kSpec)));
    pkData = NiDynamicCast<NiPersistentSrcTextureRendererData>(m_pkStream->GetObjectAt(0));
    ASSERT_TRUE(pkData);
    EXPECT_EQ(pkData->GetPadOffsetInBytes(), 4u);

    kSpec = RecordSpec();
    kSpec.m_uiFaces = 6;
    kSpec.m_uiPixelBytes = 24;
    ASSERT_TRUE(LoadBytes(PersistentFile(kSpec)));
    pkData = NiDynamicCast<NiPersistentSrcTextureRendererData>(m_pkStream->GetObjectAt(0));
    ASSERT_TRUE(pkData);
    EXPECT_EQ(pkData->GetNumFaces(), 6u);
}

TEST_F(PersistentDataTest, BadRecordsFailTheLoad) {
    struct Case {
        const char* m_pcWhat;
        RecordSpec m_kSpec;
    };
    std::vector<Case> kCases;
    auto fnAdd = [&kCases](const char* pcWhat, auto fnChange) {
        Case kCase{pcWhat, RecordSpec()};
        fnChange(kCase.m_kSpec);
        kCases.push_back(kCase);
    };
    fnAdd("16 levels", [](RecordSpec& k) { k.m_uiLevels = 16; });
    fnAdd("a billion levels", [](RecordSpec& k) { k.m_uiLevels = 1000000000u; });
    fnAdd("no faces", [](RecordSpec& k) { k.m_uiFaces = 0; });
    fnAdd("two faces", [](RecordSpec& k) {
        k.m_uiFaces = 2;
        k.m_uiPixelBytes = 8;
    });
    fnAdd("seven faces", [](RecordSpec& k) {
        k.m_uiFaces = 7;
        k.m_uiPixelBytes = 28;
    });
    fnAdd("a level past the face", [](RecordSpec& k) { k.m_kOffsets = {8}; });
    fnAdd("levels out of order", [](RecordSpec& k) {
        k.m_uiLevels = 2;
        k.m_kOffsets = {3, 1};
    });
    fnAdd("short pixels", [](RecordSpec& k) { k.m_uiPixelBytes = 3; });
    fnAdd("a 4 GB face", [](RecordSpec& k) { k.m_uiFaceSize = 0xFFFFFFF0u; });
    fnAdd("six faces of pixels for one", [](RecordSpec& k) { k.m_uiFaces = 6; });
    for (const Case& kCase : kCases) {
        EXPECT_FALSE(LoadBytes(PersistentFile(kCase.m_kSpec))) << kCase.m_pcWhat;
    }
}

// A renderer's own persistent-data class, saved under the base class's name.
class RendererPersistentData : public NiPersistentSrcTextureRendererData {
    NiDeclareRTTI;

public:
    static NiObject* CreateObject() { return new RendererPersistentData; }
    const NiRTTI* GetSaveClassRecord() override { return &NiPersistentSrcTextureRendererData::ms_RTTI; }
};
NiImplementRTTI(RendererPersistentData, NiPersistentSrcTextureRendererData);

TEST_F(PersistentDataTest, TheBaseCreateFunctionCanBePutBack) {
    std::vector<std::uint8_t> kBytes = PersistentFile(RecordSpec());
    NiStream::UnregisterLoader("NiPersistentSrcTextureRendererData");
    NiStream::RegisterLoader("NiPersistentSrcTextureRendererData", &RendererPersistentData::CreateObject);
    ASSERT_TRUE(LoadBytes(kBytes));
    EXPECT_TRUE(NiIsExactKindOf<RendererPersistentData>(m_pkStream->GetObjectAt(0)));
    // A base object with the same data is another class.
    PersistentDataPtr spBase = CopyOf(*NiPixelDataPtr(NiMakePatternImage(1, 1, PF::RGBA32)));
    EXPECT_FALSE(m_pkStream->GetObjectAt(0)->IsEqual(spBase));

    NiPersistentSrcTextureRendererData::RestoreCreateFunction();
    ASSERT_TRUE(LoadBytes(kBytes));
    EXPECT_TRUE(NiIsExactKindOf<NiPersistentSrcTextureRendererData>(m_pkStream->GetObjectAt(0)));
}

// ------------------------------------------------ source textures and renderer

TEST_F(PersistentDataTest, SourceTexturesAskTheCurrentRenderer) {
    NiPixelDataPtr spImage = NiMakePatternImage(16, 8, PF::RGB24);
    // No renderer: creation succeeds without data.
    NiSourceTexturePtr spAlone = NiSourceTexture::Create(spImage, NiTexture::FormatPrefs());
    ASSERT_TRUE(spAlone);
    EXPECT_EQ(spAlone->GetRendererData(), nullptr);

    NiTestRenderer* pkRenderer = new NiTestRenderer;
    NiRendererPtr spRenderer = pkRenderer;
    NiSourceTexturePtr spTexture = NiSourceTexture::Create(spImage, NiTexture::FormatPrefs());
    ASSERT_TRUE(spTexture);
    EXPECT_EQ(pkRenderer->m_kCounts.m_uiCreateSourceTextureData, 1u);
    EXPECT_EQ(pkRenderer->m_pkLastTexture, spTexture);
    ASSERT_TRUE(spTexture->GetRendererData());
    // Static: the pixels go once the renderer has its data; the size stays.
    EXPECT_EQ(spTexture->GetSourcePixelData(), nullptr);
    EXPECT_EQ(spTexture->GetWidth(), 16u);
    EXPECT_EQ(spTexture->GetHeight(), 8u);

    NiSourceTexture::SetPrecache(false);
    NiSourceTexturePtr spLazy = NiSourceTexture::Create(spImage, NiTexture::FormatPrefs());
    NiSourceTexture::SetPrecache(true);
    EXPECT_EQ(pkRenderer->m_kCounts.m_uiCreateSourceTextureData, 1u);
    EXPECT_TRUE(spLazy->GetSourcePixelData());

    pkRenderer->m_kResults.m_bCreateTextureData = false;
    std::uint32_t uiObjects = NiRefObject::GetTotalObjectCount();
    EXPECT_EQ(NiSourceTexture::Create(spImage, NiTexture::FormatPrefs()), nullptr);
    EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiObjects);
    EXPECT_FALSE(spLazy->CreateRendererData());
}

}  // namespace persistent_data_test
