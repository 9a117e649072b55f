// The readers' rules on small hand-built files: extensions, orientation,
// runs, channel expansion, and the files they must refuse.
#include "engine/engine_testutil.h"
#include "engine/main/image/bitmap_image_reader.h"
#include "engine/main/image/dds_image_reader.h"
#include "engine/main/image/image_testutil.h"
#include "engine/main/image/nif_image_reader.h"
#include "engine/main/image/sgi_image_reader.h"
#include "engine/main/image/targa_image_reader.h"
#include "engine/main/stream.h"
#include "engine/system/memory_stream.h"
#include "engine/system/raw_alloc.h"
#include "tools/nif/nif_fixture_writer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

namespace image_reader_test {

using Bytes = std::vector<std::uint8_t>;
using PF = NiPixelFormat;

void PutU16(Bytes& k, std::uint32_t v, bool bBig = false) {
    if (bBig) {
        k.push_back(std::uint8_t(v >> 8));
        k.push_back(std::uint8_t(v));
    } else {
        k.push_back(std::uint8_t(v));
        k.push_back(std::uint8_t(v >> 8));
    }
}

void PutU32(Bytes& k, std::uint32_t v, bool bBig = false) {
    for (int i = 0; i < 4; ++i) {
        k.push_back(std::uint8_t(v >> (bBig ? 24 - 8 * i : 8 * i)));
    }
}

class ImageReaderTest : public NiEngineTest {};

// ----------------------------------------------------------------- extensions

TEST_F(ImageReaderTest, EachReaderClaimsItsExtensionsInAnyCase) {
    NiTargaImageReader kTga;
    NiSgiImageReader kSgi;
    NiDdsImageReader kDds;
    NiBitmapImageReader kBmp;
    NiNifImageReader kNif;
    const NiImageFileReader* apkReaders[] = {&kTga, &kSgi, &kDds, &kBmp, &kNif};
    struct Claim {
        const char* m_pcExtension;
        int m_iReader;  // index into apkReaders, -1 none
    };
    const Claim akClaims[] = {
        {".tga", 0}, {".TGA", 0},  {".Targa", 0}, {".sgi", 1}, {".RGB", 1}, {".rgba", 1},
        {".int", 1}, {".INTA", 1}, {".dds", 2},   {".DdS", 2}, {".bmp", 3}, {".BMP", 3},
        {".nif", 4}, {".NIF", 4},  {".png", -1},  {"tga", -1}, {"", -1},    {".tga2", -1},
    };
    for (const Claim& k : akClaims) {
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(apkReaders[i]->CanReadExtension(k.m_pcExtension), i == k.m_iReader)
                << k.m_pcExtension << " reader " << i;
        }
    }
    EXPECT_FALSE(kTga.CanReadExtension(nullptr));
}

// ------------------------------------------------------------------------ TGA

Bytes TgaHeader(std::uint8_t ucType, std::uint16_t usWidth, std::uint16_t usHeight, std::uint8_t ucDepth,
                std::uint8_t ucDescriptor, std::uint8_t ucMapType = 0, std::uint16_t usFirst = 0,
                std::uint16_t usLength = 0, std::uint8_t ucEntry = 0) {
    Bytes k = {0, ucMapType, ucType};
    PutU16(k, usFirst);
    PutU16(k, usLength);
    k.push_back(ucEntry);
    PutU16(k, 0);
    PutU16(k, 0);
    PutU16(k, usWidth);
    PutU16(k, usHeight);
    k.push_back(ucDepth);
    k.push_back(ucDescriptor);
    return k;
}

TEST_F(ImageReaderTest, TgaRowOrderFollowsTheDescriptor) {
    NiTargaImageReader kReader;
    // Rows in the file: (1,2,3,4)(5,6,7,8) then (9,10,11,12)(13,14,15,16), B G R A.
    Bytes kPixels;
    for (int i = 1; i <= 16; ++i) {
        kPixels.push_back(std::uint8_t(i));
    }
    Bytes kBottomUp = TgaHeader(2, 2, 2, 32, 0x08);
    kBottomUp.insert(kBottomUp.end(), kPixels.begin(), kPixels.end());
    NiPixelDataPtr spImage = NiReadImageBytes(kReader, kBottomUp);
    ASSERT_TRUE(spImage);
    const Bytes kFlipped = {11, 10, 9, 12, 15, 14, 13, 16, 3, 2, 1, 4, 7, 6, 5, 8};
    EXPECT_EQ(Bytes(spImage->GetPixels(), spImage->GetPixels() + 16), kFlipped);

    Bytes kTopDown = TgaHeader(2, 2, 2, 32, 0x28);
    kTopDown.insert(kTopDown.end(), kPixels.begin(), kPixels.end());
    spImage = NiReadImageBytes(kReader, kTopDown);
    ASSERT_TRUE(spImage);
    const Bytes kKept = {3, 2, 1, 4, 7, 6, 5, 8, 11, 10, 9, 12, 15, 14, 13, 16};
    EXPECT_EQ(Bytes(spImage->GetPixels(), spImage->GetPixels() + 16), kKept);
}

TEST_F(ImageReaderTest, TgaRunsRepeatAndCrossRows) {
    NiTargaImageReader kReader;
    // 4 by 2, 24-bit: a run of six, then two literal pixels.
    Bytes k = TgaHeader(10, 4, 2, 24, 0x20);
    k.insert(k.end(), {0x85, 1, 2, 3, 0x01, 4, 5, 6, 7, 8, 9});
    NiPixelDataPtr spImage = NiReadImageBytes(kReader, k);
    ASSERT_TRUE(spImage);
    const std::uint8_t* puc = spImage->GetPixels();
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(puc[i * 3], 3);
        EXPECT_EQ(puc[i * 3 + 2], 1);
    }
    EXPECT_EQ(puc[18], 6);
    EXPECT_EQ(puc[21], 9);
}

TEST_F(ImageReaderTest, TgaSixteenBitPixelsDropTheTopBit) {
    NiTargaImageReader kReader;
    Bytes k = TgaHeader(2, 2, 1, 16, 0x20);
    PutU16(k, 0x7FFF);
    PutU16(k, 0x8000);
    NiPixelDataPtr spImage = NiReadImageBytes(kReader, k);
    ASSERT_TRUE(spImage);
    EXPECT_TRUE(spImage->GetFormat() == PF::RGB24);
    EXPECT_EQ(Bytes(spImage->GetPixels(), spImage->GetPixels() + 6), (Bytes{248, 248, 248, 0, 0, 0}));
}

TEST_F(ImageReaderTest, TgaColourMapsBecomePalettes) {
    NiTargaImageReader kReader;
    Bytes k = TgaHeader(1, 2, 1, 8, 0x20, 1, 0, 256, 24);
    for (int i = 0; i < 256; ++i) {
        k.insert(k.end(), {std::uint8_t(i), std::uint8_t(i + 1), std::uint8_t(i + 2)});
    }
    k.insert(k.end(), {7, 200});
    NiPixelDataPtr spImage = NiReadImageBytes(kReader, k);
    ASSERT_TRUE(spImage);
    EXPECT_TRUE(spImage->GetFormat() == PF::PAL8);
    ASSERT_TRUE(spImage->GetPalette());
    EXPECT_EQ(spImage->GetPalette()->GetNumEntries(), 256u);
    EXPECT_FALSE(spImage->GetPalette()->GetHasAlpha());
    for (std::uint32_t i = 0; i < 256; ++i) {
        EXPECT_EQ(spImage->GetPalette()->GetEntries()[i].m_ucAlpha, 255);
    }
    EXPECT_EQ(spImage->GetPalette()->GetEntries()[7].m_ucRed, 9);  // stored blue first
    EXPECT_EQ(spImage->GetPixels()[1], 200);
}

TEST_F(ImageReaderTest, TgaIndexDepthChoosesTheOutput) {
    NiTargaImageReader kReader;
    // A 16-entry map with 8-bit indices stays 8-bit indices.
    Bytes k8 = TgaHeader(1, 3, 1, 8, 0x20, 1, 0, 16, 32);
    for (int i = 0; i < 16; ++i) {
        k8.insert(k8.end(), {std::uint8_t(i), 0, 0, std::uint8_t(i * 16)});
    }
    k8.insert(k8.end(), {15, 0, 9});
    NiPixelDataPtr spImage = NiReadImageBytes(kReader, k8);
    ASSERT_TRUE(spImage);
    EXPECT_TRUE(spImage->GetFormat() == PF::PALA8);
    EXPECT_EQ(Bytes(spImage->GetPixels(), spImage->GetPixels() + 3), (Bytes{15, 0, 9}));

    // 4-bit indices are PAL4, whatever the map length; each nibble mapped.
    Bytes k4 = TgaHeader(1, 4, 1, 4, 0x20, 1, 1, 20, 24);
    for (int i = 0; i < 20; ++i) {
        k4.insert(k4.end(), {std::uint8_t(i), 0, 0});
    }
    k4.insert(k4.end(), {0x12, 0xF3});
    spImage = NiReadImageBytes(kReader, k4);
    ASSERT_TRUE(spImage);
    EXPECT_TRUE(spImage->GetFormat() == PF::PAL4);
    EXPECT_EQ(Bytes(spImage->GetPixels(), spImage->GetPixels() + 2), (Bytes{0x01, 0xE2}));
}

TEST_F(ImageReaderTest, TgaFilesThatAreRefused) {
    NiQuietEngineLog kQuiet;
    NiTargaImageReader kReader;
    auto fnWithMap = [](std::uint8_t ucIndex, std::uint8_t ucEntrySize, std::uint16_t usFirst) {
        Bytes k = TgaHeader(1, 1, 1, 8, 0x20, 1, usFirst, 4, ucEntrySize);
        k.insert(k.end(), std::size_t{4} * ((ucEntrySize + 7) / 8), 0);
        k.push_back(ucIndex);
        return k;
    };
    struct Bad {
        const char* m_pcName;
        Bytes m_kBytes;
    };
    Bytes kHuge = TgaHeader(2, 65535, 65535, 32, 0x20);
    Bytes kHugeRuns = TgaHeader(10, 65535, 65535, 32, 0x20);
    kHugeRuns.insert(kHugeRuns.end(), {0xFF, 1, 2, 3, 4});
    Bytes kOddFour = TgaHeader(1, 3, 1, 4, 0x20, 1, 0, 16, 24);
    kOddFour.insert(kOddFour.end(), 48 + 2, 0);
    const Bad akBad[] = {
        {"type 0", TgaHeader(0, 1, 1, 24, 0)},
        {"type 32", TgaHeader(32, 1, 1, 24, 0)},
        {"4-bit true colour", TgaHeader(2, 2, 1, 4, 0)},
        {"no row routine",
         [] {
             Bytes k = TgaHeader(2, 1, 1, 12, 0);
             k.push_back(0);
             k.push_back(0);
             return k;
         }()},
        {"colour-mapped without map",
         [] {
             Bytes k = TgaHeader(1, 1, 1, 8, 0);
             k.push_back(0);
             return k;
         }()},
        {"map entries of 12 bits", fnWithMap(0, 12, 0)},
        {"index below the first entry", fnWithMap(1, 24, 2)},
        {"index past the map", fnWithMap(7, 24, 2)},
        {"map ending at 16384",
         [] {
             Bytes k = TgaHeader(1, 1, 1, 8, 0x20, 1, 16000, 383, 8);
             k.insert(k.end(), 384, 0);
             return k;
         }()},
        {"colour-mapped 24-bit indices",
         [] {
             Bytes k = TgaHeader(1, 1, 1, 24, 0x20, 1, 0, 1, 24);
             k.insert(k.end(), 6, 0);
             return k;
         }()},
        {"odd width of 4-bit indices", kOddFour},
        {"dimensions past the file", kHuge},
        {"runs past the file", kHugeRuns},
        {"zero height", TgaHeader(2, 65535, 0, 24, 0x20)},
    };
    for (const Bad& k : akBad) {
        EXPECT_FALSE(NiReadImageBytes(kReader, k.m_kBytes)) << k.m_pcName;
    }
    // The index-depth cases above are refused even after a good read.
    ASSERT_TRUE(NiReadImageBytes(kReader, fnWithMap(2, 24, 2)));
    EXPECT_FALSE(NiReadImageBytes(kReader, fnWithMap(0, 12, 0)));
}

// ------------------------------------------------------------------------ SGI

Bytes SgiHeader(std::uint8_t ucStorage, std::uint8_t ucBpc, std::uint16_t usWidth, std::uint16_t usHeight,
                std::uint16_t usChannels, std::uint16_t usMagic = 474) {
    Bytes k;
    PutU16(k, usMagic, true);
    k.push_back(ucStorage);
    k.push_back(ucBpc);
    PutU16(k, 3, true);
    PutU16(k, usWidth, true);
    PutU16(k, usHeight, true);
    PutU16(k, usChannels, true);
    k.resize(512, 0);
    return k;
}

TEST_F(ImageReaderTest, SgiVerbatimRowsRunBottomToTop) {
    NiSgiImageReader kReader;
    Bytes k = SgiHeader(0, 1, 2, 2, 1);
    k.insert(k.end(), {10, 20, 30, 40});
    NiPixelDataPtr spImage = NiReadImageBytes(kReader, k);
    ASSERT_TRUE(spImage);
    EXPECT_EQ(Bytes(spImage->GetPixels(), spImage->GetPixels() + 12),
              (Bytes{30, 30, 30, 40, 40, 40, 10, 10, 10, 20, 20, 20}));

    Bytes k2 = SgiHeader(0, 2, 1, 1, 2);
    k2.insert(k2.end(), {0x12, 0x34, 0xAB, 0xCD});
    spImage = NiReadImageBytes(kReader, k2);
    ASSERT_TRUE(spImage);
    EXPECT_TRUE(spImage->GetFormat() == PF::RGBA32);
    EXPECT_EQ(Bytes(spImage->GetPixels(), spImage->GetPixels() + 4), (Bytes{0x12, 0x12, 0x12, 0xAB}));
}

Bytes SgiPacked(std::uint16_t usWidth, const Bytes& kLine, std::uint32_t uiStartDelta = 0) {
    Bytes k = SgiHeader(1, 1, usWidth, 1, 1);
    PutU32(k, 512 + 8 + uiStartDelta, true);
    PutU32(k, static_cast<std::uint32_t>(kLine.size()), true);
    k.insert(k.end(), kLine.begin(), kLine.end());
    return k;
}

TEST_F(ImageReaderTest, SgiPackedScanLines) {
    NiSgiImageReader kReader;
    NiPixelDataPtr spImage = NiReadImageBytes(kReader, SgiPacked(3, {0x03, 0x07, 0x00}));
    ASSERT_TRUE(spImage);
    EXPECT_EQ(Bytes(spImage->GetPixels(), spImage->GetPixels() + 9), Bytes(9, 7));
    spImage = NiReadImageBytes(kReader, SgiPacked(2, {0x82, 0x01, 0x02, 0x00}));
    ASSERT_TRUE(spImage);
    EXPECT_EQ(Bytes(spImage->GetPixels(), spImage->GetPixels() + 6), (Bytes{1, 1, 1, 2, 2, 2}));
    // A line whose packets run past its bytes stops there.
    spImage = NiReadImageBytes(kReader, SgiPacked(4, {0x84, 0x01, 0x02}));
    ASSERT_TRUE(spImage);
    EXPECT_EQ(Bytes(spImage->GetPixels(), spImage->GetPixels() + 12),
              (Bytes{1, 1, 1, 2, 2, 2, 0, 0, 0, 0, 0, 0}));
}

TEST_F(ImageReaderTest, SgiZeroChannelsPassTheHeaderButReadNothing) {
    NiQuietEngineLog kQuiet;
    NiSgiImageReader kReader;
    std::uint32_t uiW = 0, uiH = 0, uiFaces = 0;
    NiPixelFormat kFormat;
    bool bMipmap = true;
    Bytes kFile = SgiHeader(1, 2, 46341, 748, 0);
    EXPECT_TRUE(NiReadImageHeaderBytes(kReader, kFile, uiW, uiH, kFormat, bMipmap, uiFaces));
    EXPECT_EQ(uiW, 46341u);
    EXPECT_TRUE(kFormat == PF::RGB24);
    EXPECT_FALSE(NiReadImageBytes(kReader, kFile));
}

TEST_F(ImageReaderTest, SgiFilesThatAreRefused) {
    NiQuietEngineLog kQuiet;
    NiSgiImageReader kReader;
    Bytes kStartInHeader = SgiHeader(1, 1, 1, 1, 1);
    PutU32(kStartInHeader, 100, true);
    PutU32(kStartInHeader, 2, true);
    kStartInHeader.insert(kStartInHeader.end(), {0x01, 0x05, 0x00});
    Bytes kPastData = SgiPacked(2, {0x02, 0x05, 0x00}, 1000);
    Bytes kHugeVerbatim = SgiHeader(0, 2, 65535, 65535, 4);
    Bytes kHugeLines = SgiHeader(1, 1, 65535, 2, 1);
    PutU32(kHugeLines, 512 + 16, true);
    PutU32(kHugeLines, 512 + 16, true);
    PutU32(kHugeLines, 2, true);
    PutU32(kHugeLines, 2, true);
    kHugeLines.insert(kHugeLines.end(), {0x7F, 0x01});
    struct Bad {
        const char* m_pcName;
        Bytes m_kBytes;
    };
    const Bad akBad[] = {
        {"little-endian magic", SgiHeader(0, 1, 1, 1, 1, 0xDA01)},
        {"storage 2", SgiHeader(2, 1, 1, 1, 1)},
        {"five channels", SgiHeader(0, 1, 1, 1, 5)},
        {"three bytes per channel", SgiHeader(0, 3, 1, 1, 1)},
        {"scan line inside the tables", kStartInHeader},
        {"scan line past the data", kPastData},
        {"verbatim data past the file", kHugeVerbatim},
        {"packed lines too short for the width", kHugeLines},
        {"zero width", SgiHeader(0, 1, 0, 5, 3)},
    };
    for (const Bad& k : akBad) {
        EXPECT_FALSE(NiReadImageBytes(kReader, k.m_kBytes)) << k.m_pcName;
    }
}

// ------------------------------------------------------------------------ DDS

struct DdsFields {
    std::uint32_t m_uiWidth = 4;
    std::uint32_t m_uiHeight = 4;
    std::uint32_t m_uiMips = 1;
    std::uint32_t m_uiFlags = 0x1007;
    std::uint32_t m_uiDepth = 0;
    std::uint32_t m_uiPFFlags = 0x4;
    std::uint32_t m_uiCode = 0x31545844;  // "DXT1"
    std::uint32_t m_uiBits = 0;
    std::uint32_t m_auiMasks[4] = {};
    std::uint32_t m_uiCaps1 = 0x1000;
    std::uint32_t m_uiCaps2 = 0;
};

Bytes DdsFile(const DdsFields& k, std::uint32_t uiPixelBytes) {
    Bytes kOut = {'D', 'D', 'S', ' '};
    const std::uint32_t auiFields[31] = {124,
                                         k.m_uiFlags,
                                         k.m_uiHeight,
                                         k.m_uiWidth,
                                         0,
                                         k.m_uiDepth,
                                         k.m_uiMips,
                                         0,
                                         0,
                                         0,
                                         0,
                                         0,
                                         0,
                                         0,
                                         0,
                                         0,
                                         0,
                                         0,
                                         32,
                                         k.m_uiPFFlags,
                                         k.m_uiCode,
                                         k.m_uiBits,
                                         k.m_auiMasks[0],
                                         k.m_auiMasks[1],
                                         k.m_auiMasks[2],
                                         k.m_auiMasks[3],
                                         k.m_uiCaps1,
                                         k.m_uiCaps2,
                                         0,
                                         0,
                                         0};
    for (std::uint32_t ui : auiFields) {
        PutU32(kOut, ui);
    }
    for (std::uint32_t i = 0; i < uiPixelBytes; ++i) {
        kOut.push_back(std::uint8_t(i));
    }
    return kOut;
}

TEST_F(ImageReaderTest, DdsMipmapLevels) {
    NiDdsImageReader kReader;
    DdsFields kFields;
    kFields.m_uiWidth = kFields.m_uiHeight = 64;
    kFields.m_uiMips = 7;
    kFields.m_uiCaps1 = 0x8 | 0x1000 | 0x400000;
    NiPixelDataPtr spImage = NiReadImageBytes(kReader, DdsFile(kFields, 2048 + 512 + 128 + 32 + 24));
    ASSERT_TRUE(spImage);
    EXPECT_TRUE(spImage->GetFormat() == PF::DXT1);
    const std::uint32_t auiSizes[] = {2048, 512, 128, 32, 8, 8, 8};
    ASSERT_EQ(spImage->GetLevelCount(), 7u);
    for (std::uint32_t l = 0; l < 7; ++l) {
        EXPECT_EQ(spImage->GetSizeInBytes(l), auiSizes[l]);
    }
    std::uint32_t uiW, uiH, uiFaces;
    NiPixelFormat kFormat;
    bool bMipmap = false;
    ASSERT_TRUE(NiReadImageHeaderBytes(kReader, DdsFile(kFields, 0), uiW, uiH, kFormat, bMipmap, uiFaces));
    EXPECT_TRUE(bMipmap);

    // A count of 1, or no complex bit, is one level.
    DdsFields kOne = kFields;
    kOne.m_uiMips = 1;
    ASSERT_TRUE(NiReadImageHeaderBytes(kReader, DdsFile(kOne, 0), uiW, uiH, kFormat, bMipmap, uiFaces));
    EXPECT_FALSE(bMipmap);
    DdsFields kSimple = kFields;
    kSimple.m_uiCaps1 = 0x1000 | 0x400000;
    spImage = NiReadImageBytes(kReader, DdsFile(kSimple, 2048));
    ASSERT_TRUE(spImage);
    EXPECT_EQ(spImage->GetLevelCount(), 1u);
    // A count of 0 is the full chain.
    DdsFields kFull = kFields;
    kFull.m_uiMips = 0;
    spImage = NiReadImageBytes(kReader, DdsFile(kFull, 2048 + 512 + 128 + 32 + 24));
    ASSERT_TRUE(spImage);
    EXPECT_EQ(spImage->GetLevelCount(), 7u);
}

TEST_F(ImageReaderTest, DdsUncompressedLayouts) {
    NiDdsImageReader kReader;
    DdsFields kRgb;
    kRgb.m_uiWidth = 2;
    kRgb.m_uiHeight = 1;
    kRgb.m_uiPFFlags = 0x40;
    kRgb.m_uiBits = 24;
    kRgb.m_auiMasks[0] = 0xFF0000;
    kRgb.m_auiMasks[1] = 0xFF00;
    kRgb.m_auiMasks[2] = 0xFF;
    NiPixelDataPtr spImage = NiReadImageBytes(kReader, DdsFile(kRgb, 6));
    ASSERT_TRUE(spImage);
    EXPECT_TRUE(spImage->GetFormat() == PF::RGB24);
    EXPECT_EQ(Bytes(spImage->GetPixels(), spImage->GetPixels() + 6), (Bytes{2, 1, 0, 5, 4, 3}));

    DdsFields kArgb = kRgb;
    kArgb.m_uiPFFlags = 0x41;
    kArgb.m_uiBits = 32;
    kArgb.m_auiMasks[3] = 0xFF000000u;
    spImage = NiReadImageBytes(kReader, DdsFile(kArgb, 8));
    ASSERT_TRUE(spImage);
    EXPECT_TRUE(spImage->GetFormat() == PF::RGBA32);
    EXPECT_EQ(Bytes(spImage->GetPixels(), spImage->GetPixels() + 4), (Bytes{2, 1, 0, 3}));
    DdsFields kXrgb = kArgb;
    kXrgb.m_uiPFFlags = 0x40;
    spImage = NiReadImageBytes(kReader, DdsFile(kXrgb, 8));
    ASSERT_TRUE(spImage);
    EXPECT_EQ(spImage->GetPixels()[3], 255);
}

TEST_F(ImageReaderTest, DdsFilesThatAreRefused) {
    NiQuietEngineLog kQuiet;
    NiDdsImageReader kReader;
    DdsFields kCube;
    kCube.m_uiCaps1 = 0x1008;
    kCube.m_uiCaps2 = 0x200 | 0xFC00;
    ASSERT_TRUE(NiReadImageBytes(kReader, DdsFile(kCube, 6 * 8)));
    struct Bad {
        const char* m_pcName;
        Bytes m_kBytes;
    };
    DdsFields kMissingFace = kCube;
    kMissingFace.m_uiCaps2 &= ~0x1000u;
    DdsFields kVolume = kCube;
    kVolume.m_uiCaps2 = 0x200000;
    DdsFields kDepth;
    kDepth.m_uiFlags |= 0x800000;
    kDepth.m_uiDepth = 4;
    DdsFields kDxt2;
    kDxt2.m_uiCode = 0x32545844;
    DdsFields kFlags;
    kFlags.m_uiFlags = 0x1006;
    DdsFields kNoKind;
    kNoKind.m_uiPFFlags = 0x2;
    DdsFields kBits8;
    kBits8.m_uiPFFlags = 0x40;
    kBits8.m_uiBits = 8;
    kBits8.m_auiMasks[0] = 0xE0;
    DdsFields kNoCaps;
    kNoCaps.m_uiCaps1 = 0;
    DdsFields kTooManyLevels;
    kTooManyLevels.m_uiMips = 4;  // 4 by 4 has three
    kTooManyLevels.m_uiCaps1 = 0x401008;
    DdsFields kHuge;
    kHuge.m_uiWidth = kHuge.m_uiHeight = 0x10000;
    DdsFields kZero;
    kZero.m_uiWidth = 0;
    DdsFields kSplitMask;
    kSplitMask.m_uiPFFlags = 0x40;
    kSplitMask.m_uiBits = 16;
    kSplitMask.m_auiMasks[0] = 0xF00F;
    Bytes kNotDds = DdsFile(DdsFields{}, 8);
    kNotDds[0] = 'X';
    const Bad akBad[] = {
        {"cube map missing a face", DdsFile(kMissingFace, 6 * 8)},
        {"volume", DdsFile(kVolume, 8)},
        {"depth", DdsFile(kDepth, 8)},
        {"DXT2", DdsFile(kDxt2, 8)},
        {"flags without 0x1007", DdsFile(kFlags, 8)},
        {"neither code nor RGB", DdsFile(kNoKind, 8)},
        {"8-bit colour", DdsFile(kBits8, 8)},
        {"no texture caps", DdsFile(kNoCaps, 8)},
        {"more levels than the chain", DdsFile(kTooManyLevels, 64)},
        {"dimensions past the file", DdsFile(kHuge, 64)},
        {"zero width", DdsFile(kZero, 64)},
        {"split colour mask", DdsFile(kSplitMask, 64)},
        {"not a DDS", kNotDds},
    };
    for (const Bad& k : akBad) {
        EXPECT_FALSE(NiReadImageBytes(kReader, k.m_kBytes)) << k.m_pcName;
    }
}

// ------------------------------------------------------------------------ BMP

struct BmpFields {
    std::int32_t m_iWidth = 3;
    std::int32_t m_iHeight = 2;
    std::uint16_t m_usBits = 24;
    std::uint32_t m_uiCompression = 0;
    std::uint32_t m_uiColors = 0;
    std::uint32_t m_uiInfoSize = 40;
};

Bytes BmpFile(const BmpFields& k, const Bytes& kColors, const Bytes& kPixels) {
    Bytes kOut = {'B', 'M'};
    std::uint32_t uiOffset = 14 + k.m_uiInfoSize + static_cast<std::uint32_t>(kColors.size());
    PutU32(kOut, uiOffset + static_cast<std::uint32_t>(kPixels.size()));
    PutU32(kOut, 0);
    PutU32(kOut, uiOffset);
    PutU32(kOut, k.m_uiInfoSize);
    PutU32(kOut, static_cast<std::uint32_t>(k.m_iWidth));
    PutU32(kOut, static_cast<std::uint32_t>(k.m_iHeight));
    PutU16(kOut, 1);
    PutU16(kOut, k.m_usBits);
    PutU32(kOut, k.m_uiCompression);
    PutU32(kOut, 0);
    PutU32(kOut, 0);
    PutU32(kOut, 0);
    PutU32(kOut, k.m_uiColors);
    PutU32(kOut, 0);
    kOut.resize(14 + k.m_uiInfoSize, 0);
    kOut.insert(kOut.end(), kColors.begin(), kColors.end());
    kOut.insert(kOut.end(), kPixels.begin(), kPixels.end());
    return kOut;
}

TEST_F(ImageReaderTest, BmpRowsPaddingAndOrder) {
    NiBitmapImageReader kReader;
    // 3 by 2, 24-bit: rows of 9 bytes padded to 12, bottom row first.
    Bytes kPixels = {1,  2,  3,  4,  5,  6,  7,  8,  9,  0xEE, 0xEE, 0xEE,
                     11, 12, 13, 14, 15, 16, 17, 18, 19, 0xEE, 0xEE, 0xEE};
    BmpFields kFields;
    NiPixelDataPtr spImage = NiReadImageBytes(kReader, BmpFile(kFields, {}, kPixels));
    ASSERT_TRUE(spImage);
    EXPECT_EQ(Bytes(spImage->GetPixels(), spImage->GetPixels() + 18),
              (Bytes{13, 12, 11, 16, 15, 14, 19, 18, 17, 3, 2, 1, 6, 5, 4, 9, 8, 7}));
    BmpFields kTopDown = kFields;
    kTopDown.m_iHeight = -2;
    spImage = NiReadImageBytes(kReader, BmpFile(kTopDown, {}, kPixels));
    ASSERT_TRUE(spImage);
    EXPECT_EQ(spImage->GetPixels()[0], 3);
}

TEST_F(ImageReaderTest, BmpFourBitRowsAndPalettes) {
    NiBitmapImageReader kReader;
    BmpFields kFields;
    kFields.m_iWidth = 5;
    kFields.m_iHeight = 1;
    kFields.m_usBits = 4;
    Bytes kColors;
    for (int i = 0; i < 16; ++i) {
        kColors.insert(kColors.end(), {std::uint8_t(i), std::uint8_t(i + 16), std::uint8_t(i + 32), 0});
    }
    NiPixelDataPtr spImage = NiReadImageBytes(kReader, BmpFile(kFields, kColors, {0x12, 0x34, 0x5F, 0}));
    ASSERT_TRUE(spImage);
    EXPECT_TRUE(spImage->GetFormat() == PF::PAL8);
    EXPECT_EQ(Bytes(spImage->GetPixels(), spImage->GetPixels() + 5), (Bytes{1, 2, 3, 4, 5}));
    ASSERT_TRUE(spImage->GetPalette());
    EXPECT_EQ(spImage->GetPalette()->GetNumEntries(), 256u);
    EXPECT_EQ(spImage->GetPalette()->GetEntries()[2].m_ucRed, 34);
    EXPECT_EQ(spImage->GetPalette()->GetEntries()[2].m_ucBlue, 2);

    // 8-bit with colours used 0: a 256-entry table, alphas 255, mipmapped.
    BmpFields k8 = kFields;
    k8.m_usBits = 8;
    Bytes kColors8(256 * 4, 9);
    spImage = NiReadImageBytes(kReader, BmpFile(k8, kColors8, {0, 1, 2, 3, 4, 0, 0, 0}));
    ASSERT_TRUE(spImage);
    for (std::uint32_t i = 0; i < 256; ++i) {
        EXPECT_EQ(spImage->GetPalette()->GetEntries()[i].m_ucAlpha, 255);
    }
    std::uint32_t uiW, uiH, uiFaces;
    NiPixelFormat kFormat;
    bool bMipmap = false;
    ASSERT_TRUE(
        NiReadImageHeaderBytes(kReader, BmpFile(k8, kColors8, {}), uiW, uiH, kFormat, bMipmap, uiFaces));
    EXPECT_TRUE(bMipmap);
}

TEST_F(ImageReaderTest, BmpFilesThatAreRefused) {
    NiQuietEngineLog kQuiet;
    NiBitmapImageReader kReader;
    struct Bad {
        const char* m_pcName;
        BmpFields m_kFields;
    };
    BmpFields kBase;
    auto fnWith = [&](auto fnChange) {
        BmpFields k = kBase;
        fnChange(k);
        return k;
    };
    const Bad akBad[] = {
        {"run-length 8-bit", fnWith([](BmpFields& k) {
             k.m_uiCompression = 1;
             k.m_usBits = 8;
         })},
        {"run-length 4-bit", fnWith([](BmpFields& k) {
             k.m_uiCompression = 2;
             k.m_usBits = 4;
         })},
        {"16 bits", fnWith([](BmpFields& k) { k.m_usBits = 16; })},
        {"1 bit", fnWith([](BmpFields& k) { k.m_usBits = 1; })},
        {"negative width", fnWith([](BmpFields& k) { k.m_iWidth = -3; })},
        {"height INT_MIN", fnWith([](BmpFields& k) { k.m_iHeight = INT_MIN; })},
        {"300 colours", fnWith([](BmpFields& k) {
             k.m_usBits = 8;
             k.m_uiColors = 300;
         })},
        {"12-byte core header", fnWith([](BmpFields& k) { k.m_uiInfoSize = 12; })},
        {"dimensions past the file", fnWith([](BmpFields& k) {
             k.m_iWidth = 100000;
             k.m_iHeight = 100000;
         })},
        {"zero height and a huge width", fnWith([](BmpFields& k) {
             k.m_iWidth = 0x03000005;
             k.m_iHeight = 0;
         })},
    };
    Bytes kPixels(24, 0);
    ASSERT_TRUE(NiReadImageBytes(kReader, BmpFile(kBase, {}, kPixels)));
    for (const Bad& k : akBad) {
        EXPECT_FALSE(
            NiReadImageBytes(kReader, BmpFile(k.m_kFields, Bytes(k.m_kFields.m_uiColors * 4, 0), kPixels)))
            << k.m_pcName;
    }
    Bytes kNotBmp = BmpFile(kBase, {}, kPixels);
    kNotBmp[1] = 'A';
    EXPECT_FALSE(NiReadImageBytes(kReader, kNotBmp));
}

// ---------------------------------------------------------------- engine files

Bytes SaveObjects(std::initializer_list<NiObject*> kObjects) {
    NiStream kStream;
    for (NiObject* pk : kObjects) {
        kStream.InsertObject(pk);
    }
    char* pcBuffer = nullptr;
    std::uint32_t uiSize = 0;
    Bytes kBytes;
    if (kStream.Save(pcBuffer, uiSize)) {
        kBytes.assign(pcBuffer, pcBuffer + uiSize);
    }
    NiFree(pcBuffer);
    return kBytes;
}

TEST_F(ImageReaderTest, EngineImageFilesHoldOnePixelData) {
    NiQuietEngineLog kQuiet;
    NiNifImageReader kReader;
    NiPixelDataPtr spSource = NiMakePatternImage(4, 4, PF::RGBA32, 0);
    Bytes kGood = SaveObjects({spSource});
    NiPixelDataPtr spImage = NiReadImageBytes(kReader, kGood);
    ASSERT_TRUE(spImage);
    EXPECT_TRUE(spImage->IsEqual(spSource));
    std::uint32_t uiW = 0, uiH = 0, uiFaces = 0;
    NiPixelFormat kFormat;
    bool bMipmap = false;
    ASSERT_TRUE(NiReadImageHeaderBytes(kReader, kGood, uiW, uiH, kFormat, bMipmap, uiFaces));
    EXPECT_EQ(uiW, 4u);
    EXPECT_TRUE(bMipmap);
    EXPECT_EQ(uiFaces, 1u);
    EXPECT_TRUE(kFormat == PF::RGBA32);

    NiPalettePtr spPalette = new NiPalette;
    EXPECT_FALSE(NiReadImageBytes(kReader, SaveObjects({spPalette})));
    NiPixelDataPtr spSecond = NiMakePatternImage(2, 2, PF::RGB24);
    EXPECT_FALSE(NiReadImageBytes(kReader, SaveObjects({spSource, spSecond})));
    EXPECT_FALSE(NiReadImageBytes(kReader, Bytes{1, 2, 3}));
}

}  // namespace image_reader_test
