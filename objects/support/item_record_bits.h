#pragma once
// The numbers of an inventory item record in the bit-stream form of the item
// component: the item id (64 bits) and template (32 bits) in full, then the
// second id, count, slot and value delta-coded against a default record.
// The optional text and flag that follow belong to the item component.
#include "client/core/records/inventory_item.h"

namespace net {
class BitStream;
}

void WriteItemRecordBits(net::BitStream& stream, const InventoryItem& item);
// False (and `item` unchanged) when the stream runs short.
bool ReadItemRecordBits(net::BitStream& stream, InventoryItem& item);
