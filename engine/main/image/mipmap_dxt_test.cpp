#include "engine/main/image/full_pixel_data_converter.h"

#include "engine/engine_testutil.h"
#include "engine/main/image/image_testutil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace mipmap_dxt_test {

using PF = NiPixelFormat;
using Bytes = std::vector<std::uint8_t>;

class MipmapDxtTest : public NiEngineTest {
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

TEST_F(MipmapDxtTest, ChainsAverageByPairsAndBlocks) {
    NiPixelDataPtr spRow = new NiPixelData(4, 1, PF::RGB24);
    const Bytes kRow = {10, 0, 0, 21, 0, 0, 30, 0, 0, 41, 0, 0};
    std::memcpy(spRow->GetPixels(), kRow.data(), kRow.size());
    NiPixelDataPtr spChain = m_spConverter->BuildMipmaps(*spRow, nullptr);
    ASSERT_TRUE(spChain);
    ASSERT_EQ(spChain->GetLevelCount(), 3u);
    EXPECT_EQ(spChain->GetWidth(1), 2u);
    EXPECT_EQ(spChain->GetPixels(1)[0], (10 + 21) >> 1);
    EXPECT_EQ(spChain->GetPixels(1)[3], (30 + 41) >> 1);
    EXPECT_EQ(spChain->GetPixels(2)[0], (15 + 35) >> 1);

    NiPixelDataPtr spSquare = NiMakePatternImage(4, 4, PF::RGBA32);
    spChain = m_spConverter->BuildMipmaps(*spSquare, nullptr);
    ASSERT_TRUE(spChain);
    const std::uint8_t* puc = spSquare->GetPixels();
    for (std::uint32_t c = 0; c < 4; ++c) {
        std::uint32_t uiSum = puc[c] + puc[4 + c] + puc[16 + c] + puc[20 + c];
        EXPECT_EQ(spChain->GetPixels(1)[c], uiSum >> 2) << c;
    }

    // A column halves by vertical pairs; a palettized image becomes RGB24.
    NiPixelDataPtr spColumn = NiMakePatternImage(1, 4, PF::PAL8);
    spChain = m_spConverter->BuildMipmaps(*spColumn, nullptr);
    ASSERT_TRUE(spChain);
    EXPECT_TRUE(spChain->GetFormat() == PF::RGB24);
    EXPECT_EQ(spChain->GetLevelCount(), 3u);

    NiPixelDataPtr sp565 = new NiPixelData(4, 4, PF::BGR565);
    EXPECT_FALSE(m_spConverter->BuildMipmaps(*sp565, nullptr));
}

TEST_F(MipmapDxtTest, ChainsFillAGivenTarget) {
    NiPixelDataPtr spSource = NiMakePatternImage(4, 4, PF::RGB24);
    NiPixelDataPtr spTarget = new NiPixelData(4, 4, PF::RGB24, 0);
    EXPECT_EQ(m_spConverter->BuildMipmaps(*spSource, spTarget), spTarget);
    EXPECT_EQ(spTarget->GetPixels(0)[5], spSource->GetPixels(0)[5]);
    // A target longer than the chain repeats its last 1-by-1 level.
    NiPixelDataPtr spOdd = NiMakePatternImage(3, 1, PF::RGBA32);
    NiPixelDataPtr spChain = m_spConverter->BuildMipmaps(*spOdd, nullptr);
    ASSERT_TRUE(spChain);
    EXPECT_EQ(spChain->GetLevelCount(), 2u);
}

TEST_F(MipmapDxtTest, BumpMapsFromHeights) {
    // A single column has no U difference.
    NiPixelDataPtr spColumn = new NiPixelData(1, 3, PF::RGB24);
    for (std::uint32_t y = 0; y < 3; ++y) {
        spColumn->GetPixels()[y * 3] = static_cast<std::uint8_t>(y * 10);
    }
    NiPixelDataPtr spBump = m_spConverter->HeightMapToBumpMap(*spColumn, PF::BUMP16);
    ASSERT_TRUE(spBump);
    EXPECT_TRUE(spBump->GetFormat() == PF::BUMP16);
    for (std::uint32_t y = 0; y < 3; ++y) {
        EXPECT_EQ(spBump->GetPixels()[y * 2], 0);
        EXPECT_EQ(spBump->GetPixels()[y * 2 + 1], 10);  // last row repeats the difference
    }
    // A ramp h = x: U is 1 everywhere, the last column included.
    NiPixelDataPtr spRamp = new NiPixelData(4, 1, PF::RGBA32);
    for (std::uint32_t x = 0; x < 4; ++x) {
        spRamp->GetPixels()[x * 4] = static_cast<std::uint8_t>(x);
        spRamp->GetPixels()[x * 4 + 3] = 77;
    }
    spBump = m_spConverter->HeightMapToBumpMap(*spRamp, PF::BUMP16);
    ASSERT_TRUE(spBump);
    EXPECT_TRUE(spBump->GetFormat() == PF::BUMPLUMA32);
    for (std::uint32_t x = 0; x < 4; ++x) {
        EXPECT_EQ(spBump->GetPixels()[x * 4], 1);
        EXPECT_EQ(spBump->GetPixels()[x * 4 + 1], 0);
        EXPECT_EQ(spBump->GetPixels()[x * 4 + 2], 77);
        EXPECT_EQ(spBump->GetPixels()[x * 4 + 3], x);
    }
    // Differences wrap to 8 bits.
    NiPixelDataPtr spDown = new NiPixelData(2, 1, PF::RGB24);
    spDown->GetPixels()[0] = 5;
    spDown->GetPixels()[3] = 2;
    spBump = m_spConverter->HeightMapToBumpMap(*spDown, PF::BUMPLUMA32);
    ASSERT_TRUE(spBump);
    EXPECT_EQ(spBump->GetPixels()[0], 253);
    EXPECT_EQ(spBump->GetPixels()[2], 255);
    NiPixelDataPtr spPal = NiMakePatternImage(2, 2, PF::PAL8);
    EXPECT_FALSE(m_spConverter->HeightMapToBumpMap(*spPal, PF::BUMP16));
}

// One block of the given format at level 0 of a w-by-h image.
NiPixelDataPtr OneBlock(const NiPixelFormat& kFormat, const Bytes& kBlock, std::uint32_t uiW = 4,
                        std::uint32_t uiH = 4) {
    NiPixelDataPtr sp = new NiPixelData(uiW, uiH, kFormat);
    std::memcpy(sp->GetPixels(), kBlock.data(), kBlock.size());
    return sp;
}

Bytes PixelAt(const NiPixelData& kImage, std::uint32_t x, std::uint32_t y) {
    const std::uint8_t* puc = kImage.GetPixels() + (y * kImage.GetWidth(0) + x) * 4;
    return Bytes(puc, puc + 4);
}

TEST_F(MipmapDxtTest, DxtOneColourBlocks) {
    // c0 = c1 = 0xFFFF, every index 3: the half colour with alpha 0.
    NiPixelDataPtr spEqual = OneBlock(PF::DXT1, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    NiPixelDataPtr spOut = NiFullPixelDataConverter::DecompressBlocks(*spEqual);
    ASSERT_TRUE(spOut);
    EXPECT_EQ(PixelAt(*spOut, 2, 3), (Bytes{248, 252, 248, 0}));
    // c0 = 0xFFFF, c1 = 0, index 2: two thirds of the way to c0.
    NiPixelDataPtr spThird = OneBlock(PF::DXT1, {0xFF, 0xFF, 0x00, 0x00, 0xAA, 0xAA, 0xAA, 0xAA});
    spOut = NiFullPixelDataConverter::DecompressBlocks(*spThird);
    ASSERT_TRUE(spOut);
    EXPECT_EQ(PixelAt(*spOut, 1, 1), (Bytes{165, 168, 165, 255}));
    EXPECT_FALSE(
        NiFullPixelDataConverter::DecompressBlocks(*NiPixelDataPtr(new NiPixelData(4, 4, PF::RGBA32))));
}

TEST_F(MipmapDxtTest, DxtAlphaBlocks) {
    // DXT5, a0 = 255, a1 = 0: index 2 is 6/7 of a0.
    Bytes kBlock = {255, 0, 0x02, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
    NiPixelDataPtr spOut = NiFullPixelDataConverter::DecompressBlocks(*OneBlock(PF::DXT5, kBlock));
    ASSERT_TRUE(spOut);
    EXPECT_EQ(PixelAt(*spOut, 0, 0)[3], 218);
    EXPECT_EQ(PixelAt(*spOut, 1, 0)[3], 255);
    EXPECT_EQ(PixelAt(*spOut, 0, 0)[0], 248);
    // a0 = 0, a1 = 255: index 6 is 0, index 7 is 255.
    Bytes kSix = {0, 255, 0x3E, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    spOut = NiFullPixelDataConverter::DecompressBlocks(*OneBlock(PF::DXT5, kSix));
    ASSERT_TRUE(spOut);
    EXPECT_EQ(PixelAt(*spOut, 0, 0)[3], 0);    // index 6
    EXPECT_EQ(PixelAt(*spOut, 1, 0)[3], 255);  // index 7
    // DXT3: nibbles times 17, low nibble first.
    Bytes kExplicit = {0x3C, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    spOut = NiFullPixelDataConverter::DecompressBlocks(*OneBlock(PF::DXT3, kExplicit));
    ASSERT_TRUE(spOut);
    EXPECT_EQ(PixelAt(*spOut, 0, 0)[3], 0xC * 17);
    EXPECT_EQ(PixelAt(*spOut, 1, 0)[3], 0x3 * 17);
}

TEST_F(MipmapDxtTest, DxtPartialBlocksAtTheEdges) {
    // 6 by 6: four blocks; the right and bottom ones give 2 columns and rows.
    NiPixelDataPtr spImage = new NiPixelData(6, 6, PF::DXT1);
    ASSERT_EQ(spImage->GetSizeInBytes(0), 32u);
    const std::uint16_t ausColors[4] = {0xF800, 0x07E0, 0x001F, 0xFFFF};
    for (std::uint32_t b = 0; b < 4; ++b) {
        std::uint8_t* puc = spImage->GetPixels() + b * 8;
        puc[0] = puc[2] = static_cast<std::uint8_t>(ausColors[b]);
        puc[1] = puc[3] = static_cast<std::uint8_t>(ausColors[b] >> 8);
    }
    NiPixelDataPtr spOut = NiFullPixelDataConverter::DecompressBlocks(*spImage);
    ASSERT_TRUE(spOut);
    EXPECT_EQ(PixelAt(*spOut, 3, 3), (Bytes{248, 0, 0, 255}));
    EXPECT_EQ(PixelAt(*spOut, 5, 0), (Bytes{0, 252, 0, 255}));
    EXPECT_EQ(PixelAt(*spOut, 0, 5), (Bytes{0, 0, 248, 255}));
    EXPECT_EQ(PixelAt(*spOut, 5, 5), (Bytes{248, 252, 248, 255}));
}

TEST_F(MipmapDxtTest, ConvertDecompressesOnTheWay) {
    NiPixelDataPtr spDxt = NiMakePatternImage(8, 8, PF::DXT5, 0);
    NiPixelDataPtr spOut = m_spConverter->Convert(*spDxt, PF::BGRA32, nullptr, false);
    ASSERT_TRUE(spOut);
    EXPECT_EQ(spOut->GetLevelCount(), 4u);
    NiPixelDataPtr spPlain = NiFullPixelDataConverter::DecompressBlocks(*spDxt);
    EXPECT_EQ(spOut->GetPixels(2)[0], spPlain->GetPixels(2)[2]);
}

}  // namespace mipmap_dxt_test
