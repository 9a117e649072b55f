// Removing data blocks of extra vertex streams and their viewer lines.
#include "engine/engine_testutil.h"
#include "engine/main/stream_testutil.h"
#include "engine/main/additional_geometry_data.h"
#include "engine/main/viewer_strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace additional_data_blocks_test {

using AdditionalDataBlocksTest = NiEngineTest;

std::vector<std::string> Lines(NiObject* pkObject) {
    NiViewerStringsArray kLines;
    pkObject->GetViewerStrings(&kLines);
    std::vector<std::string> kResult;
    for (std::uint32_t i = 0; i < kLines.GetSize(); ++i) {
        kResult.emplace_back(kLines.GetAt(i));
    }
    return kResult;
}

// Block 0: an interleaved FLOAT3 and UBYTE4 (flags 3: keep, mutable); block 1
// empty; block 2: one FLOAT2 (flags 0: static).
NiRefPtr<NiAdditionalGeometryData> MakeData() {
    NiRefPtr<NiAdditionalGeometryData> spData = new NiAdditionalGeometryData(2);
    spData->AddDataBlock(32, nullptr);
    spData->AddDataBlock(8, nullptr);
    spData->AddDataBlock(16, nullptr);
    spData->RemoveDataBlock(1);
    spData->AddDataStream(NiAdditionalGeometryData::AGD_NITYPE_FLOAT3, 12, 32, 16, 0, 0, 3);
    spData->AddDataStream(NiAdditionalGeometryData::AGD_NITYPE_UBYTE4, 4, 32, 16, 0, 12, 4);
    spData->AddDataStream(NiAdditionalGeometryData::AGD_NITYPE_FLOAT2, 8, 16, 8, 2, 0, 0);
    return spData;
}

TEST_F(AdditionalDataBlocksTest, ViewerLinesShowStreamsAndBlocks) {
    NiRefPtr<NiAdditionalGeometryData> spData = MakeData();
    const std::vector<std::string> kLines = Lines(spData);
    const std::vector<std::string> kExpected = {
        "--- NiAdditionalGeometryData ---",
        "m_usVertexCount = 2",
        "m_uiDataStreamCount = 3",
        "    DataStream Index = 0",
        "        m_uiType = AGD_NITYPE_FLOAT3",
        "        m_uiUnitSize = 12",
        "        m_uiTotalSize = 32",
        "        m_uiStride = 16",
        "        m_uiBlockIndex = 0",
        "        m_uiBlockOffset = 0",
        "        Keep = true",
        "        Consistency = MUTABLE",
        "    DataStream Index = 1",
        "        m_uiType = AGD_NITYPE_UBYTE4",
    };
    auto itHeader = std::find(kLines.begin(), kLines.end(), kExpected[0]);
    ASSERT_NE(itHeader, kLines.end());
    ASSERT_GE(static_cast<std::size_t>(kLines.end() - itHeader), kExpected.size());
    for (std::size_t i = 0; i < kExpected.size(); ++i) {
        EXPECT_EQ(itHeader[static_cast<std::ptrdiff_t>(i)], kExpected[i]);
    }
    auto Has = [&kLines](const std::string& kLine) {
        return std::find(kLines.begin(), kLines.end(), kLine) != kLines.end();
    };
    EXPECT_TRUE(Has("        Consistency = VOLATILE"));
    EXPECT_TRUE(Has("        Keep = false"));
    EXPECT_TRUE(Has("        Consistency = STATIC"));
    EXPECT_TRUE(Has("m_aDataBlocks.GetSize() = 3"));
    // The empty middle slot reads "NULL" after its index.
    auto itSlot1 = std::find(kLines.begin(), kLines.end(), "    DataBlock Index = 1");
    ASSERT_NE(itSlot1, kLines.end());
    ASSERT_NE(itSlot1 + 1, kLines.end());
    EXPECT_EQ(itSlot1[1], "        m_pucDataBlock = NULL");
    auto itSlot2 = std::find(kLines.begin(), kLines.end(), "    DataBlock Index = 2");
    ASSERT_NE(itSlot2, kLines.end());
    EXPECT_EQ(itSlot2[1], "        m_uiDataBlockSize = 16");
}

TEST_F(AdditionalDataBlocksTest, TypeAndConsistencyNames) {
    EXPECT_STREQ(NiAdditionalGeometryData::GetTypeName(0), "AGD_NITYPE_INVALID");
    EXPECT_STREQ(NiAdditionalGeometryData::GetTypeName(32), "AGD_NITYPE_BLEND4");
    EXPECT_STREQ(NiAdditionalGeometryData::GetTypeName(33), "AGD_NITYPE_COUNT");
    EXPECT_STREQ(NiAdditionalGeometryData::GetTypeName(34), "UNKNOWN!!!");
    EXPECT_STREQ(NiAdditionalGeometryData::GetConsistencyName(3), "MUTABLE");
    EXPECT_STREQ(NiAdditionalGeometryData::GetConsistencyName(5), "VOLATILE");
    EXPECT_STREQ(NiAdditionalGeometryData::GetConsistencyName(6), "STATIC");
    EXPECT_STREQ(NiAdditionalGeometryData::GetConsistencyName(0), "STATIC");
}

TEST_F(AdditionalDataBlocksTest, RemovingABlockResetsItsStreamsButKeepsTheirFlags) {
    NiRefPtr<NiAdditionalGeometryData> spData = MakeData();
    EXPECT_FALSE(spData->RemoveDataBlock(1));  // already empty
    EXPECT_FALSE(spData->RemoveDataBlock(3));  // past the slots
    EXPECT_TRUE(spData->RemoveDataBlock(0));
    EXPECT_EQ(spData->GetDataBlock(0), nullptr);
    EXPECT_EQ(spData->GetDataBlockCount(), 3u);
    for (std::uint32_t i = 0; i < 2; ++i) {
        const NiAdditionalGeometryData::DataStream* pkStream = spData->GetStream(i);
        EXPECT_EQ(pkStream->m_uiType, 0u);
        EXPECT_EQ(pkStream->m_uiTotalSize, 0u);
        EXPECT_EQ(pkStream->m_uiBlockOffset, 0u);
    }
    EXPECT_EQ(spData->GetStream(0)->m_ucFlags, 3u);
    EXPECT_EQ(spData->GetStream(1)->m_ucFlags, 4u);
    // The stream of block 2 is untouched.
    EXPECT_EQ(spData->GetStream(2)->m_uiType, NiAdditionalGeometryData::AGD_NITYPE_FLOAT2);
    EXPECT_EQ(spData->GetStream(2)->m_uiBlockIndex, 2u);
}

// Extra streams whose block channels a test reads.
class ChannelData : public NiAdditionalGeometryData {
public:
    explicit ChannelData(std::uint16_t usVertices) : NiAdditionalGeometryData(usVertices) {}
    std::vector<Section> Channels(std::uint16_t usBlock) const { return BlockSections(usBlock); }
};

TEST_F(AdditionalDataBlocksTest, StreamsOfABlockFormChannels) {
    using Sizes = std::vector<std::uint32_t>;
    // Interleaved position and colour: one channel of seven components.
    NiRefPtr<ChannelData> spInterleaved = new ChannelData(3);
    spInterleaved->AddDataBlock(48, nullptr);
    spInterleaved->AddDataStream(NiAdditionalGeometryData::AGD_NITYPE_FLOAT3, 12, 48, 16, 0, 0);
    spInterleaved->AddDataStream(NiAdditionalGeometryData::AGD_NITYPE_UBYTE4, 4, 48, 16, 0, 12);
    std::vector<NiAdditionalGeometryData::Section> kChannels = spInterleaved->Channels(0);
    ASSERT_EQ(kChannels.size(), 1u);
    EXPECT_EQ(kChannels[0].m_uiOffset, 0u);
    EXPECT_EQ(kChannels[0].m_kSizes, (Sizes{4, 4, 4, 1, 1, 1, 1}));

    // One stream right after the other joins its channel; one starting
    // beyond that point starts a second channel. The record order of the
    // streams does not matter.
    NiRefPtr<ChannelData> spRuns = new ChannelData(3);
    spRuns->AddDataBlock(100, nullptr);
    spRuns->AddDataStream(NiAdditionalGeometryData::AGD_NITYPE_FLOAT1, 4, 12, 4, 0, 64);
    spRuns->AddDataStream(NiAdditionalGeometryData::AGD_NITYPE_FLOAT3, 12, 36, 12, 0, 24);
    spRuns->AddDataStream(NiAdditionalGeometryData::AGD_NITYPE_FLOAT2, 8, 24, 8, 0, 0);
    kChannels = spRuns->Channels(0);
    ASSERT_EQ(kChannels.size(), 2u);
    EXPECT_EQ(kChannels[0].m_uiOffset, 0u);
    EXPECT_EQ(kChannels[0].m_kSizes, (Sizes{4, 4, 4, 4, 4}));
    EXPECT_EQ(kChannels[1].m_uiOffset, 64u);
    EXPECT_EQ(kChannels[1].m_kSizes, (Sizes{4}));

    // A channel that would read past its block is left out.
    NiRefPtr<ChannelData> spShort = new ChannelData(4);
    spShort->AddDataBlock(8, nullptr);
    spShort->AddDataStream(NiAdditionalGeometryData::AGD_NITYPE_FLOAT4, 16, 8, 16, 0, 0);
    EXPECT_TRUE(spShort->Channels(0).empty());
}

class AdditionalDataStreamTest : public NiStreamTest {};

TEST_F(AdditionalDataStreamTest, AChannelAtAnOffsetComesBackToItsPlace) {
    // Four vertices: a FLOAT4 stream fills bytes 0-63, a FLOAT1 stream
    // starts a second channel at 68; bytes 64-67 belong to no stream.
    std::uint8_t aucBytes[84];
    for (std::uint8_t i = 0; i < 84; ++i) {
        aucBytes[i] = static_cast<std::uint8_t>(i + 1);
    }
    NiRefPtr<NiAdditionalGeometryData> spData = new NiAdditionalGeometryData(4);
    spData->AddDataBlock(84, aucBytes);
    spData->AddDataStream(NiAdditionalGeometryData::AGD_NITYPE_FLOAT4, 16, 64, 16, 0, 0, 0);
    spData->AddDataStream(NiAdditionalGeometryData::AGD_NITYPE_FLOAT1, 4, 16, 4, 0, 68, 3);
    NiObjectPtr spLoaded = SaveAndLoad(spData);
    auto* pkLoaded = NiDynamicCast<NiAdditionalGeometryData>(spLoaded);
    ASSERT_NE(pkLoaded, nullptr) << (m_pkStream ? m_pkStream->GetLastErrorMessage() : "not saved");
    const NiAdditionalGeometryData::DataBlock* pkBlock = pkLoaded->GetDataBlock(0);
    ASSERT_NE(pkBlock, nullptr);
    ASSERT_EQ(pkBlock->m_uiDataBlockSize, 84u);
    // The channels' bytes travel; the gap between them reads as zero.
    EXPECT_EQ(std::memcmp(pkBlock->m_pucDataBlock, aucBytes, 64), 0);
    EXPECT_EQ(std::memcmp(pkBlock->m_pucDataBlock + 68, aucBytes + 68, 16), 0);
    EXPECT_EQ(pkBlock->m_pucDataBlock[64], 0u);
    EXPECT_EQ(pkLoaded->GetStream(1)->m_uiBlockOffset, 68u);
    EXPECT_EQ(pkLoaded->GetStream(1)->m_ucFlags, 3u);
    spLoaded = nullptr;
    delete m_pkStream;
    m_pkStream = nullptr;
}

}  // namespace additional_data_blocks_test
