#include "engine/main/source_cube_map.h"

#include "engine/engine_testutil.h"
#include "engine/main/cloning_process.h"
#include "engine/main/image/full_pixel_data_converter.h"
#include "engine/main/image/image_testutil.h"
#include "engine/main/renderer_testutil.h"
#include "engine/main/stream_testutil.h"
#include "engine/main/viewer_strings.h"
#include "tools/nif/nif_fixture_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace source_cube_map_test {

using PF = NiPixelFormat;

class SourceCubeMapTest : public NiStreamTest {
protected:
    void TearDown() override {
        NiSourceTexture::SetPrecache(true);
        NiStreamTest::TearDown();
    }

    // A cube map holding the image, made without touching any renderer.
    static NiSourceCubeMap* MakeCube(NiPixelData* pkImage, const char* pcName = "cube.dds") {
        NiSourceTexture::SetPrecache(false);
        NiSourceCubeMap* pkCube = NiSourceCubeMap::Create(pcName, nullptr);
        NiSourceTexture::SetPrecache(true);
        pkCube->SetSourcePixelData(pkImage);
        return pkCube;
    }
};

// ---------------------------------------------------------------- creation

TEST_F(SourceCubeMapTest, CreationReadsTheFileAndAsksTheRenderer) {
    NiPixelDataConverter::SetGlobal(new NiFullPixelDataConverter);
    NiTestRenderer* pkRenderer = new NiTestRenderer;
    NiRendererPtr spRenderer = pkRenderer;
    std::string kPath = NiImageFixturePath("dds_cube_dxt1.dds");

    NiSourceCubeMapPtr spCube = NiSourceCubeMap::Create(kPath.c_str(), pkRenderer);
    ASSERT_TRUE(spCube);
    ASSERT_TRUE(spCube->GetSourcePixelData());
    EXPECT_EQ(spCube->GetSourcePixelData()->GetFaceCount(), 6u);
    EXPECT_EQ(pkRenderer->m_kCounts.m_uiCreateSourceCubeMapData, 1u);
    EXPECT_EQ(pkRenderer->m_kCounts.m_uiCreateSourceTextureData, 0u);
    EXPECT_EQ(pkRenderer->m_pkLastTexture, spCube);
    EXPECT_TRUE(spCube->GetRendererData());

    // Precache off: the name is kept, nothing is read, the renderer is not asked.
    NiSourceTexture::SetPrecache(false);
    NiSourceCubeMapPtr spLater = NiSourceCubeMap::Create("maps/sky.dds", pkRenderer);
    ASSERT_TRUE(spLater);
    EXPECT_STREQ(spLater->GetFilename(), "maps\\sky.dds");
    EXPECT_EQ(spLater->GetSourcePixelData(), nullptr);
    EXPECT_EQ(pkRenderer->m_kCounts.m_uiCreateSourceCubeMapData, 1u);
    NiSourceTexture::SetPrecache(true);

    // Without a renderer argument nothing asks for device data.
    NiSourceCubeMapPtr spNoRenderer = NiSourceCubeMap::Create(kPath.c_str(), nullptr);
    ASSERT_TRUE(spNoRenderer);
    EXPECT_EQ(pkRenderer->m_kCounts.m_uiCreateSourceCubeMapData, 1u);

    // A refusal leaves nothing behind.
    pkRenderer->m_kResults.m_bCreateTextureData = false;
    std::uint32_t uiObjects = NiRefObject::GetTotalObjectCount();
    EXPECT_EQ(NiSourceCubeMap::Create(kPath.c_str(), pkRenderer), nullptr);
    EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiObjects);
}

TEST_F(SourceCubeMapTest, AnImageWithoutSixFacesIsNotKept) {
    NiPixelDataConverter::SetGlobal(new NiFullPixelDataConverter);
    NiQuietEngineLog kQuiet;
    NiSourceCubeMapPtr spCube =
        NiSourceCubeMap::Create(NiImageFixturePath("tga_type2_24_im.tga").c_str(), nullptr);
    ASSERT_TRUE(spCube);
    EXPECT_EQ(spCube->GetSourcePixelData(), nullptr);
    EXPECT_EQ(NiQuietEngineLog::GetCount(), 1);
    // A missing file is no error of the cube map's: no image, no line.
    NiSourceCubeMapPtr spMissing = NiSourceCubeMap::Create("no/such/cube.dds", nullptr);
    EXPECT_EQ(spMissing->GetSourcePixelData(), nullptr);
    EXPECT_EQ(NiQuietEngineLog::GetCount(), 1);
}

TEST_F(SourceCubeMapTest, CombiningSixFaces) {
    std::vector<NiPixelDataPtr> kFaces;
    for (std::uint32_t f = 0; f < 6; ++f) {
        kFaces.push_back(NiMakePatternImage(4, 2, PF::RGBA32, 2, 1, f + 1));
    }
    auto fnCombine = [&kFaces]() {
        NiPixelData* apk[6];
        for (std::uint32_t f = 0; f < 6; ++f) {
            apk[f] = kFaces[f];
        }
        return NiPixelDataPtr(NiSourceCubeMap::CombineFaces(apk));
    };
    NiPixelDataPtr spCube = fnCombine();
    ASSERT_TRUE(spCube);
    EXPECT_EQ(spCube->GetFaceCount(), 6u);
    EXPECT_EQ(spCube->GetLevelCount(), 2u);
    EXPECT_EQ(spCube->GetWidth(0), 4u);
    for (std::uint32_t f = 0; f < 6; ++f) {
        for (std::uint32_t l = 0; l < 2; ++l) {
            EXPECT_EQ(std::vector<std::uint8_t>(spCube->GetPixels(l, f),
                                                spCube->GetPixels(l, f) + spCube->GetSizeInBytes(l)),
                      std::vector<std::uint8_t>(kFaces[f]->GetPixels(l),
                                                kFaces[f]->GetPixels(l) + kFaces[f]->GetSizeInBytes(l)))
                << "face " << f << " level " << l;
        }
    }

    // Every face must match face 0.
    struct Case {
        const char* m_pcWhat;
        NiPixelData* m_pkFace4;
    };
    const Case akCases[] = {
        {"missing", nullptr},
        {"other size", NiMakePatternImage(2, 2, PF::RGBA32, 2, 1)},
        {"other format", NiMakePatternImage(4, 2, PF::RGB24, 2, 1)},
        {"other levels", NiMakePatternImage(4, 2, PF::RGBA32, 1, 1)},
    };
    NiPixelDataPtr spGood = kFaces[4];
    for (const Case& kCase : akCases) {
        kFaces[4] = kCase.m_pkFace4;
        EXPECT_EQ(fnCombine(), nullptr) << kCase.m_pcWhat;
    }
    kFaces[4] = spGood;
}

// ---------------------------------------------------------------- streaming

TEST_F(SourceCubeMapTest, RecordRoundTrip) {
    NiSourceCubeMapPtr spCube = MakeCube(NiMakePatternImage(8, 8, PF::RGBA32, 0, 6));
    spCube->SetName("sky");
    NiObjectPtr spLoaded = SaveAndLoad(spCube);
    ASSERT_TRUE(spLoaded);
    NiSourceCubeMap* pkLoaded = NiDynamicCast<NiSourceCubeMap>(spLoaded);
    ASSERT_TRUE(pkLoaded);
    EXPECT_TRUE(pkLoaded->IsEqual(spCube));
    ASSERT_TRUE(pkLoaded->GetSourcePixelData());
    EXPECT_EQ(pkLoaded->GetSourcePixelData()->GetFaceCount(), 6u);
    EXPECT_STREQ(pkLoaded->GetFilename(), "cube.dds");

    // A plain texture of the same image is another class.
    NiSourceTexturePtr spPlain =
        NiSourceTexture::Create(spCube->GetSourcePixelData(), NiTexture::FormatPrefs());
    spPlain->SetName("sky");
    EXPECT_FALSE(spPlain->IsEqual(spCube));
    EXPECT_FALSE(spCube->IsEqual(spPlain));

    // Cube maps are shared by clones.
    NiCloningProcess kCloning;
    EXPECT_EQ(spCube->CreateClone(kCloning), spCube);
}

TEST_F(SourceCubeMapTest, LoadingAsksTheRendererForCubeData) {
    NiSourceCubeMapPtr spCube = MakeCube(NiMakePatternImage(4, 4, PF::RGBA32, 1, 6));
    NiStream kSave;
    kSave.InsertObject(spCube);
    std::vector<std::uint8_t> kBytes = SaveBytes(kSave);
    NiTestRenderer* pkRenderer = new NiTestRenderer;
    NiRendererPtr spRenderer = pkRenderer;
    ASSERT_TRUE(LoadBytes(kBytes));
    EXPECT_EQ(pkRenderer->m_kCounts.m_uiCreateSourceCubeMapData, 1u);
    EXPECT_EQ(pkRenderer->m_kCounts.m_uiCreateSourceTextureData, 0u);
    NiSourceCubeMap* pkLoaded = NiDynamicCast<NiSourceCubeMap>(m_pkStream->GetObjectAt(0));
    ASSERT_TRUE(pkLoaded);
    EXPECT_EQ(pkLoaded->GetWidth(), 4u);

    NiSourceTexture::SetPrecache(false);
    ASSERT_TRUE(LoadBytes(kBytes));
    EXPECT_EQ(pkRenderer->m_kCounts.m_uiCreateSourceCubeMapData, 1u);
    delete m_pkStream;
    m_pkStream = nullptr;
}

TEST_F(SourceCubeMapTest, AnImageOfOneFaceFailsTheLoad) {
    NiSourceCubeMapPtr spCube = MakeCube(NiMakePatternImage(4, 4, PF::RGBA32, 1, 1));
    NiStream kSave;
    kSave.InsertObject(spCube);
    std::vector<std::uint8_t> kBytes = SaveBytes(kSave);
    ASSERT_FALSE(kBytes.empty());
    EXPECT_FALSE(LoadBytes(kBytes));
    EXPECT_EQ(m_pkStream->GetObjectCount(), 0u);
}

// ----------------------------------------------------- the older layout

constexpr std::uint32_t OLD_VERSION = NifVersion(10, 2, 0, 0);

// A one-level RGB24 face of w x h whose bytes are all the value.
std::vector<std::uint8_t> OldFaceRecord(std::uint32_t uiWidth, std::uint32_t uiHeight, std::uint8_t ucValue) {
    NifRecordWriter kRec;
    kRec.U32(PF::RGB24.GetFormat()).U32(0xFF).U32(0xFF00).U32(0xFF0000).U32(0).U32(24);
    kRec.U32(0).U32(0).U32(0);
    std::uint32_t uiSize = uiWidth * uiHeight * 3;
    kRec.U32(0xFFFFFFFFu).U32(1).U32(3).U32(uiWidth).U32(uiHeight).U32(0).U32(uiSize);
    std::vector<std::uint8_t> kPixels(uiSize, ucValue);
    kRec.Bytes(kPixels.data(), kPixels.size());
    return kRec.Data();
}

// A cube map of the older layout: six face names (empty for none) and six
// face links (indices into the face records, none, or SELF_LINK for the cube
// record itself).
constexpr std::uint32_t SELF_LINK = 0xFFFFFFFEu;
std::vector<std::uint8_t> OldCubeFile(std::uint8_t ucExternal, const std::vector<std::string>& kNames,
                                      const std::vector<std::uint32_t>& kLinks,
                                      const std::vector<std::vector<std::uint8_t>>& kFaceRecords) {
    NifFixtureWriter kFile(OLD_VERSION);
    std::uint16_t usCube = kFile.AddClass("NiSourceCubeMap");
    std::uint16_t usPixels = kFile.AddClass("NiPixelData");
    NifRecordWriter kRec = kFile.Record();
    kRec.Text("cube").U32(0).U32(0xFFFFFFFFu);  // name, extra data, controller
    kRec.U8(ucExternal);
    for (const std::string& kName : kNames) {
        kRec.Text(kName);
    }
    for (std::uint32_t uiLink : kLinks) {
        kRec.U32(uiLink == 0xFFFFFFFFu ? uiLink : uiLink == SELF_LINK ? 0 : uiLink + 1);
    }
    kRec.U32(2).U32(1).U32(0).U8(0);  // layout, mipmap, alpha, static
    kFile.AddTopObject(kFile.AddObject(usCube, kRec.Data()));
    for (const auto& kFace : kFaceRecords) {
        kFile.AddObject(usPixels, kFace);
    }
    return kFile.Build();
}

TEST_F(SourceCubeMapTest, OlderFilesLinkSixFacesThatAreCombined) {
    std::vector<std::vector<std::uint8_t>> kFaces;
    for (std::uint8_t f = 0; f < 6; ++f) {
        kFaces.push_back(OldFaceRecord(2, 2, static_cast<std::uint8_t>(10 + f)));
    }
    std::vector<std::string> kNoNames(6);
    ASSERT_TRUE(LoadBytes(OldCubeFile(0, kNoNames, {0, 1, 2, 3, 4, 5}, kFaces)));
    NiSourceCubeMap* pkCube = NiDynamicCast<NiSourceCubeMap>(m_pkStream->GetObjectAt(0));
    ASSERT_TRUE(pkCube);
    EXPECT_STREQ(pkCube->GetName(), "cube");
    EXPECT_FALSE(pkCube->GetStatic());
    EXPECT_EQ(pkCube->GetFormatPreferences().m_ePixelLayout, 2u);
    NiPixelData* pkImage = pkCube->GetSourcePixelData();
    ASSERT_TRUE(pkImage);
    EXPECT_EQ(pkImage->GetFaceCount(), 6u);
    for (std::uint32_t f = 0; f < 6; ++f) {
        EXPECT_EQ(pkImage->GetPixels(0, f)[0], 10 + f);
        EXPECT_EQ(pkImage->GetPixels(0, f)[11], 10 + f);
    }

    // The same faces in another order give that order.
    ASSERT_TRUE(LoadBytes(OldCubeFile(0, kNoNames, {5, 4, 3, 2, 1, 0}, kFaces)));
    pkCube = NiDynamicCast<NiSourceCubeMap>(m_pkStream->GetObjectAt(0));
    ASSERT_TRUE(pkCube && pkCube->GetSourcePixelData());
    EXPECT_EQ(pkCube->GetSourcePixelData()->GetPixels(0, 0)[0], 15);

    // Saving writes the current layout, which loads back equal.
    NiObjectPtr spOld = pkCube;
    NiObjectPtr spCopy = SaveAndLoad(spOld);
    ASSERT_TRUE(spCopy);
    EXPECT_TRUE(spCopy->IsEqual(spOld));
}

TEST_F(SourceCubeMapTest, OlderFilesWithFacesThatDoNotMatchFailTheLoad) {
    std::vector<std::string> kNoNames(6);
    struct Case {
        const char* m_pcWhat;
        std::vector<std::uint32_t> m_kLinks;
        std::vector<std::uint32_t> m_kSizes;  // side of each face record
    };
    const Case akCases[] = {
        {"a smaller face", {0, 1, 2, 3, 4, 5}, {2, 2, 2, 1, 2, 2}},
        {"a missing face", {0, 1, 0xFFFFFFFFu, 3, 4, 5}, {2, 2, 2, 2, 2, 2}},
    };
    for (const Case& kCase : akCases) {
        std::vector<std::vector<std::uint8_t>> kFaces;
        for (std::uint32_t uiSide : kCase.m_kSizes) {
            kFaces.push_back(OldFaceRecord(uiSide, uiSide, 1));
        }
        EXPECT_FALSE(LoadBytes(OldCubeFile(0, kNoNames, kCase.m_kLinks, kFaces))) << kCase.m_pcWhat;
        EXPECT_EQ(m_pkStream->GetObjectCount(), 0u) << kCase.m_pcWhat;
    }
    // A link that is not pixel data fails too.
    std::vector<std::vector<std::uint8_t>> kFaces;
    for (std::uint32_t f = 0; f < 6; ++f) {
        kFaces.push_back(OldFaceRecord(2, 2, 1));
    }
    EXPECT_FALSE(LoadBytes(OldCubeFile(0, kNoNames, {0, 1, 2, 3, 4, SELF_LINK}, kFaces)));
}

TEST_F(SourceCubeMapTest, OlderFilesNamingMissingFaceFilesGiveNoImage) {
    NiQuietEngineLog kQuiet;
    std::vector<std::string> kNames = {"px.tga", "nx.tga", "", "ny.tga", "pz.tga", "nz.tga"};
    std::vector<std::uint32_t> kNoLinks(6, 0xFFFFFFFFu);
    ASSERT_TRUE(LoadBytes(OldCubeFile(1, kNames, kNoLinks, {})));
    NiSourceCubeMap* pkCube = NiDynamicCast<NiSourceCubeMap>(m_pkStream->GetObjectAt(0));
    ASSERT_TRUE(pkCube);
    EXPECT_EQ(pkCube->GetSourcePixelData(), nullptr);
    EXPECT_EQ(NiQuietEngineLog::GetCount(), 1);
}

TEST_F(SourceCubeMapTest, ViewerLinesNameTheClasses) {
    NiSourceCubeMapPtr spCube = MakeCube(nullptr);
    NiViewerStringsArray kStrings;
    spCube->GetViewerStrings(&kStrings);
    ASSERT_GE(kStrings.GetSize(), 3u);
    EXPECT_STREQ(kStrings.GetAt(kStrings.GetSize() - 2), "--- NiSourceTexture ---");
    EXPECT_STREQ(kStrings.GetAt(kStrings.GetSize() - 1), "--- NiSourceCubeMap ---");
}

}  // namespace source_cube_map_test
