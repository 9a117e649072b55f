#include "engine/main/image/full_pixel_data_converter.h"

#include "engine/engine_testutil.h"
#include "engine/main/image/image_testutil.h"

#include <gtest/gtest.h>

#include <vector>

namespace pixel_conversion_test {

using PF = NiPixelFormat;
using Bytes = std::vector<std::uint8_t>;

class PixelConversionTest : public NiEngineTest {
protected:
    void SetUp() override {
        NiEngineTest::SetUp();
        m_spConverter = new NiFullPixelDataConverter;
    }
    void TearDown() override {
        m_spConverter = nullptr;
        NiEngineTest::TearDown();
    }
    NiRefPtr<NiFullPixelDataConverter> m_spConverter;
};

bool IsColorCode(const NiPixelFormat& k) {
    return k.GetFormat() == PF::FORMAT_RGB || k.GetFormat() == PF::FORMAT_RGBA;
}

// Every predefined pair: what CanConvert accepts, Convert delivers; what
// ConvertInto does beyond it is the unpacking of other colour layouts into
// RGBA32 and RGB24 and packing into targets of the other byte order.
TEST_F(PixelConversionTest, CanConvertAgreesWithTheConversions) {
    NiQuietEngineLog kQuiet;
    std::uint32_t uiCount = 0;
    const NiPixelFormat::Named* pkFormats = NiPixelFormat::GetPredefinedFormats(uiCount);
    std::uint32_t uiAccepted = 0;
    for (std::uint32_t s = 0; s < uiCount; ++s) {
        const NiPixelFormat& kIn = *pkFormats[s].m_pkFormat;
        if (kIn.GetBitsPerPixel() == 0 && !kIn.IsCompressed()) {
            continue;  // UNKNOWN: no pixels
        }
        NiPixelDataPtr spSource = NiMakePatternImage(4, 4, kIn);
        for (std::uint32_t d = 0; d < uiCount; ++d) {
            const NiPixelFormat& kOut = *pkFormats[d].m_pkFormat;
            std::string kPair = std::string(pkFormats[s].m_pcName) + " -> " + pkFormats[d].m_pcName;
            bool bCan = m_spConverter->CanConvert(kIn, kOut);
            if (bCan) {
                ++uiAccepted;
                NiPixelDataPtr spResult = m_spConverter->Convert(*spSource, kOut, nullptr, false);
                ASSERT_TRUE(spResult) << kPair;
                EXPECT_TRUE(spResult->GetFormat() == kOut) << kPair;
                EXPECT_EQ(spResult->GetWidth(0), 4u) << kPair;
            }
            if (kOut.GetBitsPerPixel() == 0 && !kOut.IsCompressed()) {
                continue;
            }
            NiPixelDataPtr spTarget = new NiPixelData(4, 4, kOut);
            bool bInto = m_spConverter->ConvertInto(*spTarget, *spSource, NiPixelDataConverter::ALL_LEVELS);
            if (bInto && !bCan) {
                // ConvertInto packs by the target's masks whatever its byte
                // order, and unpacks any colour layout into RGBA32 or RGB24.
                EXPECT_TRUE((IsColorCode(kIn) && (kOut == PF::RGBA32 || kOut == PF::RGB24)) ||
                            kIn.GetLittleEndian() != kOut.GetLittleEndian())
                    << kPair;
            }
        }
    }
    EXPECT_GT(uiAccepted, 100u);
}

TEST_F(PixelConversionTest, ThirtyTwoBitSwizzles) {
    NiPixelDataPtr spSource = new NiPixelData(1, 1, PF::RGBA32);
    std::uint8_t aucPixel[4] = {10, 20, 30, 40};
    std::memcpy(spSource->GetPixels(), aucPixel, 4);
    NiPixelDataPtr spBgra = m_spConverter->Convert(*spSource, PF::BGRA32, nullptr, false);
    ASSERT_TRUE(spBgra);
    EXPECT_EQ(Bytes(spBgra->GetPixels(), spBgra->GetPixels() + 4), (Bytes{30, 20, 10, 40}));
    NiPixelDataPtr spArgb = m_spConverter->Convert(*spSource, PF::ARGB32, nullptr, false);
    ASSERT_TRUE(spArgb);
    EXPECT_EQ(Bytes(spArgb->GetPixels(), spArgb->GetPixels() + 4), (Bytes{40, 10, 20, 30}));
}

TEST_F(PixelConversionTest, SixteenBitPackingAndUnpacking) {
    NiPixelDataPtr spRgb = new NiPixelData(1, 1, PF::RGB24);
    std::uint8_t aucPixel[3] = {0xFF, 0x80, 0x17};
    std::memcpy(spRgb->GetPixels(), aucPixel, 3);
    NiPixelDataPtr sp565 = m_spConverter->Convert(*spRgb, PF::BGR565, nullptr, false);
    ASSERT_TRUE(sp565);
    std::uint32_t uiExpected = ((0xFFu >> 3) << 11) | ((0x80u >> 2) << 5) | (0x17u >> 3);
    EXPECT_EQ(sp565->GetPixels()[0] | (sp565->GetPixels()[1] << 8), uiExpected);

    NiPixelDataPtr spWhite = new NiPixelData(1, 1, PF::BGR565);
    spWhite->GetPixels()[0] = spWhite->GetPixels()[1] = 0xFF;
    EXPECT_FALSE(m_spConverter->CanConvert(PF::BGR565, PF::RGBA32));
    NiPixelDataPtr spRgba = new NiPixelData(1, 1, PF::RGBA32);
    ASSERT_TRUE(m_spConverter->ConvertInto(*spRgba, *spWhite, NiPixelDataConverter::ALL_LEVELS));
    EXPECT_EQ(Bytes(spRgba->GetPixels(), spRgba->GetPixels() + 4), (Bytes{248, 252, 248, 255}));

    // 5-5-5-1 partners swap red and blue.
    NiPixelDataPtr sp5551 = new NiPixelData(1, 1, PF::RGBA5551);
    sp5551->GetPixels()[0] = 0x1F;  // red full
    sp5551->GetPixels()[1] = 0x80;  // alpha
    NiPixelDataPtr spSwapped = m_spConverter->Convert(*sp5551, PF::BGRA5551, nullptr, false);
    ASSERT_TRUE(spSwapped);
    EXPECT_EQ(spSwapped->GetPixels()[0] | (spSwapped->GetPixels()[1] << 8), 0xFC00);
}

TEST_F(PixelConversionTest, PalettesLookUpAndCopy) {
    NiPixelDataPtr spPal = NiMakePatternImage(4, 1, PF::PAL8);
    NiPixelDataPtr spBgra = m_spConverter->Convert(*spPal, PF::BGRA32, nullptr, false);
    ASSERT_TRUE(spBgra);
    for (std::uint32_t i = 0; i < 4; ++i) {
        const NiPalette::PaletteEntry& kEntry = spPal->GetPalette()->GetEntries()[spPal->GetPixels()[i]];
        const std::uint8_t* puc = spBgra->GetPixels() + i * 4;
        EXPECT_EQ(puc[0], kEntry.m_ucBlue);
        EXPECT_EQ(puc[2], kEntry.m_ucRed);
        EXPECT_EQ(puc[3], 255);
    }

    NiPixelDataPtr spAlpha = NiMakePatternImage(4, 1, PF::PALA8);
    NiPixelDataPtr spOpaque = m_spConverter->Convert(*spAlpha, PF::PAL8, nullptr, false);
    ASSERT_TRUE(spOpaque);
    ASSERT_TRUE(spOpaque->GetPalette());
    EXPECT_EQ(spOpaque->GetPalette()->GetNumEntries(), 256u);
    EXPECT_FALSE(spOpaque->GetPalette()->GetHasAlpha());
    EXPECT_EQ(Bytes(spOpaque->GetPixels(), spOpaque->GetPixels() + 4),
              Bytes(spAlpha->GetPixels(), spAlpha->GetPixels() + 4));

    // A 4-bit image whose palette is short reads zeros past it.
    NiPixelDataPtr spPal4 = new NiPixelData(4, 1, PF::PAL4);
    spPal4->GetPixels()[0] = 0x0F;
    spPal4->GetPixels()[1] = 0x10;
    NiPalette::PaletteEntry akTwo[2] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    spPal4->SetPalette(new NiPalette(false, 2, akTwo));
    NiPixelDataPtr spRgb = m_spConverter->Convert(*spPal4, PF::RGB24, nullptr, false);
    ASSERT_TRUE(spRgb);
    EXPECT_EQ(Bytes(spRgb->GetPixels(), spRgb->GetPixels() + 12),
              (Bytes{1, 2, 3, 0, 0, 0, 5, 6, 7, 1, 2, 3}));
}

TEST_F(PixelConversionTest, WhatIsNotConverted) {
    EXPECT_FALSE(m_spConverter->CanConvert(PF::RGB24, PF::DXT1));
    EXPECT_TRUE(m_spConverter->CanConvert(PF::DXT5, PF::RGBA32));
    EXPECT_FALSE(m_spConverter->CanConvert(PF::RGB24, PF::RGBA64H_BE));

    NiPixelDataPtr spSource = NiMakePatternImage(4, 4, PF::RGBA32, 2, 1);
    NiPixelDataPtr spCube = new NiPixelData(4, 4, PF::RGB24, 1, 6);
    Bytes kBefore(spCube->GetPixels(), spCube->GetPixels() + spCube->GetTotalSizeInBytes());
    EXPECT_FALSE(m_spConverter->ConvertInto(*spCube, *spSource, NiPixelDataConverter::ALL_LEVELS));
    EXPECT_EQ(Bytes(spCube->GetPixels(), spCube->GetPixels() + spCube->GetTotalSizeInBytes()), kBefore);
    NiPixelDataPtr spThree = new NiPixelData(4, 4, PF::RGB24, 3, 1);
    EXPECT_FALSE(m_spConverter->ConvertInto(*spThree, *spSource, 2));
    EXPECT_FALSE(m_spConverter->ConvertInto(*spThree, *spSource, NiPixelDataConverter::ALL_LEVELS));
    NiPixelDataPtr spTwo = new NiPixelData(4, 4, PF::RGB24, 2, 1);
    EXPECT_TRUE(m_spConverter->ConvertInto(*spTwo, *spSource, 1));

    // A 24-bit layout other than red-first or blue-first has no routine.
    NiPixelFormat kOdd;
    ASSERT_TRUE(NiPixelFormat::CreateFromRGBAMasks(24, 0xFF00, 0xFF, 0xFF0000, 0, kOdd));
    NiPixelDataPtr spOdd = new NiPixelData(2, 2, kOdd);
    NiPixelDataPtr spOut = new NiPixelData(2, 2, PF::RGBA32);
    EXPECT_FALSE(m_spConverter->ConvertInto(*spOut, *spOdd, NiPixelDataConverter::ALL_LEVELS));
    EXPECT_FALSE(m_spConverter->ConvertInto(*spOdd, *spOut, NiPixelDataConverter::ALL_LEVELS));
}

TEST_F(PixelConversionTest, ConvertBuildsChainsOnlyForPowersOfTwo) {
    NiPixelDataPtr spOdd = NiMakePatternImage(100, 100, PF::RGB24);
    NiPixelDataPtr spResult = m_spConverter->Convert(*spOdd, PF::RGBA32, nullptr, true);
    ASSERT_TRUE(spResult);
    EXPECT_EQ(spResult->GetLevelCount(), 1u);
    NiPixelDataPtr spSquare = NiMakePatternImage(8, 4, PF::RGB24);
    spResult = m_spConverter->Convert(*spSquare, PF::BGRA32, nullptr, true);
    ASSERT_TRUE(spResult);
    EXPECT_EQ(spResult->GetLevelCount(), 4u);
    EXPECT_TRUE(spResult->GetFormat() == PF::BGRA32);
}

TEST_F(PixelConversionTest, ConvertSwapsByteOrderFirst) {
    NiPixelDataPtr spSource = new NiPixelData(1, 1, PF::RGBA64H_BE);
    std::uint8_t* puc = spSource->GetPixels();
    for (int i = 0; i < 8; ++i) {
        puc[i] = static_cast<std::uint8_t>(i);
    }
    NiPixelDataPtr spResult = m_spConverter->Convert(*spSource, PF::RGBA64H, nullptr, false);
    ASSERT_TRUE(spResult);
    EXPECT_EQ(Bytes(spResult->GetPixels(), spResult->GetPixels() + 8), (Bytes{1, 0, 3, 2, 5, 4, 7, 6}));
    // The source itself as target is swapped in place.
    NiPixelData* pkSame = m_spConverter->Convert(*spSource, PF::RGBA64H, spSource, false);
    EXPECT_EQ(pkSame, spSource);
    EXPECT_TRUE(spSource->GetFormat() == PF::RGBA64H);
}

TEST_F(PixelConversionTest, ConvertIntoAGivenTarget) {
    NiPixelDataPtr spSource = NiMakePatternImage(4, 4, PF::RGB24);
    NiPixelDataPtr spTarget = new NiPixelData(4, 4, PF::RGBA32);
    NiPixelData* pkResult = m_spConverter->Convert(*spSource, PF::RGBA32, spTarget, false);
    EXPECT_EQ(pkResult, spTarget);
    EXPECT_EQ(spTarget->GetPixels()[3], 255);
    EXPECT_EQ(spTarget->GetPixels()[0], spSource->GetPixels()[0]);
}

TEST_F(PixelConversionTest, BasicConverterOnlyCopies) {
    NiPixelDataConverterPtr spBasic = new NiPixelDataConverter;
    NiPixelDataPtr spSource = NiMakePatternImage(4, 4, PF::PAL8, 3);
    EXPECT_TRUE(spBasic->CanConvert(PF::PAL8, PF::PAL8));
    EXPECT_FALSE(spBasic->CanConvert(PF::PAL8, PF::RGB24));
    EXPECT_FALSE(spBasic->Convert(*spSource, PF::RGB24, nullptr, false));
    NiPixelDataPtr spCopy = spBasic->Convert(*spSource, PF::PAL8, nullptr, false);
    ASSERT_TRUE(spCopy);
    EXPECT_NE(spCopy, spSource);
    EXPECT_TRUE(spCopy->IsEqual(spSource));
    NiPixelDataPtr spTarget = new NiPixelData(4, 4, PF::PAL8, 2);
    EXPECT_EQ(spBasic->Convert(*spSource, PF::PAL8, spTarget, false), spTarget);
    ASSERT_TRUE(spTarget->GetPalette());
    EXPECT_NE(spTarget->GetPalette(), spSource->GetPalette());
    EXPECT_TRUE(spTarget->GetPalette()->IsEqual(spSource->GetPalette()));
    EXPECT_EQ(spTarget->GetPixels(1)[0], spSource->GetPixels(1)[0]);
    EXPECT_EQ(spBasic->Convert(*spSource, PF::PAL8, spSource, false), spSource);
    // The other name hands back the source when nothing has to change.
    EXPECT_EQ(spBasic->ConvertPixelData(*spSource, PF::PAL8, nullptr, false), spSource);
}

}  // namespace pixel_conversion_test
