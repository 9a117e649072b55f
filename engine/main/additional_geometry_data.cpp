#include "engine/main/additional_geometry_data.h"

#include "engine/main/engine_arrays.h"
#include "engine/main/stream.h"
#include "engine/main/viewer_strings.h"
#include "engine/system/raw_alloc.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>
#include <vector>

NiImplementRTTI(NiAdditionalGeometryData, NiObject);
NiImplementCreateObject(NiAdditionalGeometryData);

// ------------------------------------------------------------ records

bool NiAdditionalGeometryData::DataStream::operator==(const DataStream& kOther) const {
    return m_ucFlags == kOther.m_ucFlags && m_uiType == kOther.m_uiType &&
           m_uiUnitSize == kOther.m_uiUnitSize && m_uiTotalSize == kOther.m_uiTotalSize &&
           m_uiStride == kOther.m_uiStride && m_uiBlockIndex == kOther.m_uiBlockIndex &&
           m_uiBlockOffset == kOther.m_uiBlockOffset;
}

NiAdditionalGeometryData::DataBlock::~DataBlock() { NiFree(m_pucDataBlock); }

bool NiAdditionalGeometryData::DataBlock::operator==(const DataBlock& kOther) const {
    if (m_uiDataBlockSize != kOther.m_uiDataBlockSize) {
        return false;
    }
    if (m_uiDataBlockSize == 0) {
        return true;
    }
    if (!m_pucDataBlock || !kOther.m_pucDataBlock) {
        return m_pucDataBlock == kOther.m_pucDataBlock;
    }
    return std::memcmp(m_pucDataBlock, kOther.m_pucDataBlock, m_uiDataBlockSize) == 0;
}

// ------------------------------------------------------------ object

NiAdditionalGeometryData::~NiAdditionalGeometryData() { RemoveAll(); }

void NiAdditionalGeometryData::RemoveAll() {
    NiFree(m_pkDataStreamEntries);
    m_pkDataStreamEntries = nullptr;
    m_uiDataStreamCount = 0;
    for (std::uint16_t i = 0; i < m_usBlockCount; ++i) {
        delete m_ppkBlocks[i];
    }
    NiFree(m_ppkBlocks);
    m_ppkBlocks = nullptr;
    m_usBlockCount = 0;
}

const NiAdditionalGeometryData::DataStream* NiAdditionalGeometryData::GetStream(std::uint32_t uiIndex) const {
    return (m_pkDataStreamEntries && uiIndex < m_uiDataStreamCount) ? &m_pkDataStreamEntries[uiIndex]
                                                                    : nullptr;
}

const NiAdditionalGeometryData::DataBlock* NiAdditionalGeometryData::GetDataBlock(
    std::uint32_t uiIndex) const {
    return uiIndex < m_usBlockCount ? m_ppkBlocks[uiIndex] : nullptr;
}

std::uint32_t NiAdditionalGeometryData::AddDataStream(std::uint32_t uiType, std::uint32_t uiUnitSize,
                                                      std::uint32_t uiTotalSize, std::uint32_t uiStride,
                                                      std::uint32_t uiBlockIndex, std::uint32_t uiBlockOffset,
                                                      std::uint8_t ucFlags) {
    m_pkDataStreamEntries = static_cast<DataStream*>(ni_engine_arrays::ResizeBlock(
        m_pkDataStreamEntries, m_uiDataStreamCount, m_uiDataStreamCount + 1, sizeof(DataStream)));
    DataStream* pkStream = new (&m_pkDataStreamEntries[m_uiDataStreamCount]) DataStream();
    pkStream->m_ucFlags = ucFlags;
    pkStream->m_uiType = uiType;
    pkStream->m_uiUnitSize = uiUnitSize;
    pkStream->m_uiTotalSize = uiTotalSize;
    pkStream->m_uiStride = uiStride;
    pkStream->m_uiBlockIndex = uiBlockIndex;
    pkStream->m_uiBlockOffset = uiBlockOffset;
    return m_uiDataStreamCount++;
}

std::uint32_t NiAdditionalGeometryData::AddDataBlock(std::uint32_t uiSize, const void* pvData) {
    if (m_usBlockCount == 0xFFFF) {
        return 0xFFFFFFFFu;
    }
    m_ppkBlocks = static_cast<DataBlock**>(
        ni_engine_arrays::ResizeBlock(m_ppkBlocks, m_usBlockCount, m_usBlockCount + 1u, sizeof(DataBlock*)));
    auto* pkBlock = new DataBlock;
    m_ppkBlocks[m_usBlockCount] = pkBlock;
    pkBlock->m_pucDataBlock = static_cast<std::uint8_t*>(NiMalloc(uiSize ? uiSize : 1));
    if (!pkBlock->m_pucDataBlock) {
        throw std::bad_alloc();
    }
    std::memset(pkBlock->m_pucDataBlock, 0, uiSize ? uiSize : 1);
    if (pvData && uiSize) {
        std::memcpy(pkBlock->m_pucDataBlock, pvData, uiSize);
    }
    pkBlock->m_uiDataBlockSize = uiSize;
    return m_usBlockCount++;
}

bool NiAdditionalGeometryData::GetDataStream(std::uint32_t uiIndex, std::uint8_t*& pucData,
                                             std::uint32_t& uiType, std::uint16_t& usVertexCount,
                                             std::uint32_t& uiTotalSize, std::uint32_t& uiUnitSize,
                                             std::uint32_t& uiStride) const {
    if (uiIndex >= m_uiDataStreamCount || !m_pkDataStreamEntries) {
        return false;
    }
    const DataStream& kStream = m_pkDataStreamEntries[uiIndex];
    uiType = kStream.m_uiType;
    if (uiType == AGD_NITYPE_INVALID) {
        return false;
    }
    usVertexCount = m_usVertexCount;
    uiTotalSize = kStream.m_uiTotalSize;
    uiUnitSize = kStream.m_uiUnitSize;
    uiStride = kStream.m_uiStride;
    if (kStream.m_uiBlockIndex >= m_usBlockCount) {
        return false;
    }
    const DataBlock* pkBlock = m_ppkBlocks[kStream.m_uiBlockIndex];
    if (!pkBlock || pkBlock->m_uiDataBlockSize < kStream.m_uiBlockOffset) {
        return false;
    }
    pucData = pkBlock->m_pucDataBlock + kStream.m_uiBlockOffset;
    return true;
}

bool NiAdditionalGeometryData::ResetDataStream(std::uint32_t uiIndex) {
    if (uiIndex >= m_uiDataStreamCount || !m_pkDataStreamEntries) {
        return false;
    }
    DataStream& kStream = m_pkDataStreamEntries[uiIndex];
    kStream.m_uiType = kStream.m_uiUnitSize = kStream.m_uiTotalSize = 0;
    kStream.m_uiStride = kStream.m_uiBlockIndex = kStream.m_uiBlockOffset = 0;
    return true;
}

bool NiAdditionalGeometryData::RemoveDataBlock(std::uint32_t uiIndex) {
    if (uiIndex >= m_usBlockCount || !m_ppkBlocks[uiIndex]) {
        return false;
    }
    delete m_ppkBlocks[uiIndex];
    m_ppkBlocks[uiIndex] = nullptr;
    for (std::uint32_t i = 0; i < m_uiDataStreamCount; ++i) {
        if (m_pkDataStreamEntries[i].m_uiBlockIndex == uiIndex) {
            ResetDataStream(i);
        }
    }
    return true;
}

namespace ni_additional_geometry_data {

// Viewer names of the stream types, by type value.
const char* const g_apcTypeNames[] = {
    "AGD_NITYPE_INVALID", "AGD_NITYPE_FLOAT1",  "AGD_NITYPE_FLOAT2",  "AGD_NITYPE_FLOAT3",
    "AGD_NITYPE_FLOAT4",  "AGD_NITYPE_LONG1",   "AGD_NITYPE_LONG2",   "AGD_NITYPE_LONG3",
    "AGD_NITYPE_LONG4",   "AGD_NITYPE_ULONG1",  "AGD_NITYPE_ULONG2",  "AGD_NITYPE_ULONG3",
    "AGD_NITYPE_ULONG4",  "AGD_NITYPE_SHORT1",  "AGD_NITYPE_SHORT2",  "AGD_NITYPE_SHORT3",
    "AGD_NITYPE_SHORT4",  "AGD_NITYPE_USHORT1", "AGD_NITYPE_USHORT2", "AGD_NITYPE_USHORT3",
    "AGD_NITYPE_USHORT4", "AGD_NITYPE_BYTE1",   "AGD_NITYPE_BYTE2",   "AGD_NITYPE_BYTE3",
    "AGD_NITYPE_BYTE4",   "AGD_NITYPE_UBYTE1",  "AGD_NITYPE_UBYTE2",  "AGD_NITYPE_UBYTE3",
    "AGD_NITYPE_UBYTE4",  "AGD_NITYPE_BLEND1",  "AGD_NITYPE_BLEND2",  "AGD_NITYPE_BLEND3",
    "AGD_NITYPE_BLEND4",  "AGD_NITYPE_COUNT",
};

}  // namespace ni_additional_geometry_data

const char* NiAdditionalGeometryData::GetTypeName(std::uint32_t uiType) {
    using ni_additional_geometry_data::g_apcTypeNames;
    return uiType < std::size(g_apcTypeNames) ? g_apcTypeNames[uiType] : "UNKNOWN!!!";
}

const char* NiAdditionalGeometryData::GetConsistencyName(std::uint8_t ucFlags) {
    switch (ucFlags & AGD_CONSISTENCY_MASK) {
        case AGD_MUTABLE:
            return "MUTABLE";
        case AGD_VOLATILE:
            return "VOLATILE";
        default:
            return "STATIC";
    }
}

void NiAdditionalGeometryData::AppendComponentSizes(std::uint32_t uiTypeMinusOne, std::uint32_t& uiCount,
                                                    std::uint32_t* puiSizes) {
    std::uint32_t uiComponents = (uiTypeMinusOne % 4) + 1;
    std::uint32_t uiSize = uiTypeMinusOne < 12 ? 4 : (uiTypeMinusOne < 20 ? 2 : 1);
    for (std::uint32_t i = 0; i < uiComponents; ++i) {
        puiSizes[uiCount++] = uiSize;
    }
}

// ------------------------------------------------------------ streaming

void NiAdditionalGeometryData::LoadBinary(NiStream& kStream) {
    NiObject::LoadBinary(kStream);
    NiStreamLoadBinary(kStream, m_usVertexCount);
    std::uint32_t uiStreams = 0;
    NiStreamLoadBinary(kStream, uiStreams);
    if (kStream.HasLoadFailed() || !kStream.CheckBytesLeft(25 * static_cast<std::uint64_t>(uiStreams))) {
        return;
    }
    if (uiStreams) {
        m_pkDataStreamEntries = static_cast<DataStream*>(NiMalloc(sizeof(DataStream) * uiStreams));
        if (!m_pkDataStreamEntries) {
            kStream.SetLoadFailed("no memory for %u data streams", uiStreams);
            return;
        }
        for (std::uint32_t i = 0; i < uiStreams; ++i) {
            DataStream& kEntry = *new (&m_pkDataStreamEntries[i]) DataStream();
            NiStreamLoadBinary(kStream, kEntry.m_uiType);
            NiStreamLoadBinary(kStream, kEntry.m_uiUnitSize);
            NiStreamLoadBinary(kStream, kEntry.m_uiTotalSize);
            NiStreamLoadBinary(kStream, kEntry.m_uiStride);
            NiStreamLoadBinary(kStream, kEntry.m_uiBlockIndex);
            NiStreamLoadBinary(kStream, kEntry.m_uiBlockOffset);
            NiStreamLoadBinary(kStream, kEntry.m_ucFlags);
        }
        m_uiDataStreamCount = uiStreams;
    }

    std::uint32_t uiBlocks = 0;
    NiStreamLoadBinary(kStream, uiBlocks);
    if (kStream.HasLoadFailed()) {
        return;
    }
    if (uiBlocks > 0xFFFF) {
        kStream.SetLoadFailed("%u data blocks", uiBlocks);
        return;
    }
    if (!kStream.CheckBytesLeft(uiBlocks)) {
        return;
    }
    if (uiBlocks) {
        m_ppkBlocks = static_cast<DataBlock**>(NiMalloc(sizeof(DataBlock*) * uiBlocks));
        if (!m_ppkBlocks) {
            kStream.SetLoadFailed("no memory for %u data blocks", uiBlocks);
            return;
        }
        std::memset(m_ppkBlocks, 0, sizeof(DataBlock*) * uiBlocks);
        m_usBlockCount = static_cast<std::uint16_t>(uiBlocks);
    }
    for (std::uint32_t b = 0; b < uiBlocks; ++b) {
        bool bHasBlock = false;
        NiStreamLoadBinary(kStream, bHasBlock);
        if (kStream.HasLoadFailed()) {
            return;
        }
        if (!bHasBlock) {
            continue;
        }
        std::uint32_t uiSize = 0;
        NiStreamLoadBinary(kStream, uiSize);
        // Every byte of a block comes from the file.
        if (kStream.HasLoadFailed() || !kStream.CheckBytesLeft(uiSize)) {
            return;
        }
        auto* pkBlock = new DataBlock;
        m_ppkBlocks[b] = pkBlock;
        pkBlock->m_pucDataBlock = static_cast<std::uint8_t*>(NiMalloc(uiSize ? uiSize : 1));
        if (!pkBlock->m_pucDataBlock) {
            kStream.SetLoadFailed("no memory for a data block of %u bytes", uiSize);
            return;
        }
        std::memset(pkBlock->m_pucDataBlock, 0, uiSize ? uiSize : 1);
        pkBlock->m_uiDataBlockSize = uiSize;

        std::uint32_t uiSections = 0;
        NiStreamLoadBinary(kStream, uiSections);
        if (kStream.HasLoadFailed() || !kStream.CheckBytesLeft(4 * static_cast<std::uint64_t>(uiSections))) {
            return;
        }
        std::vector<std::uint32_t> kOffsets(uiSections);
        for (std::uint32_t& uiOffset : kOffsets) {
            NiStreamLoadBinary(kStream, uiOffset);
        }
        for (std::uint32_t s = 0; s < uiSections; ++s) {
            std::uint32_t uiComponents = 0;
            NiStreamLoadBinary(kStream, uiComponents);
            if (kStream.HasLoadFailed() ||
                !kStream.CheckBytesLeft(4 * static_cast<std::uint64_t>(uiComponents))) {
                return;
            }
            std::vector<std::uint32_t> kSizes(uiComponents);
            std::uint64_t uiRecord = 0;
            for (std::uint32_t& uiComponent : kSizes) {
                NiStreamLoadBinary(kStream, uiComponent);
                uiRecord += uiComponent;
            }
            std::uint64_t uiBytes = uiRecord * m_usVertexCount;
            if (kStream.HasLoadFailed() || static_cast<std::uint64_t>(kOffsets[s]) + uiBytes > uiSize) {
                kStream.SetLoadFailed("data block section at %u of %llu bytes passes the block of %u bytes",
                                      kOffsets[s], static_cast<unsigned long long>(uiBytes), uiSize);
                return;
            }
            if (uiBytes && !kStream.ReadRecords(pkBlock->m_pucDataBlock + kOffsets[s], m_usVertexCount,
                                                kSizes.data(), uiComponents)) {
                return;
            }
        }
    }

    // The renderer reads total-size bytes at each stream's offset.
    for (std::uint32_t i = 0; i < m_uiDataStreamCount; ++i) {
        const DataStream& kEntry = m_pkDataStreamEntries[i];
        const DataBlock* pkBlock = GetDataBlock(kEntry.m_uiBlockIndex);
        if (pkBlock && static_cast<std::uint64_t>(kEntry.m_uiBlockOffset) + kEntry.m_uiTotalSize >
                           pkBlock->m_uiDataBlockSize) {
            kStream.SetLoadFailed("data stream %u at %u of %u bytes passes its block of %u bytes", i,
                                  kEntry.m_uiBlockOffset, kEntry.m_uiTotalSize, pkBlock->m_uiDataBlockSize);
            return;
        }
    }
}

std::vector<NiAdditionalGeometryData::Section> NiAdditionalGeometryData::BlockSections(
    std::uint16_t usBlock) const {
    const DataBlock* pkBlock = m_ppkBlocks[usBlock];
    std::vector<const DataStream*> kStreams;
    for (std::uint32_t i = 0; i < m_uiDataStreamCount; ++i) {
        if (m_pkDataStreamEntries[i].m_uiBlockIndex == usBlock) {
            kStreams.push_back(&m_pkDataStreamEntries[i]);
        }
    }
    std::stable_sort(kStreams.begin(), kStreams.end(), [](const DataStream* pk0, const DataStream* pk1) {
        return pk0->m_uiBlockOffset < pk1->m_uiBlockOffset;
    });
    std::vector<Section> kChannels;
    std::uint64_t uiFirstEnd = 0;  // offset + total size of the channel's first stream
    for (const DataStream* pk : kStreams) {
        if (kChannels.empty() || pk->m_uiBlockOffset > uiFirstEnd) {
            kChannels.push_back(Section{pk->m_uiBlockOffset, {}});
            uiFirstEnd = static_cast<std::uint64_t>(pk->m_uiBlockOffset) + pk->m_uiTotalSize;
        }
        if (pk->m_uiType >= AGD_NITYPE_FLOAT1 && pk->m_uiType <= AGD_NITYPE_BLEND4) {
            std::uint32_t auiSizes[4];
            std::uint32_t uiCount = 0;
            AppendComponentSizes(pk->m_uiType - 1, uiCount, auiSizes);
            kChannels.back().m_kSizes.insert(kChannels.back().m_kSizes.end(), auiSizes, auiSizes + uiCount);
        }
    }
    // Streams that do not fit their block (kept from a damaged source) must
    // not make the writer read past it.
    std::vector<Section> kInside;
    for (Section& kChannel : kChannels) {
        std::uint64_t uiRecord = 0;
        for (std::uint32_t uiSize : kChannel.m_kSizes) {
            uiRecord += uiSize;
        }
        if (kChannel.m_uiOffset + uiRecord * m_usVertexCount <= pkBlock->m_uiDataBlockSize) {
            kInside.push_back(std::move(kChannel));
        }
    }
    return kInside;
}

void NiAdditionalGeometryData::SaveBinary(NiStream& kStream) {
    NiObject::SaveBinary(kStream);
    NiStreamSaveBinary(kStream, m_usVertexCount);
    NiStreamSaveBinary(kStream, m_uiDataStreamCount);
    for (std::uint32_t i = 0; i < m_uiDataStreamCount; ++i) {
        const DataStream& kEntry = m_pkDataStreamEntries[i];
        NiStreamSaveBinary(kStream, kEntry.m_uiType);
        NiStreamSaveBinary(kStream, kEntry.m_uiUnitSize);
        NiStreamSaveBinary(kStream, kEntry.m_uiTotalSize);
        NiStreamSaveBinary(kStream, kEntry.m_uiStride);
        NiStreamSaveBinary(kStream, kEntry.m_uiBlockIndex);
        NiStreamSaveBinary(kStream, kEntry.m_uiBlockOffset);
        NiStreamSaveBinary(kStream, kEntry.m_ucFlags);
    }
    NiStreamSaveBinary(kStream, static_cast<std::uint32_t>(m_usBlockCount));
    for (std::uint16_t b = 0; b < m_usBlockCount; ++b) {
        const DataBlock* pkBlock = m_ppkBlocks[b];
        NiStreamSaveBinary(kStream, pkBlock != nullptr);
        if (!pkBlock) {
            continue;
        }
        NiStreamSaveBinary(kStream, pkBlock->m_uiDataBlockSize);
        std::vector<Section> kSections = BlockSections(b);
        NiStreamSaveBinary(kStream, static_cast<std::uint32_t>(kSections.size()));
        for (const Section& kSection : kSections) {
            NiStreamSaveBinary(kStream, kSection.m_uiOffset);
        }
        for (const Section& kSection : kSections) {
            const auto uiCount = static_cast<std::uint32_t>(kSection.m_kSizes.size());
            NiStreamSaveBinary(kStream, uiCount);
            if (uiCount != 0) {
                NiStreamSaveBinary(kStream, kSection.m_kSizes.data(), uiCount);
                kStream.WriteRecords(pkBlock->m_pucDataBlock + kSection.m_uiOffset, m_usVertexCount,
                                     kSection.m_kSizes.data(), uiCount);
            }
        }
    }
}

bool NiAdditionalGeometryData::IsEqual(NiObject* pkObject) {
    if (!NiObject::IsEqual(pkObject)) {
        return false;
    }
    auto* pkOther = NiDynamicCast<NiAdditionalGeometryData>(pkObject);
    if (!pkOther || m_usVertexCount != pkOther->m_usVertexCount ||
        m_uiDataStreamCount != pkOther->m_uiDataStreamCount) {
        return false;
    }
    for (std::uint32_t i = 0; i < m_uiDataStreamCount; ++i) {
        if (!(m_pkDataStreamEntries[i] == pkOther->m_pkDataStreamEntries[i])) {
            return false;
        }
    }
    for (std::uint16_t b = 0; b < m_usBlockCount; ++b) {
        const DataBlock* pk0 = m_ppkBlocks[b];
        const DataBlock* pk1 = pkOther->GetDataBlock(b);
        if ((pk0 == nullptr) != (pk1 == nullptr) || (pk0 && !(*pk0 == *pk1))) {
            return false;
        }
    }
    return true;
}

void NiAdditionalGeometryData::GetViewerStrings(NiViewerStringsArray* pkStrings) {
    NiObject::GetViewerStrings(pkStrings);
    pkStrings->Add(NiGetViewerStringHeader(NiAdditionalGeometryData::ms_RTTI.GetName()));
    pkStrings->Add(NiGetViewerStringUnsigned("m_usVertexCount", m_usVertexCount));
    pkStrings->Add(NiGetViewerStringUnsigned("m_uiDataStreamCount", m_uiDataStreamCount));
    for (std::uint32_t i = 0; i < m_uiDataStreamCount; ++i) {
        const DataStream& kEntry = m_pkDataStreamEntries[i];
        pkStrings->Add(NiGetViewerStringUnsigned("    DataStream Index", i));
        pkStrings->Add(NiGetViewerStringText("        m_uiType", GetTypeName(kEntry.m_uiType)));
        pkStrings->Add(NiGetViewerStringUnsigned("        m_uiUnitSize", kEntry.m_uiUnitSize));
        pkStrings->Add(NiGetViewerStringUnsigned("        m_uiTotalSize", kEntry.m_uiTotalSize));
        pkStrings->Add(NiGetViewerStringUnsigned("        m_uiStride", kEntry.m_uiStride));
        pkStrings->Add(NiGetViewerStringUnsigned("        m_uiBlockIndex", kEntry.m_uiBlockIndex));
        pkStrings->Add(NiGetViewerStringUnsigned("        m_uiBlockOffset", kEntry.m_uiBlockOffset));
        pkStrings->Add(NiGetViewerStringBool("        Keep", (kEntry.m_ucFlags & AGD_KEEP) != 0));
        pkStrings->Add(NiGetViewerStringText("        Consistency", GetConsistencyName(kEntry.m_ucFlags)));
    }
    pkStrings->Add(NiGetViewerStringUnsigned("m_aDataBlocks.GetSize()", m_usBlockCount));
    for (std::uint16_t b = 0; b < m_usBlockCount; ++b) {
        pkStrings->Add(NiGetViewerStringUnsigned("    DataBlock Index", b));
        if (const DataBlock* pkBlock = m_ppkBlocks[b]) {
            pkStrings->Add(
                NiGetViewerStringUnsigned("        m_uiDataBlockSize", pkBlock->m_uiDataBlockSize));
            pkStrings->Add(NiGetViewerStringPointer("        m_pucDataBlock", pkBlock->m_pucDataBlock));
        } else {
            pkStrings->Add(NiGetViewerStringText("        m_pucDataBlock", "NULL"));
        }
    }
}
