// One constant of a shader-constant map: the key the engine knows it by, the
// words that describe it (flag word, extra value, first register, register
// count), the name of the program variable it feeds, and its data (owned or
// borrowed).
//
// The flag word carries an attribute type (0-14) in two places, the low byte
// and bits 8-15, and the kind of mapping in its top four bits. The
// conversions between attribute types and the two places go through four
// process-wide tables; values outside the tables convert to 0.
#pragma once

#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"
#include "engine/main/shared_string.h"

#include <cstdint>

class NiD3DShaderConstantMapEntry : public NiRefObject {
public:
    // Attribute types that choose a register file other than the float one.
    static constexpr std::uint32_t ATTRIB_TYPE_BOOL = 1;
    static constexpr std::uint32_t ATTRIB_TYPE_INT = 3;
    static constexpr std::uint32_t ATTRIB_TYPE_COUNT = 15;

    static constexpr std::uint32_t LOW_BYTE_MASK = 0x000000FF;
    static constexpr std::uint32_t HIGH_BYTE_MASK = 0x0000FF00;
    static constexpr std::uint32_t HIGH_BYTE_SHIFT = 8;
    static constexpr std::uint32_t MAPPING_MASK = 0xF0000000;

    // Register file a constant of an attribute type goes to.
    enum RegisterFile : std::uint32_t {
        REGISTERS_FLOAT = 0,
        REGISTERS_INT = 1,
        REGISTERS_BOOL = 2,
    };

    NiD3DShaderConstantMapEntry() = default;
    ~NiD3DShaderConstantMapEntry() override;
    NiD3DShaderConstantMapEntry(const NiD3DShaderConstantMapEntry&) = delete;
    NiD3DShaderConstantMapEntry& operator=(const NiD3DShaderConstantMapEntry&) = delete;

    // The four table conversions.
    static std::uint8_t AttributeTypeToLowByte(std::uint32_t uiType);
    static std::uint32_t LowByteToAttributeType(std::uint32_t uiLowByte);
    static std::uint16_t AttributeTypeToHighByte(std::uint32_t uiType);
    static std::uint32_t HighByteToAttributeType(std::uint32_t uiHighByte);
    static RegisterFile GetRegisterFile(std::uint32_t uiType);

    const NiSharedString& GetKey() const { return m_kKey; }
    void SetKey(const NiSharedString& kKey) { m_kKey = kKey; }
    const NiSharedString& GetVariableName() const { return m_kVariableName; }
    void SetVariableName(const NiSharedString& kName) { m_kVariableName = kName; }

    std::uint32_t GetFlags() const { return m_uiFlags; }
    void SetFlags(std::uint32_t uiFlags) { m_uiFlags = uiFlags; }
    // The attribute type of the low byte; setting it keeps the other bits.
    std::uint32_t GetAttributeType() const { return LowByteToAttributeType(m_uiFlags & LOW_BYTE_MASK); }
    void SetAttributeType(std::uint32_t uiType) {
        m_uiFlags = (m_uiFlags & ~LOW_BYTE_MASK) | AttributeTypeToLowByte(uiType);
    }
    // The attribute type of bits 8-15.
    std::uint32_t GetHighAttributeType() const {
        return HighByteToAttributeType((m_uiFlags & HIGH_BYTE_MASK) >> HIGH_BYTE_SHIFT);
    }
    void SetHighAttributeType(std::uint32_t uiType) {
        m_uiFlags = (m_uiFlags & ~HIGH_BYTE_MASK) | AttributeTypeToHighByte(uiType);
    }

    std::uint32_t GetExtra() const { return m_uiExtra; }
    void SetExtra(std::uint32_t uiExtra) { m_uiExtra = uiExtra; }
    std::uint32_t GetShaderRegister() const { return m_uiShaderRegister; }
    void SetShaderRegister(std::uint32_t uiRegister) { m_uiShaderRegister = uiRegister; }
    std::uint32_t GetRegisterCount() const { return m_uiRegisterCount; }
    void SetRegisterCount(std::uint32_t uiCount) { m_uiRegisterCount = uiCount; }
    std::uint32_t GetDataSize() const { return m_uiDataSize; }
    void SetDataSize(std::uint32_t uiSize) { m_uiDataSize = uiSize; }
    std::uint32_t GetDataStride() const { return m_uiDataStride; }
    void SetDataStride(std::uint32_t uiStride) { m_uiDataStride = uiStride; }

    // Owned data: the previous buffer is freed, a zeroed buffer of uiSize
    // bytes (1 for 0) is made and its size recorded as the data size. False
    // when no memory is left (the entry then holds no data).
    bool AllocateData(std::uint32_t uiSize);
    // Borrowed data (the caller keeps it alive); an owned buffer is freed.
    void SetDataSource(void* pvData);
    void* GetDataSource() const { return m_pvDataSource; }
    bool OwnsData() const { return m_bOwnsData != 0; }

    std::uint8_t GetExtraFlag(std::uint32_t uiIndex) const {
        return uiIndex < 2 ? m_aucExtraFlags[uiIndex] : 0;
    }
    void SetExtraFlag(std::uint32_t uiIndex, std::uint8_t ucValue) {
        if (uiIndex < 2) m_aucExtraFlags[uiIndex] = ucValue;
    }

private:
    void FreeData();

    NiSharedString m_kKey;
    std::uint32_t m_uiFlags = 0;
    std::uint32_t m_uiExtra = 0;
    std::uint32_t m_uiShaderRegister = 0;
    std::uint32_t m_uiRegisterCount = 0;
    NiSharedString m_kVariableName;
    std::uint32_t m_uiDataSize = 0;
    std::uint32_t m_uiDataStride = 0;
    void* m_pvDataSource = nullptr;
    std::uint8_t m_bOwnsData = 0;
    std::uint8_t m_aucExtraFlags[2] = {};
};

using NiD3DShaderConstantMapEntryPtr = NiRefPtr<NiD3DShaderConstantMapEntry>;
