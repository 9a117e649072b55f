#include "engine/main/image/pixel_data.h"

#include "engine/main/image/image_testutil.h"
#include "engine/main/stream_testutil.h"
#include "tools/nif/nif_fixture_writer.h"

#include <gtest/gtest.h>

#include <vector>

namespace pixel_data_test {

using PF = NiPixelFormat;
using PixelDataTest = NiStreamTest;

TEST_F(PixelDataTest, FullChainLevelsAndOffsets) {
    NiPixelDataPtr spImage = new NiPixelData(256, 64, PF::RGBA32, 0);
    ASSERT_EQ(spImage->GetLevelCount(), 9u);
    const std::uint32_t auiOffsets[] = {0, 65536, 81920, 86016, 87040, 87296, 87360, 87376, 87384};
    for (std::uint32_t l = 0; l < 9; ++l) {
        EXPECT_EQ(spImage->GetOffsetInBytes(l), auiOffsets[l]) << l;
    }
    EXPECT_EQ(spImage->GetWidth(8), 1u);
    EXPECT_EQ(spImage->GetHeight(8), 1u);
    EXPECT_EQ(spImage->GetFaceSizeInBytes(), 87388u);
    EXPECT_EQ(NiPixelData::GetFullChainLevels(1, 1), 1u);
    EXPECT_EQ(NiPixelData::GetFullChainLevels(1024, 3), 11u);
    EXPECT_EQ(NiPixelData::GetFullChainLevels(0, 16), 0u);
    NiPixelDataPtr spEmpty = new NiPixelData(0, 16, PF::RGBA32, 0);
    EXPECT_EQ(spEmpty->GetLevelCount(), 0u);
    EXPECT_EQ(spEmpty->GetFaceSizeInBytes(), 0u);
}

TEST_F(PixelDataTest, LevelSizesOfCompressedAndFourBitFormats) {
    NiPixelDataPtr spDxt = new NiPixelData(64, 64, PF::DXT1, 0);
    const std::uint32_t auiSizes[] = {2048, 512, 128, 32, 8, 8, 8};
    ASSERT_EQ(spDxt->GetLevelCount(), 7u);
    for (std::uint32_t l = 0; l < 7; ++l) {
        EXPECT_EQ(spDxt->GetSizeInBytes(l), auiSizes[l]) << l;
    }
    EXPECT_EQ(spDxt->GetBytesPerPixel(), 0u);
    NiPixelDataPtr spDxt5 = new NiPixelData(6, 6, PF::DXT5, 1);
    EXPECT_EQ(spDxt5->GetSizeInBytes(0), 4u * 16u);
    NiPixelDataPtr spPal4 = new NiPixelData(16, 16, PF::PAL4, 1);
    EXPECT_EQ(spPal4->GetBytesPerPixel(), 0u);
    EXPECT_EQ(spPal4->GetSizeInBytes(0), 128u);
}

TEST_F(PixelDataTest, FacesFollowOneAnother) {
    NiPixelDataPtr spCube = new NiPixelData(8, 8, PF::RGB24, 3, 6);
    EXPECT_EQ(spCube->GetPixels(2, 5),
              spCube->GetPixels(0, 0) + spCube->GetOffsetInBytes(2) + 5 * spCube->GetOffsetInBytes(3));
    EXPECT_EQ(spCube->GetTotalSizeInBytes(), 6u * spCube->GetFaceSizeInBytes());
}

TEST_F(PixelDataTest, SizesBeyondTheLimitAreRefused) {
    std::uint64_t uiFace = 0, uiTotal = 0;
    EXPECT_FALSE(NiPixelData::ComputeSizes(65535, 65535, PF::RGBA32, 1, 1, uiFace, uiTotal));
    EXPECT_FALSE(NiPixelData::ComputeSizes(16, 16, PF::RGBA32, 33, 1, uiFace, uiTotal));
    EXPECT_TRUE(NiPixelData::ComputeSizes(16, 16, PF::RGBA32, 1, 6, uiFace, uiTotal));
    EXPECT_EQ(uiTotal, 6u * 1024u);
    EXPECT_THROW(NiPixelData(0xFFFFFFFFu, 0xFFFFFFFFu, PF::RGBA32), std::bad_alloc);
}

TEST_F(PixelDataTest, CopySharesThePaletteAndCopiesEveryFace) {
    NiPixelDataPtr spSource = NiMakePatternImage(4, 4, PF::PAL8, 0, 6);
    NiPixelDataPtr spCopy = new NiPixelData(*spSource);
    EXPECT_EQ(spCopy->GetPalette(), spSource->GetPalette());
    EXPECT_EQ(spCopy->GetLevelCount(), 3u);
    EXPECT_EQ(spCopy->GetFaceCount(), 6u);
    EXPECT_TRUE(spCopy->IsEqual(spSource));
    EXPECT_EQ(spCopy->GetPixels(2, 5)[0], spSource->GetPixels(2, 5)[0]);
}

TEST_F(PixelDataTest, ByteSwapByChannelWidth) {
    NiPixelDataPtr sp565 = new NiPixelData(2, 1, PF::BGR565);
    sp565->GetPixels()[0] = 0x12;
    sp565->GetPixels()[1] = 0x34;
    ASSERT_TRUE(sp565->SwapByteOrder());
    EXPECT_EQ(sp565->GetPixels()[0], 0x34);
    EXPECT_EQ(sp565->GetPixels()[1], 0x12);
    EXPECT_TRUE(sp565->GetFormat() == PF::BGR565_BE);

    NiPixelDataPtr spFloat = new NiPixelData(1, 1, PF::R32F);
    std::uint8_t* puc = spFloat->GetPixels();
    puc[0] = 1;
    puc[1] = 2;
    puc[2] = 3;
    puc[3] = 4;
    ASSERT_TRUE(spFloat->SwapByteOrder());
    EXPECT_EQ(puc[0], 4);
    EXPECT_EQ(puc[3], 1);
    EXPECT_TRUE(spFloat->GetFormat() == PF::R32F_BE);

    NiPixelDataPtr spWide = new NiPixelData(1, 1, PF::OPAQUE64);
    for (int i = 0; i < 8; ++i) {
        spWide->GetPixels()[i] = static_cast<std::uint8_t>(i);
    }
    ASSERT_TRUE(spWide->SwapByteOrder());
    EXPECT_EQ(spWide->GetPixels()[0], 7);

    NiPixelDataPtr spBytes = new NiPixelData(1, 1, PF::RGBA32);
    EXPECT_FALSE(spBytes->SwapByteOrder());
    EXPECT_TRUE(spBytes->GetFormat() == PF::RGBA32);
}

TEST_F(PixelDataTest, RecordRoundTripWithPaletteAndFaces) {
    NiPixelDataPtr spSource = NiMakePatternImage(8, 4, PF::PALA8, 0, 6);
    NiObjectPtr spLoaded = SaveAndLoad(spSource);
    ASSERT_TRUE(spLoaded);
    ASSERT_TRUE(NiIsExactKindOf<NiPixelData>(spLoaded));
    EXPECT_TRUE(spLoaded->IsEqual(spSource));
    NiPixelData* pkLoaded = static_cast<NiPixelData*>(spLoaded.Get());
    ASSERT_TRUE(pkLoaded->GetPalette());
    EXPECT_TRUE(pkLoaded->GetPalette()->GetHasAlpha());
    EXPECT_EQ(pkLoaded->GetFaceCount(), 6u);
    EXPECT_EQ(pkLoaded->GetLevelCount(), 4u);
}

// A pixel-data record of the given file version written field by field.
struct RecordFields {
    std::uint32_t m_uiVersion = NifVersion(20, 3, 0, 9);
    std::uint32_t m_uiWidth = 4;
    std::uint32_t m_uiHeight = 2;
    std::uint32_t m_uiLevels = 2;
    std::int32_t m_iStrideDelta = 0;
    std::int32_t m_iLevel1WidthDelta = 0;
    std::int32_t m_iFaceSizeDelta = 0;
    std::uint32_t m_uiFaces = 1;
    std::int32_t m_iPixelBytesDelta = 0;
    bool m_bOldFormat = false;
    std::uint32_t m_auiOldMasks[4] = {0xF800, 0x07E0, 0x001F, 0};
};

std::vector<std::uint8_t> BuildPixelDataFile(const RecordFields& k) {
    NifFixtureWriter kFile(k.m_uiVersion);
    std::uint16_t usClass = kFile.AddClass("NiPixelData");
    NifRecordWriter kRec = kFile.Record();
    if (k.m_uiVersion < NifVersion(10, 1, 0, 114)) {
        kRec.U32(0);
    }
    const NiPixelFormat& kFormat = PF::BGR565;
    if (k.m_bOldFormat) {
        kRec.U32(PF::FORMAT_RGB);
        for (std::uint32_t uiMask : k.m_auiOldMasks) {
            kRec.U32(uiMask);
        }
        kRec.U32(16).U32(0).U32(0).U32(0);
    } else {
        kRec.U32(kFormat.GetFormat()).U8(kFormat.GetBitsPerPixel()).U32(0xFFFFFFFFu).U32(0);
        kRec.U8(kFormat.GetFlags()).U32(0);
        if (k.m_uiVersion >= NifVersion(20, 3, 0, 4)) {
            kRec.U8(0);
        }
        for (std::uint32_t c = 0; c < 4; ++c) {
            const NiPixelFormat::Channel& kFields = kFormat.GetChannel(c);
            kRec.U32(kFields.m_eComponent)
                .U32(kFields.m_eRepresentation)
                .U8(kFields.m_ucBits)
                .U8(kFields.m_bSigned);
        }
    }
    kRec.U32(0xFFFFFFFFu).U32(k.m_uiLevels).U32(static_cast<std::uint32_t>(2 + k.m_iStrideDelta));
    std::uint32_t uiOffset = 0;
    auto fnSide = [](std::uint32_t uiSide, std::uint32_t l) {
        return std::max(1u, l < 32 ? uiSide >> l : 0u);
    };
    for (std::uint32_t l = 0; l < k.m_uiLevels; ++l) {
        std::uint32_t uiW = fnSide(k.m_uiWidth, l);
        std::uint32_t uiH = fnSide(k.m_uiHeight, l);
        if (l == 1) {
            uiW = static_cast<std::uint32_t>(static_cast<std::int32_t>(uiW) + k.m_iLevel1WidthDelta);
        }
        kRec.U32(uiW).U32(uiH).U32(uiOffset);
        uiOffset += fnSide(k.m_uiWidth, l) * fnSide(k.m_uiHeight, l) * 2;
    }
    std::uint32_t uiFaceSize =
        static_cast<std::uint32_t>(static_cast<std::int32_t>(uiOffset) + k.m_iFaceSizeDelta);
    kRec.U32(uiFaceSize);
    if (k.m_uiVersion >= NifVersion(10, 3, 0, 6)) {
        kRec.U32(k.m_uiFaces);
    }
    // Records whose tables claim gigabytes get a short body: the load must refuse them before it reads.
    std::int64_t iPixels = std::min<std::int64_t>(
        static_cast<std::int64_t>(uiOffset) * k.m_uiFaces + k.m_iPixelBytesDelta, std::int64_t{1} << 20);
    for (std::int64_t i = 0; i < iPixels; ++i) {
        kRec.U8(static_cast<std::uint8_t>(i * 3));
    }
    kFile.AddTopObject(kFile.AddObject(usClass, kRec.Data()));
    return kFile.Build();
}

TEST_F(PixelDataTest, RecordsOfOlderVersions) {
    RecordFields kNoFaces;
    kNoFaces.m_uiVersion = NifVersion(10, 3, 0, 5);
    ASSERT_TRUE(LoadBytes(BuildPixelDataFile(kNoFaces)));
    NiPixelData* pkImage = NiDynamicCast<NiPixelData>(m_pkStream->GetObjectAt(0));
    ASSERT_TRUE(pkImage);
    EXPECT_EQ(pkImage->GetFaceCount(), 1u);
    EXPECT_EQ(pkImage->GetPixels(1, 0)[0], static_cast<std::uint8_t>(16 * 3));

    RecordFields kOld;
    kOld.m_uiVersion = NifVersion(10, 2, 0, 0);
    kOld.m_bOldFormat = true;
    ASSERT_TRUE(LoadBytes(BuildPixelDataFile(kOld)));
    pkImage = NiDynamicCast<NiPixelData>(m_pkStream->GetObjectAt(0));
    ASSERT_TRUE(pkImage);
    EXPECT_TRUE(pkImage->GetFormat() == PF::BGR565);

    // An old record of masks that name no known layout keeps format 16.
    RecordFields kUnknown = kOld;
    kUnknown.m_auiOldMasks[0] = 0x001F;
    kUnknown.m_auiOldMasks[2] = 0xF800;
    ASSERT_TRUE(LoadBytes(BuildPixelDataFile(kUnknown)));
    pkImage = NiDynamicCast<NiPixelData>(m_pkStream->GetObjectAt(0));
    ASSERT_TRUE(pkImage);
    EXPECT_EQ(pkImage->GetFormat().GetFormat(), PF::FORMAT_UNKNOWN);
}

TEST_F(PixelDataTest, RecordsWhoseTablesDisagreeAreRefused) {
    NiQuietEngineLog kQuiet;
    RecordFields kGood;
    ASSERT_TRUE(LoadBytes(BuildPixelDataFile(kGood)));
    RecordFields kStride;
    kStride.m_iStrideDelta = 2;
    EXPECT_FALSE(LoadBytes(BuildPixelDataFile(kStride)));
    RecordFields kLevel;
    kLevel.m_iLevel1WidthDelta = 7;
    EXPECT_FALSE(LoadBytes(BuildPixelDataFile(kLevel)));
    RecordFields kFace;
    kFace.m_iFaceSizeDelta = 100;
    EXPECT_FALSE(LoadBytes(BuildPixelDataFile(kFace)));
    RecordFields kLevels;
    kLevels.m_uiLevels = 40;
    kLevels.m_uiWidth = 0xFFFFFFFFu;
    EXPECT_FALSE(LoadBytes(BuildPixelDataFile(kLevels)));
    RecordFields kShort;
    kShort.m_iPixelBytesDelta = -1;
    EXPECT_FALSE(LoadBytes(BuildPixelDataFile(kShort)));
    RecordFields kNoFace;
    kNoFace.m_uiFaces = 0;
    EXPECT_FALSE(LoadBytes(BuildPixelDataFile(kNoFace)));
}

TEST_F(PixelDataTest, PalettesListCopyAndCompare) {
    NiPalette::PaletteEntry akEntries[2] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    NiPalettePtr spA = new NiPalette(true, 2, akEntries);
    NiPalettePtr spB = new NiPalette(*spA);
    EXPECT_EQ(NiPalette::GetListTail(), spB);
    EXPECT_EQ(spB->GetListPrev(), spA);
    EXPECT_TRUE(spA->IsEqual(spB));
    spB->GetEntries()[1].m_ucRed = 9;
    EXPECT_FALSE(spA->IsEqual(spB));
    NiPalettePtr spC = new NiPalette;
    *spC = *spA;
    EXPECT_TRUE(spC->IsEqual(spA));
    EXPECT_EQ(spC->GetNumEntries(), 2u);
    spB = nullptr;
    EXPECT_EQ(spA->GetListNext(), spC);
    NiObjectPtr spLoaded = SaveAndLoad(spA);
    ASSERT_TRUE(spLoaded);
    EXPECT_TRUE(spLoaded->IsEqual(spA));
}

}  // namespace pixel_data_test
