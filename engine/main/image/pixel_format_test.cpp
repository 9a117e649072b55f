#include "engine/main/image/pixel_format.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace pixel_format_test {

using PF = NiPixelFormat;

TEST(PixelFormatTest, DefaultIsAnEightBitPaletteIndex) {
    NiPixelFormat k;
    EXPECT_EQ(k.GetFlags(), 1u);
    EXPECT_EQ(k.GetBitsPerPixel(), 8u);
    EXPECT_EQ(k.GetFormat(), PF::FORMAT_PAL);
    EXPECT_EQ(k.GetRendererHint(), PF::NO_RENDERER_HINT);
    EXPECT_EQ(k.GetChannel(0).m_eComponent, PF::COMP_INDEX);
    EXPECT_EQ(k.GetChannel(0).m_eRepresentation, PF::REP_INDEX);
    EXPECT_EQ(k.GetChannel(1).m_eComponent, PF::COMP_EMPTY);
    EXPECT_EQ(k.GetChannel(1).m_eRepresentation, PF::REP_UNKNOWN);
    EXPECT_TRUE(k == PF::PAL8);
}

TEST(PixelFormatTest, EqualityIgnoresExtraDataAndAnUnsetHint) {
    NiPixelFormat kA = PF::RGBA32;
    NiPixelFormat kB = PF::RGBA32;
    kB.SetExtraData(77);
    EXPECT_TRUE(kA == kB);
    kB.SetRendererHint(21);
    EXPECT_TRUE(kA == kB);
    kA.SetRendererHint(22);
    EXPECT_FALSE(kA == kB);
    NiPixelFormat kC = PF::RGBA32;
    NiPixelFormat::Channel kFields = kC.GetChannel(2);
    kFields.m_eRepresentation = PF::REP_HALF;
    kC.SetChannel(2, kFields);
    EXPECT_TRUE(kC != PF::RGBA32);
    // Byte order is part of the format.
    EXPECT_TRUE(PF::RGBA64H != PF::RGBA64H_BE);
}

TEST(PixelFormatTest, PredefinedFormatsAreDistinctExceptWhereTheTableRepeats) {
    std::uint32_t uiCount = 0;
    const NiPixelFormat::Named* pkNamed = NiPixelFormat::GetPredefinedFormats(uiCount);
    EXPECT_EQ(uiCount, 68u);
    for (std::uint32_t i = 0; i < uiCount; ++i) {
        for (std::uint32_t j = i + 1; j < uiCount; ++j) {
            EXPECT_FALSE(*pkNamed[i].m_pkFormat == *pkNamed[j].m_pkFormat)
                << pkNamed[i].m_pcName << " " << pkNamed[j].m_pcName;
        }
    }
}

struct MaskCase {
    const NiPixelFormat* m_pkFormat;
    std::uint32_t m_eComponent;
    std::uint32_t m_uiMask;
};

TEST(PixelFormatTest, MasksOfTheChannels) {
    const MaskCase akCases[] = {
        {&PF::RGB24, PF::COMP_ALPHA, 0},
        {&PF::RGBA32, PF::COMP_ALPHA, 0xFF000000u},
        {&PF::RGBA32, PF::COMP_RED, 0xFFu},
        {&PF::BGR565, PF::COMP_GREEN, 0x07E0u},
        {&PF::BGR565, PF::COMP_RED, 0xF800u},
        {&PF::BGRA5551, PF::COMP_ALPHA, 0x8000u},
        {&PF::ARGB32, PF::COMP_BLUE, 0xFF000000u},
        {&PF::R32F, PF::COMP_RED, 0xFFFFFFFFu},
        // Channels past the low 32 bits of wide pixels have no 32-bit mask.
        {&PF::RGBA64H, PF::COMP_ALPHA, 0},
        {&PF::RGBA128F, PF::COMP_ALPHA, 0},
        {&PF::RGBA128F, PF::COMP_GREEN, 0},
        // Packed from the top: the 32-bit mask's bytes reversed and shifted.
        {&PF::BGR565_BE, PF::COMP_BLUE, 0x1F00u},
        {&PF::R32F_BE, PF::COMP_RED, 0xFFFFFFFFu},
        {&PF::RGBA64H_BE, PF::COMP_RED, 0xFFFF0000u},
        {&PF::DXT1, PF::COMP_COMPRESSED, 0},
    };
    for (const MaskCase& k : akCases) {
        EXPECT_EQ(k.m_pkFormat->GetMask(k.m_eComponent), k.m_uiMask) << k.m_eComponent;
    }
}

TEST(PixelFormatTest, ChannelCountsAndComponents) {
    EXPECT_EQ(PF::RGB24.GetNumComponents(), 3u);
    EXPECT_EQ(PF::RGBA32.GetNumComponents(), 4u);
    std::uint32_t eComponent = 0, eRep = 0;
    std::uint8_t ucBits = 9;
    bool bSigned = true;
    EXPECT_FALSE(PF::RGB24.GetComponent(3, eComponent, eRep, ucBits, bSigned));
    EXPECT_EQ(eComponent, PF::COMP_EMPTY);
    EXPECT_EQ(eRep, PF::REP_UNKNOWN);
    EXPECT_EQ(ucBits, 0u);
    EXPECT_FALSE(bSigned);
    EXPECT_TRUE(PF::BUMP16.GetComponent(1, eComponent, eRep, ucBits, bSigned));
    EXPECT_EQ(eComponent, PF::COMP_OFFSET_V);
    EXPECT_TRUE(bSigned);
    EXPECT_EQ(PF::BGR565.GetBits(PF::COMP_GREEN), 6u);
    EXPECT_EQ(PF::RGB24.GetBits(PF::COMP_ALPHA), 0u);
}

TEST(PixelFormatTest, ChannelMaskRecords) {
    NiPixelChannelMasks kBump;
    PF::BUMP16.GetChannelMasks(kBump);
    for (std::uint32_t c = 0; c < 4; ++c) {
        EXPECT_EQ(kBump.m_auiMask[c], 0u);
        EXPECT_EQ(kBump.m_aucLoss[c], 8u);
    }
    NiPixelChannelMasks k565;
    PF::BGR565.GetChannelMasks(k565);
    EXPECT_EQ(k565.m_aucShift[NiPixelChannelMasks::RED], 11u);
    EXPECT_EQ(k565.m_aucShift[NiPixelChannelMasks::GREEN], 5u);
    EXPECT_EQ(k565.m_aucShift[NiPixelChannelMasks::BLUE], 0u);
    EXPECT_EQ(k565.m_aucLoss[NiPixelChannelMasks::GREEN], 2u);
    EXPECT_EQ(k565.m_aucLoss[NiPixelChannelMasks::ALPHA], 8u);
    NiPixelChannelMasks kBE;
    PF::BGR565_BE.GetChannelMasks(kBE);
    EXPECT_EQ(kBE.m_aucShift[NiPixelChannelMasks::BLUE], 11u);
    EXPECT_EQ(kBE.m_aucShift[NiPixelChannelMasks::RED], 0u);
}

struct FromMasksCase {
    std::uint8_t m_ucBits;
    std::uint32_t m_auiMasks[4];
    const NiPixelFormat* m_pkExpected;  // null: refused
};

TEST(PixelFormatTest, FormatsFromColourMasks) {
    const FromMasksCase akCases[] = {
        {16, {0xF800, 0x07E0, 0x001F, 0}, &PF::BGR565},
        {16, {0x7C00, 0x03E0, 0x001F, 0x8000}, &PF::BGRA5551},
        {16, {0x0F00, 0x00F0, 0x000F, 0xF000}, &PF::BGRA4444},
        {16, {0x7C00, 0x03E0, 0x001F, 0}, &PF::BGRX5551},
        {24, {0xFF0000, 0xFF00, 0xFF, 0}, &PF::BGR24},
        {24, {0xFF, 0xFF00, 0xFF0000, 0}, &PF::RGB24},
        {32, {0xFF, 0xFF00, 0xFF0000, 0xFF000000u}, &PF::RGBA32},
        {32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000u}, &PF::BGRA32},
        {32, {0xFF0000, 0xFF00, 0xFF, 0}, &PF::BGRX32},
        {32, {0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000u}, &PF::BGRA1010102},
        // Refused: a split mask, overlapping masks, a mask outside the pixel.
        {16, {0xF00F, 0x07E0, 0x001F, 0}, nullptr},
        {16, {0xF800, 0xFFE0, 0x001F, 0}, nullptr},
        {16, {0xF8000, 0x07E0, 0x001F, 0}, nullptr},
    };
    for (const FromMasksCase& k : akCases) {
        NiPixelFormat kFormat;
        bool bMade = NiPixelFormat::CreateFromRGBAMasks(k.m_ucBits, k.m_auiMasks[0], k.m_auiMasks[1],
                                                        k.m_auiMasks[2], k.m_auiMasks[3], kFormat);
        EXPECT_EQ(bMade, k.m_pkExpected != nullptr) << std::hex << k.m_auiMasks[0];
        if (bMade && k.m_pkExpected) {
            EXPECT_TRUE(kFormat == *k.m_pkExpected) << std::hex << k.m_auiMasks[0];
        }
    }
    // A gap below the colour channels becomes padding.
    NiPixelFormat kGap;
    ASSERT_TRUE(NiPixelFormat::CreateFromRGBAMasks(32, 0xFF000000u, 0xFF0000, 0xFF00, 0, kGap));
    EXPECT_EQ(kGap.GetMask(PF::COMP_RED), 0xFF000000u);
    EXPECT_EQ(kGap.GetMask(PF::COMP_BLUE), 0xFF00u);
}

TEST(PixelFormatTest, ByteOrderSwapNeedsOneChannelWidth) {
    EXPECT_TRUE(PF::BGR565.CanSwapByteOrder());   // 16 bits per pixel
    EXPECT_TRUE(PF::RGBA64H.CanSwapByteOrder());  // four 16-bit channels
    EXPECT_TRUE(PF::R32F.CanSwapByteOrder());
    EXPECT_FALSE(PF::RGBA32.CanSwapByteOrder());  // 8-bit channels
    EXPECT_FALSE(PF::RGBA1010102.CanSwapByteOrder());
    EXPECT_TRUE(NiPixelFormat::CanSwapByteOrder(PF::RGBA32, PF::BGRA32));  // same order
    EXPECT_TRUE(NiPixelFormat::CanSwapByteOrder(PF::RGBA64H_BE, PF::RGBA64H));
    EXPECT_FALSE(NiPixelFormat::CanSwapByteOrder(PF::RGBA32, PF::RGBA64H_BE));
}

}  // namespace pixel_format_test
