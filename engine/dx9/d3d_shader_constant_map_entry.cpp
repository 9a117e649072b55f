#include "engine/dx9/d3d_shader_constant_map_entry.h"

#include "engine/system/raw_alloc.h"

#include <array>
#include <cstring>

namespace d3d_constant_entry_tables {

using Entry = NiD3DShaderConstantMapEntry;

// Every table maps an index to itself (the high-byte form already shifted);
// they stay tables so that the two directions can differ one day without
// touching their users.
template <class T, std::uint32_t SHIFT>
constexpr std::array<T, Entry::ATTRIB_TYPE_COUNT> MakeIdentity() {
    std::array<T, Entry::ATTRIB_TYPE_COUNT> akTable{};
    for (std::uint32_t i = 0; i < Entry::ATTRIB_TYPE_COUNT; ++i) {
        akTable[i] = static_cast<T>(i << SHIFT);
    }
    return akTable;
}

constexpr auto kTypeToLowByte = MakeIdentity<std::uint8_t, 0>();
constexpr auto kLowByteToType = MakeIdentity<std::uint32_t, 0>();
constexpr auto kTypeToHighByte = MakeIdentity<std::uint16_t, 8>();
constexpr auto kHighByteToType = MakeIdentity<std::uint32_t, 0>();

}  // namespace d3d_constant_entry_tables

std::uint8_t NiD3DShaderConstantMapEntry::AttributeTypeToLowByte(std::uint32_t uiType) {
    return uiType < ATTRIB_TYPE_COUNT ? d3d_constant_entry_tables::kTypeToLowByte[uiType] : 0;
}

std::uint32_t NiD3DShaderConstantMapEntry::LowByteToAttributeType(std::uint32_t uiLowByte) {
    return uiLowByte < ATTRIB_TYPE_COUNT ? d3d_constant_entry_tables::kLowByteToType[uiLowByte] : 0;
}

std::uint16_t NiD3DShaderConstantMapEntry::AttributeTypeToHighByte(std::uint32_t uiType) {
    return uiType < ATTRIB_TYPE_COUNT ? d3d_constant_entry_tables::kTypeToHighByte[uiType] : 0;
}

std::uint32_t NiD3DShaderConstantMapEntry::HighByteToAttributeType(std::uint32_t uiHighByte) {
    return uiHighByte < ATTRIB_TYPE_COUNT ? d3d_constant_entry_tables::kHighByteToType[uiHighByte] : 0;
}

NiD3DShaderConstantMapEntry::RegisterFile NiD3DShaderConstantMapEntry::GetRegisterFile(std::uint32_t uiType) {
    if (uiType == ATTRIB_TYPE_BOOL) return REGISTERS_BOOL;
    if (uiType == ATTRIB_TYPE_INT) return REGISTERS_INT;
    return REGISTERS_FLOAT;
}

NiD3DShaderConstantMapEntry::~NiD3DShaderConstantMapEntry() { FreeData(); }

void NiD3DShaderConstantMapEntry::FreeData() {
    if (m_bOwnsData) {
        NiFree(m_pvDataSource);
    }
    m_pvDataSource = nullptr;
    m_bOwnsData = 0;
}

bool NiD3DShaderConstantMapEntry::AllocateData(std::uint32_t uiSize) {
    FreeData();
    const std::size_t stBytes = uiSize ? uiSize : 1;
    m_pvDataSource = NiMalloc(stBytes);
    if (!m_pvDataSource) {
        m_uiDataSize = 0;
        return false;
    }
    std::memset(m_pvDataSource, 0, stBytes);
    m_bOwnsData = 1;
    m_uiDataSize = uiSize;
    return true;
}

void NiD3DShaderConstantMapEntry::SetDataSource(void* pvData) {
    if (pvData == m_pvDataSource) return;
    FreeData();
    m_pvDataSource = pvData;
}
