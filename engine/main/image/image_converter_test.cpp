// Image files through the converters: which reader reads a path, the file
// hook, mipmap chains from several files and the global converter.
#include "engine/main/image/full_pixel_data_converter.h"

#include "engine/engine_testutil.h"
#include "engine/main/image/image_testutil.h"
#include "engine/main/image/targa_image_reader.h"
#include "engine/main/stream.h"
#include "engine/system/file_stream.h"
#include "engine/system/raw_alloc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace image_converter_test {

using PF = NiPixelFormat;
using Bytes = std::vector<std::uint8_t>;

// A top-down 24-bit TGA of a solid colour.
Bytes SolidTga(std::uint16_t usWidth, std::uint16_t usHeight, std::uint8_t ucValue) {
    Bytes k = {0,
               0,
               2,
               0,
               0,
               0,
               0,
               0,
               0,
               0,
               0,
               0,
               std::uint8_t(usWidth),
               std::uint8_t(usWidth >> 8),
               std::uint8_t(usHeight),
               std::uint8_t(usHeight >> 8),
               24,
               0x20};
    k.insert(k.end(), std::size_t{usWidth} * usHeight * 3, ucValue);
    return k;
}

// A reader of ".tga" that counts its calls and reads nothing.
class CountingReader : public NiImageFileReader {
public:
    explicit CountingReader(int* piCalls) : m_piCalls(piCalls) {}
    bool CanReadExtension(const char* pcExtension) const override {
        return MatchExtension(pcExtension, s_apcExtensions, 1);
    }
    NiPixelData* ReadImage(NiBinaryStream&, NiPixelData*) override {
        ++*m_piCalls;
        return nullptr;
    }
    bool ReadImageHeader(NiBinaryStream&, std::uint32_t&, std::uint32_t&, NiPixelFormat&, bool&,
                         std::uint32_t&) override {
        ++*m_piCalls;
        return false;
    }

private:
    static constexpr const char* s_apcExtensions[1] = {".tga"};
    int* m_piCalls;
};

class ImageConverterTest : public NiEngineTest {
protected:
    void SetUp() override {
        NiEngineTest::SetUp();
        char acTemplate[] = "/tmp/zat_images_XXXXXX";
        ASSERT_TRUE(mkdtemp(acTemplate));
        m_kDir = acTemplate;
        m_spConverter = new NiFullPixelDataConverter;
    }
    void TearDown() override {
        m_spConverter = nullptr;
        for (const std::string& k : m_kFiles) {
            std::remove(k.c_str());
        }
        rmdir(m_kDir.c_str());
        NiEngineTest::TearDown();
    }
    std::string Write(const std::string& kName, const Bytes& kBytes) {
        std::string kPath = m_kDir + "/" + kName;
        std::ofstream(kPath, std::ios::binary)
            .write(reinterpret_cast<const char*>(kBytes.data()), static_cast<std::streamsize>(kBytes.size()));
        m_kFiles.push_back(kPath);
        return kPath;
    }

    std::string m_kDir;
    std::vector<std::string> m_kFiles;
    NiRefPtr<NiFullPixelDataConverter> m_spConverter;
};

TEST_F(ImageConverterTest, ReadersInTheirOrder) {
    std::uint32_t uiIndex = 0;
    const char* apcExpected[] = {".bmp", ".dds", ".sgi", ".tga", ".nif"};
    for (NiTListIterator k = m_spConverter->GetImageReaders().GetHeadPos(); k;
         k = m_spConverter->GetImageReaders().GetNextPos(k)) {
        ASSERT_LT(uiIndex, 5u);
        EXPECT_TRUE(m_spConverter->GetImageReaders().Get(k)->CanReadExtension(apcExpected[uiIndex++]));
    }
    EXPECT_EQ(uiIndex, 5u);
}

TEST_F(ImageConverterTest, ExtensionsInAnyCaseFindTheirReader) {
    std::string kPath = Write("PICTURE.TGA", SolidTga(2, 2, 9));
    NiPixelDataPtr spImage = m_spConverter->LoadImageFile(kPath.c_str(), nullptr);
    ASSERT_TRUE(spImage);
    EXPECT_TRUE(spImage->GetFormat() == PF::RGB24);
    EXPECT_EQ(spImage->GetPixels()[0], 9);
    EXPECT_TRUE(m_spConverter->CanLoadImageFile(kPath.c_str()));

    NiPixelFormat kFormat;
    bool bMipmap = true;
    std::uint32_t uiW = 0, uiH = 0, uiFaces = 0;
    ASSERT_TRUE(m_spConverter->QueryImageFile(kPath.c_str(), kFormat, bMipmap, uiW, uiH, uiFaces));
    EXPECT_EQ(uiW, 2u);
    EXPECT_FALSE(bMipmap);
    EXPECT_EQ(uiFaces, 1u);
    EXPECT_FALSE(m_spConverter->QueryImageFile(nullptr, kFormat, bMipmap, uiW, uiH, uiFaces));

    // Every fixture format through the one converter.
    for (const char* pcName :
         {"bmp_24_124_im.bmp", "dds_dxt5_mips_im.dds", "sgi_rle_2_rgba.sgi", "tga_type9_im.tga"}) {
        NiPixelDataPtr spFile = m_spConverter->LoadImageFile(NiImageFixturePath(pcName).c_str(), nullptr);
        EXPECT_TRUE(spFile) << pcName;
    }
}

TEST_F(ImageConverterTest, PathsNoReaderClaims) {
    NiQuietEngineLog kQuiet;
    std::string kNoExtension = Write("picture", SolidTga(1, 1, 1));
    EXPECT_FALSE(m_spConverter->LoadImageFile(kNoExtension.c_str(), nullptr));
    std::string kPng = Write("picture.png", SolidTga(1, 1, 1));
    EXPECT_FALSE(m_spConverter->LoadImageFile(kPng.c_str(), nullptr));
    EXPECT_FALSE(m_spConverter->CanLoadImageFile(kPng.c_str()));
    std::string kLong = m_kDir + "/" + std::string(300, 'a') + ".tga";
    EXPECT_FALSE(m_spConverter->LoadImageFile(kLong.c_str(), nullptr));
    std::string kLongName = m_kDir + "/" + std::string(256, 'b') + ".tga";
    EXPECT_FALSE(m_spConverter->LoadImageFile(kLongName.c_str(), nullptr));
    EXPECT_FALSE(m_spConverter->LoadImageFile(nullptr, nullptr));
}

TEST_F(ImageConverterTest, AMissingFileStopsTheSearch) {
    NiQuietEngineLog kQuiet;
    int iCalls = 0;
    m_spConverter->AddImageReader(new CountingReader(&iCalls));
    std::string kMissing = m_kDir + "/missing.tga";
    EXPECT_FALSE(m_spConverter->LoadImageFile(kMissing.c_str(), nullptr));
    EXPECT_FALSE(m_spConverter->CanLoadImageFile(kMissing.c_str()));
    EXPECT_EQ(iCalls, 0);
    // A file the first claiming reader fails on goes to the next one.
    std::string kBad = Write("bad.tga", Bytes{1, 2, 3});
    EXPECT_FALSE(m_spConverter->LoadImageFile(kBad.c_str(), nullptr));
    EXPECT_EQ(iCalls, 1);
}

namespace hook {
int g_iOpened = 0;
NiBinaryStream* CountingOpen(const char* pcName, NiFileStream::OpenMode eMode, std::uint32_t uiBufferSize) {
    ++g_iOpened;
    return new NiFileStream(pcName, eMode, uiBufferSize);
}
}  // namespace hook

TEST_F(ImageConverterTest, FilesOpenThroughTheEngineHook) {
    std::string kPath = Write("hooked.tga", SolidTga(1, 1, 3));
    hook::g_iOpened = 0;
    NiSetFileOpenHook(&hook::CountingOpen);
    NiPixelDataPtr spImage = m_spConverter->LoadImageFile(kPath.c_str(), nullptr);
    NiSetFileOpenHook(nullptr);
    EXPECT_TRUE(spImage);
    EXPECT_EQ(hook::g_iOpened, 1);
}

TEST_F(ImageConverterTest, TheDestinationIsReusedWhenItFits) {
    std::string kPath = Write("reuse.tga", SolidTga(2, 2, 5));
    NiPixelDataPtr spDest = new NiPixelData(2, 2, PF::RGB24);
    EXPECT_EQ(m_spConverter->LoadImageFile(kPath.c_str(), spDest), spDest);
    EXPECT_EQ(spDest->GetPixels()[0], 5);
    NiPixelDataPtr spOther = new NiPixelData(4, 2, PF::RGB24);
    NiPixelDataPtr spNew = m_spConverter->LoadImageFile(kPath.c_str(), spOther);
    EXPECT_NE(spNew, spOther);
}

TEST_F(ImageConverterTest, MipmapChainsFromFiles) {
    std::string k64 = Write("level0.tga", SolidTga(64, 64, 1));
    std::string k32 = Write("level1.tga", SolidTga(32, 32, 2));
    std::string k16 = Write("level2.tga", SolidTga(16, 16, 3));
    const char* apcPaths[] = {k64.c_str(), k32.c_str(), k16.c_str()};
    NiPixelDataPtr spChain = m_spConverter->LoadMipmapChain(apcPaths, 3, nullptr);
    ASSERT_TRUE(spChain);
    EXPECT_EQ(spChain->GetLevelCount(), 3u);
    EXPECT_EQ(spChain->GetPixels(0)[0], 1);
    EXPECT_EQ(spChain->GetPixels(1)[0], 2);
    EXPECT_EQ(spChain->GetPixels(2)[0], 3);

    NiQuietEngineLog kQuiet;
    const char* apcWrong[] = {k64.c_str(), k16.c_str(), k16.c_str()};
    EXPECT_FALSE(m_spConverter->LoadMipmapChain(apcWrong, 3, nullptr));
    const char* apcHole[] = {k64.c_str(), nullptr, k16.c_str()};
    EXPECT_FALSE(m_spConverter->LoadMipmapChain(apcHole, 3, nullptr));
    EXPECT_FALSE(m_spConverter->LoadMipmapChain(apcPaths, 8, nullptr));
    const char* apcNone[] = {nullptr};
    EXPECT_FALSE(m_spConverter->LoadMipmapChain(apcNone, 1, nullptr));

    // A given first level stands in for file 0.
    NiPixelDataPtr spFirst = new NiPixelData(64, 64, PF::RGB24);
    spFirst->GetPixels()[0] = 42;
    spChain = m_spConverter->LoadMipmapChain(apcPaths, 2, spFirst);
    ASSERT_TRUE(spChain);
    EXPECT_EQ(spChain->GetPixels(0)[0], 42);
}

TEST_F(ImageConverterTest, EngineImageFilesThroughBothConverters) {
    NiPixelDataPtr spSource = NiMakePatternImage(4, 4, PF::RGBA32, 0);
    NiStream kStream;
    kStream.InsertObject(spSource);
    std::string kPath = m_kDir + "/image.nif";
    ASSERT_TRUE(kStream.Save(kPath.c_str()));
    m_kFiles.push_back(kPath);

    NiPixelDataPtr spFull = m_spConverter->LoadImageFile(kPath.c_str(), nullptr);
    ASSERT_TRUE(spFull);
    EXPECT_TRUE(spFull->IsEqual(spSource));
    NiPixelDataConverter* pkBasic = NiPixelDataConverter::GetGlobal();
    ASSERT_TRUE(pkBasic);
    NiPixelDataPtr spBasic = pkBasic->LoadImageFile(kPath.c_str(), nullptr);
    ASSERT_TRUE(spBasic);
    EXPECT_TRUE(spBasic->IsEqual(spSource));
    NiPixelFormat kFormat;
    bool bMipmap = false;
    std::uint32_t uiW = 0, uiH = 0, uiFaces = 0;
    EXPECT_TRUE(pkBasic->QueryImageFile(kPath.c_str(), kFormat, bMipmap, uiW, uiH, uiFaces));
    EXPECT_TRUE(bMipmap);
    std::string kTga = Write("basic.tga", SolidTga(1, 1, 1));
    EXPECT_FALSE(pkBasic->LoadImageFile(kTga.c_str(), nullptr));
}

TEST_F(ImageConverterTest, TheFullConverterReplacesTheBasicOne) {
    NiPixelDataConverter* pkBasic = NiPixelDataConverter::GetGlobal();
    ASSERT_TRUE(pkBasic);
    EXPECT_EQ(dynamic_cast<NiFullPixelDataConverter*>(pkBasic), nullptr);
    std::uint32_t uiObjects = NiRefObject::GetTotalObjectCount();
    NiPixelDataConverter::SetGlobal(new NiFullPixelDataConverter);
    // The basic converter is gone, the full one took its place.
    EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiObjects);
    EXPECT_NE(dynamic_cast<NiFullPixelDataConverter*>(NiPixelDataConverter::GetGlobal()), nullptr);
    EXPECT_EQ(NiPixelDataConverter::GetGlobal()->GetRefCount(), 1u);
    NiPixelDataConverter::SetGlobal(NiPixelDataConverter::GetGlobal());
    EXPECT_EQ(NiPixelDataConverter::GetGlobal()->GetRefCount(), 1u);
}

TEST_F(ImageConverterTest, PlatformNamesPassUnchanged) {
    char* pcName = NiPixelDataConverter::ConvertFilenameToPlatform("textures\\wall.dds");
    ASSERT_TRUE(pcName);
    EXPECT_STREQ(pcName, "textures\\wall.dds");
    NiFree(pcName);
    EXPECT_EQ(NiPixelDataConverter::MakePlatformFilename("a\\b.tga"), "a\\b.tga");
    EXPECT_EQ(NiPixelDataConverter::ConvertFilenameToPlatform(nullptr), nullptr);
}

}  // namespace image_converter_test
