// Extra vertex streams for shaders: typed streams that each lie in one data
// block at an offset, with a unit size, a stride and a total size. The
// renderer reads them through GetDataStream.
#pragma once

#include "engine/main/object.h"
#include "engine/system/mem_object.h"

#include <cstdint>
#include <vector>

class NiAdditionalGeometryData : public NiObject {
    NiDeclareRTTI;
    NiDeclareCreateObject;

public:
    // Stream types: the last digit is the component count.
    enum Types : std::uint32_t {
        AGD_NITYPE_INVALID = 0,
        AGD_NITYPE_FLOAT1 = 1,
        AGD_NITYPE_FLOAT2,
        AGD_NITYPE_FLOAT3,
        AGD_NITYPE_FLOAT4,
        AGD_NITYPE_LONG1,
        AGD_NITYPE_LONG2,
        AGD_NITYPE_LONG3,
        AGD_NITYPE_LONG4,
        AGD_NITYPE_ULONG1,
        AGD_NITYPE_ULONG2,
        AGD_NITYPE_ULONG3,
        AGD_NITYPE_ULONG4,
        AGD_NITYPE_SHORT1,
        AGD_NITYPE_SHORT2,
        AGD_NITYPE_SHORT3,
        AGD_NITYPE_SHORT4,
        AGD_NITYPE_USHORT1,
        AGD_NITYPE_USHORT2,
        AGD_NITYPE_USHORT3,
        AGD_NITYPE_USHORT4,
        AGD_NITYPE_BYTE1,
        AGD_NITYPE_BYTE2,
        AGD_NITYPE_BYTE3,
        AGD_NITYPE_BYTE4,
        AGD_NITYPE_UBYTE1,
        AGD_NITYPE_UBYTE2,
        AGD_NITYPE_UBYTE3,
        AGD_NITYPE_UBYTE4,
        AGD_NITYPE_BLEND1,
        AGD_NITYPE_BLEND2,
        AGD_NITYPE_BLEND3,
        AGD_NITYPE_BLEND4,
        AGD_NITYPE_COUNT,
    };
    // Flag byte of a stream: bit 0 keep, bits 1-2 consistency.
    static constexpr std::uint8_t AGD_KEEP = 0x01;
    static constexpr std::uint8_t AGD_STATIC = 0x00;
    static constexpr std::uint8_t AGD_MUTABLE = 0x02;
    static constexpr std::uint8_t AGD_VOLATILE = 0x04;
    static constexpr std::uint8_t AGD_CONSISTENCY_MASK = 0x06;

    struct DataStream {
        std::uint8_t m_ucFlags = AGD_MUTABLE;
        std::uint32_t m_uiType = 0;
        std::uint32_t m_uiUnitSize = 0;
        std::uint32_t m_uiTotalSize = 0;
        std::uint32_t m_uiStride = 0;
        std::uint32_t m_uiBlockIndex = 0;
        std::uint32_t m_uiBlockOffset = 0;
        bool operator==(const DataStream& kOther) const;
    };

    struct DataBlock : public NiMemObject {
        DataBlock() = default;
        ~DataBlock();
        DataBlock(const DataBlock&) = delete;
        DataBlock& operator=(const DataBlock&) = delete;
        bool operator==(const DataBlock& kOther) const;
        std::uint32_t m_uiDataBlockSize = 0;
        std::uint8_t* m_pucDataBlock = nullptr;
    };

    NiAdditionalGeometryData() = default;
    explicit NiAdditionalGeometryData(std::uint16_t usVertexCount) : m_usVertexCount(usVertexCount) {}
    ~NiAdditionalGeometryData() override;

    std::uint16_t GetVertexCount() const { return m_usVertexCount; }
    std::uint32_t GetDataStreamCount() const { return m_uiDataStreamCount; }
    const DataStream* GetStream(std::uint32_t uiIndex) const;
    std::uint32_t GetDataBlockCount() const { return m_usBlockCount; }
    const DataBlock* GetDataBlock(std::uint32_t uiIndex) const;

    // Appends a stream (grown by one entry) and returns its index.
    std::uint32_t AddDataStream(std::uint32_t uiType, std::uint32_t uiUnitSize, std::uint32_t uiTotalSize,
                                std::uint32_t uiStride, std::uint32_t uiBlockIndex,
                                std::uint32_t uiBlockOffset, std::uint8_t ucFlags = AGD_MUTABLE);
    // Appends a block holding a copy of the bytes (zeroes when null; at least
    // one byte is allocated) and returns its index (0xFFFFFFFF when full).
    std::uint32_t AddDataBlock(std::uint32_t uiSize, const void* pvData);

    // False for an index out of range, an invalid type, a block index out of
    // range, a missing block or an offset past the block's end.
    bool GetDataStream(std::uint32_t uiIndex, std::uint8_t*& pucData, std::uint32_t& uiType,
                       std::uint16_t& usVertexCount, std::uint32_t& uiTotalSize, std::uint32_t& uiUnitSize,
                       std::uint32_t& uiStride) const;
    // Zeroes the stream's six values; its flag byte stays.
    bool ResetDataStream(std::uint32_t uiIndex);
    // Frees the block in the slot and empties the slot; every stream of that
    // block is reset (ResetDataStream). False when the index is past the
    // slots or the slot is empty.
    bool RemoveDataBlock(std::uint32_t uiIndex);
    // The viewer name of a stream type ("AGD_NITYPE_FLOAT3", ...;
    // "UNKNOWN!!!" past the table) and of the consistency bits of a flag
    // byte ("MUTABLE", "VOLATILE", else "STATIC").
    static const char* GetTypeName(std::uint32_t uiType);
    static const char* GetConsistencyName(std::uint8_t ucFlags);
    // Appends the byte size of each component of type uiTypeMinusOne + 1 (0-31)
    // at uiCount, uiCount + 1, ... and raises uiCount.
    static void AppendComponentSizes(std::uint32_t uiTypeMinusOne, std::uint32_t& uiCount,
                                     std::uint32_t* puiSizes);

    void LoadBinary(NiStream& kStream) override;
    bool IsEqual(NiObject* pkObject) override;
    void SaveBinary(NiStream& kStream) override;
    void GetViewerStrings(NiViewerStringsArray* pkStrings) override;

    // A saved channel of a block: vertex-count records of the component
    // sizes, read and written in one piece at an offset.
    struct Section {
        std::uint32_t m_uiOffset = 0;
        std::vector<std::uint32_t> m_kSizes;
    };

protected:
    void RemoveAll();
    // How a block is saved: its streams by offset (ties in record order);
    // the first starts a channel at its offset, and each later one starts
    // a new channel when it begins past the first stream of the current
    // channel (its offset plus its total size), else joins it. A channel
    // holds the component sizes of its streams in order (invalid types add
    // none). Channels that would read past the block are left out.
    std::vector<Section> BlockSections(std::uint16_t usBlock) const;

    std::uint16_t m_usVertexCount = 0;
    std::uint32_t m_uiDataStreamCount = 0;
    DataStream* m_pkDataStreamEntries = nullptr;
    // Block slots (a slot may be null); at most 65535.
    DataBlock** m_ppkBlocks = nullptr;
    std::uint16_t m_usBlockCount = 0;
};

using NiAdditionalGeometryDataPtr = NiRefPtr<NiAdditionalGeometryData>;
