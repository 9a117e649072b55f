// Pixel-exact decoding of the committed image files made by ImageMagick, PIL
// and the fixture script (see fixtures/make_fixtures.py).
#include "engine/engine_testutil.h"
#include "engine/main/image/bitmap_image_reader.h"
#include "engine/main/image/dds_image_reader.h"
#include "engine/main/image/full_pixel_data_converter.h"
#include "engine/main/image/image_testutil.h"
#include "engine/main/image/sgi_image_reader.h"
#include "engine/main/image/targa_image_reader.h"

#include <gtest/gtest.h>

#include <memory>

namespace image_fixture_test {

enum class ReaderKind { TGA, SGI, DDS, BMP };

struct FixtureCase {
    const char* m_pcName;
    ReaderKind m_eReader;
    const NiPixelFormat* m_pkFormat;
    std::uint32_t m_uiWidth;
    std::uint32_t m_uiHeight;
    std::uint32_t m_uiLevels;
    std::uint32_t m_uiFaces;
};

std::unique_ptr<NiImageFileReader> MakeReader(ReaderKind eKind) {
    switch (eKind) {
        case ReaderKind::TGA:
            return std::make_unique<NiTargaImageReader>();
        case ReaderKind::SGI:
            return std::make_unique<NiSgiImageReader>();
        case ReaderKind::DDS:
            return std::make_unique<NiDdsImageReader>();
        case ReaderKind::BMP:
            return std::make_unique<NiBitmapImageReader>();
    }
    return nullptr;
}

using PF = NiPixelFormat;

const FixtureCase g_akCases[] = {
    // TGA: types 1, 2, 3, 9, 10, 11.
    {"tga_type1_im.tga", ReaderKind::TGA, &PF::PAL8, 5, 3, 1, 1},
    {"tga_type1_pil.tga", ReaderKind::TGA, &PF::PAL8, 5, 3, 1, 1},
    {"tga_type1_index16.tga", ReaderKind::TGA, &PF::RGBA32, 3, 2, 1, 1},
    {"tga_type2_16.tga", ReaderKind::TGA, &PF::RGB24, 4, 2, 1, 1},
    {"tga_type2_24_im.tga", ReaderKind::TGA, &PF::RGB24, 5, 3, 1, 1},
    {"tga_type2_32_im.tga", ReaderKind::TGA, &PF::RGBA32, 5, 3, 1, 1},
    {"tga_type2_32_topdown_pil.tga", ReaderKind::TGA, &PF::RGBA32, 5, 3, 1, 1},
    {"tga_type3_im.tga", ReaderKind::TGA, &PF::RGB24, 5, 3, 1, 1},
    {"tga_type9_im.tga", ReaderKind::TGA, &PF::PAL8, 5, 3, 1, 1},
    {"tga_type9_pil.tga", ReaderKind::TGA, &PF::PAL8, 5, 3, 1, 1},
    {"tga_type10_im.tga", ReaderKind::TGA, &PF::RGB24, 5, 3, 1, 1},
    {"tga_type10_pil.tga", ReaderKind::TGA, &PF::RGB24, 5, 3, 1, 1},
    {"tga_type11_im.tga", ReaderKind::TGA, &PF::RGB24, 5, 3, 1, 1},
    {"tga_type11_pil.tga", ReaderKind::TGA, &PF::RGB24, 5, 3, 1, 1},
    // SGI: verbatim and run-length, one and two bytes per channel.
    {"sgi_verbatim_1_grey_im.sgi", ReaderKind::SGI, &PF::RGB24, 5, 3, 1, 1},
    {"sgi_verbatim_1_rgb_im.sgi", ReaderKind::SGI, &PF::RGB24, 5, 3, 1, 1},
    {"sgi_verbatim_1_rgb_pil.sgi", ReaderKind::SGI, &PF::RGB24, 5, 3, 1, 1},
    {"sgi_verbatim_2_rgb_im.sgi", ReaderKind::SGI, &PF::RGB24, 5, 3, 1, 1},
    {"sgi_verbatim_2_grey_pil.sgi", ReaderKind::SGI, &PF::RGB24, 5, 3, 1, 1},
    {"sgi_verbatim_2_greyalpha.sgi", ReaderKind::SGI, &PF::RGBA32, 5, 3, 1, 1},
    {"sgi_rle_1_grey_im.sgi", ReaderKind::SGI, &PF::RGB24, 5, 3, 1, 1},
    {"sgi_rle_1_rgba_im.sgi", ReaderKind::SGI, &PF::RGBA32, 5, 3, 1, 1},
    {"sgi_rle_1_greyalpha.sgi", ReaderKind::SGI, &PF::RGBA32, 5, 3, 1, 1},
    {"sgi_rle_2_rgba.sgi", ReaderKind::SGI, &PF::RGBA32, 5, 3, 1, 1},
    {"sgi_rle_2_grey.sgi", ReaderKind::SGI, &PF::RGB24, 16, 3, 1, 1},
    // DDS: DXT1 and DXT5 with mipmaps, uncompressed, cube map, big-endian.
    {"dds_dxt1_mips_im.dds", ReaderKind::DDS, &PF::DXT1, 8, 8, 4, 1},
    {"dds_dxt5_mips_im.dds", ReaderKind::DDS, &PF::DXT5, 8, 8, 4, 1},
    {"dds_a8r8g8b8_im.dds", ReaderKind::DDS, &PF::RGBA32, 5, 3, 1, 1},
    {"dds_a8r8g8b8_mips_im.dds", ReaderKind::DDS, &PF::RGBA32, 8, 8, 4, 1},
    {"dds_r8g8b8_im.dds", ReaderKind::DDS, &PF::RGB24, 5, 3, 1, 1},
    {"dds_x8r8g8b8.dds", ReaderKind::DDS, &PF::RGBA32, 5, 3, 1, 1},
    {"dds_r5g6b5.dds", ReaderKind::DDS, &PF::RGB24, 4, 2, 1, 1},
    {"dds_r5g6b5_bigendian.dds", ReaderKind::DDS, &PF::RGB24, 4, 2, 1, 1},
    {"dds_a1r5g5b5.dds", ReaderKind::DDS, &PF::RGBA32, 4, 2, 1, 1},
    {"dds_cube_dxt1.dds", ReaderKind::DDS, &PF::DXT1, 4, 4, 1, 6},
    // BMP: 4, 8, 24 and 32 bits with 40-, 108- and 124-byte headers.
    {"bmp_4_40_im.bmp", ReaderKind::BMP, &PF::PAL8, 5, 3, 1, 1},
    {"bmp_4_108.bmp", ReaderKind::BMP, &PF::PAL8, 5, 3, 1, 1},
    {"bmp_4_124_im.bmp", ReaderKind::BMP, &PF::PAL8, 5, 3, 1, 1},
    {"bmp_8_40_pil.bmp", ReaderKind::BMP, &PF::PAL8, 7, 4, 1, 1},
    {"bmp_8_108.bmp", ReaderKind::BMP, &PF::PAL8, 7, 4, 1, 1},
    {"bmp_24_40_im.bmp", ReaderKind::BMP, &PF::RGB24, 5, 3, 1, 1},
    {"bmp_24_108.bmp", ReaderKind::BMP, &PF::RGB24, 5, 3, 1, 1},
    {"bmp_24_124_im.bmp", ReaderKind::BMP, &PF::RGB24, 5, 3, 1, 1},
    {"bmp_24_topdown.bmp", ReaderKind::BMP, &PF::RGB24, 5, 3, 1, 1},
    {"bmp_32_40_pil.bmp", ReaderKind::BMP, &PF::RGBA32, 5, 3, 1, 1},
    {"bmp_32_108.bmp", ReaderKind::BMP, &PF::RGBA32, 5, 3, 1, 1},
    {"bmp_32_124_im.bmp", ReaderKind::BMP, &PF::RGBA32, 5, 3, 1, 1},
};

class ImageFixtureTest : public NiEngineTest, public ::testing::WithParamInterface<FixtureCase> {};

TEST_P(ImageFixtureTest, DecodesToTheExpectedPixels) {
    const FixtureCase& k = GetParam();
    std::vector<std::uint8_t> kBytes = NiReadImageFixture(k.m_pcName);
    std::vector<std::uint8_t> kExpected = NiReadImageFixture(std::string(k.m_pcName) + ".rgba");
    ASSERT_FALSE(kBytes.empty());
    ASSERT_FALSE(kExpected.empty());
    std::unique_ptr<NiImageFileReader> pkReader = MakeReader(k.m_eReader);

    std::uint32_t uiWidth = 0, uiHeight = 0, uiFaces = 0;
    NiPixelFormat kFormat;
    bool bMipmap = false;
    ASSERT_TRUE(NiReadImageHeaderBytes(*pkReader, kBytes, uiWidth, uiHeight, kFormat, bMipmap, uiFaces));
    EXPECT_EQ(uiWidth, k.m_uiWidth);
    EXPECT_EQ(uiHeight, k.m_uiHeight);
    EXPECT_EQ(uiFaces, k.m_uiFaces);
    EXPECT_TRUE(kFormat == *k.m_pkFormat);

    NiPixelDataPtr spImage = NiReadImageBytes(*pkReader, kBytes);
    ASSERT_TRUE(spImage);
    EXPECT_TRUE(spImage->GetFormat() == *k.m_pkFormat);
    EXPECT_EQ(spImage->GetWidth(0), k.m_uiWidth);
    EXPECT_EQ(spImage->GetHeight(0), k.m_uiHeight);
    EXPECT_EQ(spImage->GetLevelCount(), k.m_uiLevels);
    EXPECT_EQ(spImage->GetFaceCount(), k.m_uiFaces);
    NiPixelDataPtr spShown = spImage;
    if (spImage->GetFormat().IsCompressed()) {
        spShown = NiFullPixelDataConverter::DecompressBlocks(*spImage);
        ASSERT_TRUE(spShown);
    }
    EXPECT_EQ(NiPixelsAsRGBA(*spShown), kExpected);
}

INSTANTIATE_TEST_SUITE_P(Files, ImageFixtureTest, ::testing::ValuesIn(g_akCases),
                         [](const ::testing::TestParamInfo<FixtureCase>& kInfo) {
                             std::string kName = kInfo.param.m_pcName;
                             for (char& c : kName) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) {
                                     c = '_';
                                 }
                             }
                             return kName;
                         });

// A file cut short never decodes from bytes that are not there: every cut
// that drops pixel bytes fails cleanly; only trailing bytes past the image
// (the TGA footer PIL writes) may go without changing the pixels.
TEST_P(ImageFixtureTest, EveryTruncationIsRefused) {
    const FixtureCase& k = GetParam();
    std::vector<std::uint8_t> kBytes = NiReadImageFixture(k.m_pcName);
    std::unique_ptr<NiImageFileReader> pkReader = MakeReader(k.m_eReader);
    NiPixelDataPtr spFull = NiReadImageBytes(*pkReader, kBytes);
    ASSERT_TRUE(spFull);
    NiQuietEngineLog kQuiet;
    bool bSucceeded = false;
    std::size_t stFirst = kBytes.size();
    for (std::size_t st = 0; st < kBytes.size(); ++st) {
        std::vector<std::uint8_t> kPiece(kBytes.begin(), kBytes.begin() + static_cast<std::ptrdiff_t>(st));
        NiPixelDataPtr spImage = NiReadImageBytes(*pkReader, kPiece);
        if (spImage) {
            if (!bSucceeded) {
                stFirst = st;
            }
            bSucceeded = true;
            EXPECT_TRUE(spImage->IsEqual(spFull)) << k.m_pcName << " cut to " << st;
        } else {
            EXPECT_FALSE(bSucceeded) << k.m_pcName << " fails at " << st << " after " << stFirst;
        }
    }
    // Only a TGA footer (26 bytes) may follow the pixels.
    EXPECT_GE(stFirst + 26, kBytes.size()) << k.m_pcName;
    if (k.m_eReader != ReaderKind::TGA) {
        EXPECT_EQ(stFirst, kBytes.size()) << k.m_pcName;
    }
}

TEST_F(NiEngineTest, FloatDdsKeepsItsFormatAndBytes) {
    std::vector<std::uint8_t> kBytes = NiReadImageFixture("dds_rgba16f.dds");
    NiDdsImageReader kReader;
    NiPixelDataPtr spImage = NiReadImageBytes(kReader, kBytes);
    ASSERT_TRUE(spImage);
    EXPECT_TRUE(spImage->GetFormat() == NiPixelFormat::RGBA64H);
    ASSERT_EQ(spImage->GetSizeInBytes(0), 32u);
    EXPECT_TRUE(std::equal(kBytes.end() - 32, kBytes.end(), spImage->GetPixels(0, 0)));
}

}  // namespace image_fixture_test
