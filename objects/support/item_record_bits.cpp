#include "objects/support/item_record_bits.h"

#include <cstdint>

#include "objects/support/delta_bit_stream.h"
#include "platform/net/bit_stream.h"

namespace {

// The reference of the delta-coded fields, made once.
const InventoryItem& DefaultItemRecord() {
    static const InventoryItem record;
    return record;
}

}  // namespace

void WriteItemRecordBits(net::BitStream& stream, const InventoryItem& item) {
    const InventoryItem& reference = DefaultItemRecord();
    stream.Write(item.m_itemId);
    stream.Write(item.m_template);
    WriteDeltaToBitStream(stream, item.m_secondId, reference.m_secondId);
    WriteDeltaToBitStream(stream, item.m_count, reference.m_count);
    WriteDeltaToBitStream(stream, item.m_slot, reference.m_slot);
    WriteDeltaToBitStream(stream, item.m_value, reference.m_value);
}

bool ReadItemRecordBits(net::BitStream& stream, InventoryItem& item) {
    const InventoryItem& reference = DefaultItemRecord();
    std::uint64_t itemId = 0;
    std::int32_t kot = 0;
    if (!stream.Read(itemId) || !stream.Read(kot)) return false;
    const std::uint64_t secondId = ReadDeltaFromBitStream(stream, reference.m_secondId);
    const std::uint32_t count = ReadDeltaFromBitStream(stream, reference.m_count);
    const std::uint16_t slot = ReadDeltaFromBitStream(stream, reference.m_slot);
    const std::uint32_t value = ReadDeltaFromBitStream(stream, reference.m_value);
    if (stream.Failed()) return false;
    item.m_itemId = itemId;
    item.m_template = kot;
    item.m_secondId = secondId;
    item.m_count = count;
    item.m_slot = slot;
    item.m_value = value;
    return true;
}
