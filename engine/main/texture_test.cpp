#include "engine/main/texture.h"

#include "engine/main/image/image_testutil.h"
#include "engine/main/image/pixel_data_converter.h"
#include "engine/main/image/full_pixel_data_converter.h"
#include "engine/main/source_texture.h"
#include "engine/main/stream_testutil.h"
#include "engine/main/texture_name_map.h"
#include "engine/main/viewer_strings.h"
#include "tools/nif/nif_fixture_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace texture_test {

using PF = NiPixelFormat;
using TextureTest = NiStreamTest;

TEST_F(TextureTest, EveryTextureIsOnTheList) {
    EXPECT_EQ(NiTexture::GetListHead(), nullptr);
    NiSourceTexturePtr spA = NiSourceTexture::Create("a.tga", NiTexture::FormatPrefs());
    EXPECT_EQ(NiTexture::GetListHead(), spA);
    EXPECT_EQ(NiTexture::GetListTail(), spA);
    NiSourceTexturePtr spB = NiSourceTexture::Create("b.tga", NiTexture::FormatPrefs());
    NiSourceTexturePtr spC = NiSourceTexture::Create("c.tga", NiTexture::FormatPrefs());
    EXPECT_EQ(spA->GetListNext(), spB);
    EXPECT_EQ(NiTexture::GetListTail(), spC);
    spA = nullptr;  // the head goes: its neighbour is the head
    EXPECT_EQ(NiTexture::GetListHead(), spB);
    EXPECT_EQ(spB->GetListPrev(), nullptr);
    spC = nullptr;  // the tail goes
    EXPECT_EQ(NiTexture::GetListTail(), spB);
    spB = nullptr;
    EXPECT_EQ(NiTexture::GetListHead(), nullptr);
    EXPECT_EQ(NiTexture::GetListTail(), nullptr);
}

TEST_F(TextureTest, FormatPreferencesDefaults) {
    NiTexture::FormatPrefs kPrefs;
    EXPECT_EQ(kPrefs.m_ePixelLayout, 6u);
    EXPECT_EQ(kPrefs.m_eAlphaFormat, 3u);
    EXPECT_EQ(kPrefs.m_eMipMapped, 2u);
    NiSourceTexturePtr spTexture = NiSourceTexture::Create("x.tga", kPrefs);
    EXPECT_EQ(spTexture->GetFormatPreferences(), kPrefs);
    EXPECT_EQ(spTexture->GetRendererData(), nullptr);
}

class FakeRendererData : public NiTexture::RendererData {
public:
    explicit FakeRendererData(int* piDeleted) : m_piDeleted(piDeleted) {}
    ~FakeRendererData() override { ++*m_piDeleted; }
    std::uint32_t GetWidth() const override { return 7; }
    std::uint32_t GetHeight() const override { return 9; }
    int* m_piDeleted;
};

TEST_F(TextureTest, TheTextureOwnsItsRendererData) {
    int iDeleted = 0;
    NiPixelDataPtr spPixels = new NiPixelData(4, 2, PF::RGB24);
    NiSourceTexturePtr spTexture = NiSourceTexture::Create(spPixels, NiTexture::FormatPrefs());
    EXPECT_EQ(spTexture->GetWidth(), 4u);
    EXPECT_EQ(spTexture->GetHeight(), 2u);
    spTexture->SetRendererData(new FakeRendererData(&iDeleted));
    EXPECT_EQ(spTexture->GetWidth(), 7u);
    spTexture->SetRendererData(new FakeRendererData(&iDeleted));
    EXPECT_EQ(iDeleted, 1);
    spTexture = nullptr;
    EXPECT_EQ(iDeleted, 2);
}

TEST_F(TextureTest, PlaceholdersByReason) {
    EXPECT_EQ(NiTexture::GetPlaceholderPixelData(nullptr, 0x8000000Au), nullptr);
    EXPECT_EQ(NiTexture::GetPlaceholderPixelData(nullptr, 12), nullptr);
    NiPixelData* pkNotFound = NiTexture::GetPlaceholderPixelData(nullptr, NiTexture::FILE_NOT_FOUND);
    ASSERT_TRUE(pkNotFound);
    EXPECT_EQ(NiTexture::GetPlaceholderPixelData(nullptr, 5), pkNotFound);
    EXPECT_STREQ(NiTexture::GetPlaceholderReasonText(NiTexture::FILE_NOT_FOUND), "File not found");
    EXPECT_EQ(pkNotFound->GetWidth(0), 32u);
    EXPECT_TRUE(pkNotFound->GetFormat() == PF::RGBA32);

    // "No 2D match": blue on the diagonal squares, yellow elsewhere.
    NiPixelData* pkNoMatch = NiTexture::CallPlaceholderHook(nullptr, NiTexture::NO_2D_MATCH);
    ASSERT_TRUE(pkNoMatch);
    auto fnPixel = [](NiPixelData* pk, std::uint32_t uiFace, std::uint32_t x, std::uint32_t y) {
        const std::uint8_t* puc = pk->GetPixels(0, uiFace) + (y * 32 + x) * 4;
        return std::vector<std::uint8_t>(puc, puc + 4);
    };
    EXPECT_EQ(fnPixel(pkNoMatch, 0, 0, 0), (std::vector<std::uint8_t>{0, 0, 255, 255}));
    EXPECT_EQ(fnPixel(pkNoMatch, 0, 31, 31), (std::vector<std::uint8_t>{0, 0, 255, 255}));
    EXPECT_EQ(fnPixel(pkNoMatch, 0, 16, 0), (std::vector<std::uint8_t>{255, 255, 0, 255}));
    EXPECT_EQ(fnPixel(pkNoMatch, 0, 0, 16), (std::vector<std::uint8_t>{255, 255, 0, 255}));
    // Cube-map reasons have six faces.
    NiPixelData* pkCube = NiTexture::GetPlaceholderPixelData(nullptr, NiTexture::NO_CUBEMAP_MATCH);
    ASSERT_TRUE(pkCube);
    EXPECT_EQ(pkCube->GetFaceCount(), 6u);
    EXPECT_EQ(fnPixel(pkCube, 5, 20, 3), (std::vector<std::uint8_t>{255, 0, 0, 255}));
    // A code without the top bit takes index 0's colours.
    NiPixelData* pkPlain = NiTexture::GetPlaceholderPixelData(nullptr, 3);
    ASSERT_TRUE(pkPlain);
    EXPECT_EQ(fnPixel(pkPlain, 0, 16, 0), (std::vector<std::uint8_t>{255, 0, 255, 255}));
}

TEST_F(TextureTest, PlaceholdersFollowTheFormat) {
    NiPixelDataPtr spBefore = NiTexture::GetPlaceholderPixelData(nullptr, NiTexture::GENERIC);
    NiTexture::SetPlaceholderFormat(PF::BGR565);
    NiPixelData* pkAfter = NiTexture::GetPlaceholderPixelData(nullptr, NiTexture::GENERIC);
    ASSERT_TRUE(pkAfter);
    EXPECT_NE(pkAfter, spBefore);
    EXPECT_EQ(pkAfter->GetBytesPerPixel(), 2u);
    EXPECT_EQ(pkAfter->GetSizeInBytes(0), 32u * 32u * 2u);
    // Magenta: red 255 << 11 and blue 255, each cut by its mask.
    EXPECT_EQ(pkAfter->GetPixels()[0] | (pkAfter->GetPixels()[1] << 8), 0xF81F);
    EXPECT_TRUE(spBefore->GetFormat() == PF::RGBA32);
    NiTexture::SetPlaceholderFormat(PF::RGBA32);
}

TEST_F(TextureTest, NameMapFindsByNameAndOptionallyByFile) {
    NiTextureNameMapPtr spMap = new NiTextureNameMap;
    NiSourceTexturePtr spA = NiSourceTexture::Create("Textures/Wall.tga", NiTexture::FormatPrefs());
    NiSourceTexturePtr spB = NiSourceTexture::Create("textures\\floor.tga", NiTexture::FormatPrefs());
    EXPECT_STREQ(spA->GetFilename(), "Textures\\Wall.tga");
    spMap->SetTexture("wall", spA);
    EXPECT_EQ(spMap->GetTexture("wall", nullptr), spA);
    EXPECT_EQ(spMap->GetTexture("TEXTURES\\WALL.TGA", nullptr), nullptr);
    spMap->SetSearchAllTextures(true);
    EXPECT_EQ(spMap->GetTexture("TEXTURES\\WALL.TGA", nullptr), spA);
    EXPECT_EQ(spMap->GetTexture("textures\\wall.tga", spA), nullptr);
    EXPECT_EQ(spMap->GetTexture("TEXTURES\\FLOOR.TGA", nullptr), spB);
    spMap->SetTexture("wall", nullptr);
    EXPECT_EQ(spMap->GetCount(), 0u);
}

TEST_F(TextureTest, SourceTexturesLoadTheirFileThroughTheConverter) {
    NiPixelDataConverter::SetGlobal(new NiFullPixelDataConverter);
    NiSourceTexturePtr spTexture =
        NiSourceTexture::Create(NiImageFixturePath("tga_type2_24_im.tga").c_str(), NiTexture::FormatPrefs());
    EXPECT_EQ(spTexture->GetWidth(), 0u);
    spTexture->LoadFromFile();
    ASSERT_TRUE(spTexture->GetSourcePixelData());
    EXPECT_EQ(spTexture->GetWidth(), 5u);
    NiPixelData* pkFirst = spTexture->GetSourcePixelData();
    spTexture->LoadFromFile();  // already loaded: nothing happens
    EXPECT_EQ(spTexture->GetSourcePixelData(), pkFirst);
    spTexture->ReleasePixelData();
    EXPECT_EQ(spTexture->GetSourcePixelData(), nullptr);
}

TEST_F(TextureTest, SourceTextureRecordRoundTrip) {
    NiPixelDataPtr spPixels = NiMakePatternImage(4, 4, PF::PAL8);
    NiTexture::FormatPrefs kPrefs(NiTexture::FormatPrefs::TRUE_COLOR_32, NiTexture::FormatPrefs::SMOOTH,
                                  NiTexture::FormatPrefs::YES);
    NiSourceTexturePtr spInternal = NiSourceTexture::Create(spPixels, kPrefs);
    spInternal->SetName("inside");
    NiObjectPtr spLoaded = SaveAndLoad(spInternal);
    ASSERT_TRUE(spLoaded);
    EXPECT_TRUE(spLoaded->IsEqual(spInternal));
    NiSourceTexture* pkLoaded = NiDynamicCast<NiSourceTexture>(spLoaded);
    ASSERT_TRUE(pkLoaded);
    EXPECT_EQ(pkLoaded->GetFormatPreferences(), kPrefs);
    ASSERT_TRUE(pkLoaded->GetSourcePixelData());
    EXPECT_TRUE(pkLoaded->GetSourcePixelData()->IsEqual(spPixels));

    // A texture with neither pixel data nor persistent data is external.
    NiSourceTexturePtr spExternal = NiSourceTexture::Create("maps\\grass.dds", NiTexture::FormatPrefs());
    NiStream kSave;
    kSave.InsertObject(spExternal);
    std::vector<std::uint8_t> kBytes = SaveBytes(kSave);
    ASSERT_TRUE(LoadBytes(kBytes));
    NiSourceTexture* pkExternal = NiDynamicCast<NiSourceTexture>(m_pkStream->GetObjectAt(0));
    ASSERT_TRUE(pkExternal);
    EXPECT_STREQ(pkExternal->GetFilename(), "maps\\grass.dds");
    EXPECT_EQ(pkExternal->GetSourcePixelData(), nullptr);
    EXPECT_TRUE(pkExternal->IsEqual(spExternal));
}

// The stream form of RGB24 in a file of the version.
void WriteRgb24Format(NifRecordWriter& kRec, std::uint32_t uiVersion) {
    const NiPixelFormat& kFormat = PF::RGB24;
    if (uiVersion < NifVersion(10, 3, 0, 3)) {
        // The old form: format, four masks, bits per pixel, three words.
        kRec.U32(kFormat.GetFormat()).U32(0xFF).U32(0xFF00).U32(0xFF0000).U32(0).U32(24);
        kRec.U32(0).U32(0).U32(0);
        return;
    }
    kRec.U32(kFormat.GetFormat()).U8(24).U32(0xFFFFFFFFu).U32(0).U8(1).U32(0);
    if (uiVersion >= NifVersion(20, 3, 0, 4)) {
        kRec.U8(0);
    }
    for (std::uint32_t c = 0; c < 4; ++c) {
        const NiPixelFormat::Channel& k = kFormat.GetChannel(c);
        kRec.U32(k.m_eComponent).U32(k.m_eRepresentation).U8(k.m_ucBits).U8(k.m_bSigned);
    }
}

// A NiSourceTexture record of an older file version, linking a one-pixel
// image: pixel data, or persistent data when the flag says so.
std::vector<std::uint8_t> OldTextureFile(std::uint32_t uiVersion, std::uint8_t ucPersistentFlag) {
    NifFixtureWriter kFile(uiVersion);
    std::uint16_t usTexture = kFile.AddClass("NiSourceTexture");
    std::uint16_t usImage =
        kFile.AddClass(ucPersistentFlag ? "NiPersistentSrcTextureRendererData" : "NiPixelData");
    NifRecordWriter kRec = kFile.Record();
    if (uiVersion < NifVersion(10, 1, 0, 114)) {
        kRec.U32(0);
    }
    if (uiVersion >= NifVersion(20, 1, 0, 1)) {
        kRec.U32(0xFFFFFFFFu);
    } else {
        kRec.Text("old");
    }
    kRec.U32(0).U32(0xFFFFFFFFu);  // extra data, controller
    kRec.U8(0);                    // internal
    if (uiVersion >= NifVersion(20, 1, 0, 1)) {
        kRec.U32(0xFFFFFFFFu);
    } else {
        kRec.Text("");
    }
    kRec.U32(1);                      // the image
    kRec.U32(2).U32(1).U32(0).U8(1);  // layout, mipmap, alpha, static
    if (uiVersion >= NifVersion(10, 1, 0, 103)) {
        kRec.U8(1);
    }
    if (uiVersion >= NifVersion(20, 2, 0, 4)) {
        kRec.U8(ucPersistentFlag);
    }
    kFile.AddTopObject(kFile.AddObject(usTexture, kRec.Data()));

    NifRecordWriter kPix = kFile.Record();
    if (uiVersion < NifVersion(10, 1, 0, 114)) {
        kPix.U32(0);
    }
    WriteRgb24Format(kPix, uiVersion);
    kPix.U32(0xFFFFFFFFu).U32(1).U32(3).U32(1).U32(1).U32(0).U32(3);
    if (ucPersistentFlag) {
        if (uiVersion >= NifVersion(20, 2, 0, 6)) {
            kPix.U32(3);
        }
        kPix.U32(1).U32(0);  // faces, platform
    } else if (uiVersion >= NifVersion(10, 3, 0, 6)) {
        kPix.U32(1);
    }
    kPix.U8(1).U8(2).U8(3);
    kFile.AddObject(usImage, kPix.Data());
    return kFile.Build();
}

TEST_F(TextureTest, SourceTextureRecordsOfOlderVersions) {
    ASSERT_TRUE(LoadBytes(OldTextureFile(NifVersion(10, 3, 0, 6), 0)));
    NiSourceTexture* pk = NiDynamicCast<NiSourceTexture>(m_pkStream->GetObjectAt(0));
    ASSERT_TRUE(pk);
    EXPECT_TRUE(pk->GetLoadDirectToRendererHint());
    EXPECT_FALSE(pk->GetSourceRendererDataIsPersistent());
    ASSERT_TRUE(pk->GetSourcePixelData());
    EXPECT_EQ(pk->GetFormatPreferences().m_ePixelLayout, 2u);
    EXPECT_EQ(pk->GetFormatPreferences().m_eMipMapped, 1u);
    EXPECT_EQ(pk->GetFormatPreferences().m_eAlphaFormat, 0u);

    ASSERT_TRUE(LoadBytes(OldTextureFile(NifVersion(10, 1, 0, 102), 0)));
    pk = NiDynamicCast<NiSourceTexture>(m_pkStream->GetObjectAt(0));
    ASSERT_TRUE(pk);
    EXPECT_FALSE(pk->GetLoadDirectToRendererHint());
    EXPECT_TRUE(pk->GetSourcePixelData()->GetFormat() == PF::RGB24);

    // The persistent flag of 20.2.0.4 files makes the link persistent data.
    ASSERT_TRUE(LoadBytes(OldTextureFile(NifVersion(20, 2, 0, 4), 1)));
    pk = NiDynamicCast<NiSourceTexture>(m_pkStream->GetObjectAt(0));
    ASSERT_TRUE(pk);
    EXPECT_EQ(pk->GetSourcePixelData(), nullptr);
    ASSERT_NE(pk->GetPersistentSourceRendererData(), nullptr);
    EXPECT_EQ(pk->GetWidth(), 1u);
    EXPECT_EQ(pk->GetPersistentSourceRendererData()->GetPadOffsetInBytes(), 3u);
}

TEST_F(TextureTest, TexturesOfOneFileAreShared) {
    // Names inside files are looked up relative to where the file is (here
    // the working folder): absolute names lose their root.
    char acDir[] = "zat_textures_XXXXXX";
    ASSERT_TRUE(mkdtemp(acDir));
    std::string kFile = std::string(acDir) + "/shared.tga";
    std::ofstream(kFile) << "x";
    NiSourceTexturePtr spA = NiSourceTexture::Create(kFile.c_str(), NiTexture::FormatPrefs());
    NiSourceTexturePtr spB = NiSourceTexture::Create(kFile.c_str(), NiTexture::FormatPrefs());
    NiSourceTexturePtr spMissing =
        NiSourceTexture::Create((std::string(acDir) + "/gone.tga").c_str(), NiTexture::FormatPrefs());
    NiSourceTexturePtr spMissingToo =
        NiSourceTexture::Create((std::string(acDir) + "/gone.tga").c_str(), NiTexture::FormatPrefs());
    NiStream kSave;
    kSave.InsertObject(spA);
    kSave.InsertObject(spB);
    kSave.InsertObject(spMissing);
    kSave.InsertObject(spMissingToo);
    std::vector<std::uint8_t> kBytes = SaveBytes(kSave);
    ASSERT_TRUE(LoadBytes(kBytes));
    ASSERT_EQ(m_pkStream->GetObjectCount(), 4u);
    EXPECT_EQ(m_pkStream->GetObjectAt(0), m_pkStream->GetObjectAt(1));
    EXPECT_NE(m_pkStream->GetObjectAt(2), m_pkStream->GetObjectAt(3));
    std::string kKey = std::string(acDir) + "\\shared.tga";
    EXPECT_EQ(m_pkStream->GetTexture(kKey.c_str()), m_pkStream->GetObjectAt(0));
    delete m_pkStream;
    m_pkStream = nullptr;
    std::remove(kFile.c_str());
    rmdir(acDir);
}

TEST_F(TextureTest, ViewerLinesNameTheClasses) {
    NiSourceTexturePtr spTexture = NiSourceTexture::Create("v.tga", NiTexture::FormatPrefs());
    NiViewerStringsArray kStrings;
    spTexture->GetViewerStrings(&kStrings);
    ASSERT_GE(kStrings.GetSize(), 2u);
    EXPECT_STREQ(kStrings.GetAt(kStrings.GetSize() - 2), "--- NiTexture ---");
    EXPECT_STREQ(kStrings.GetAt(kStrings.GetSize() - 1), "--- NiSourceTexture ---");
}

}  // namespace texture_test
