// Fuzz target for the item record's bit-stream form: any input is read as a
// record without reading past its end; a record read whole writes back to the
// same numbers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "client/core/util/fuzz_seed.h"
#include "objects/support/item_record_bits.h"
#include "platform/net/bit_stream.h"

namespace {

std::vector<FuzzSeed> MakeItemRecordSeeds() {
    std::vector<FuzzSeed> seeds;
    InventoryItem item;
    net::BitStream defaults;
    WriteItemRecordBits(defaults, item);
    seeds.push_back(defaults.Bytes());
    item.m_itemId = 0x1000000000001ull;
    item.m_template = 1727;
    item.m_secondId = 9;
    item.m_count = 250;
    item.m_slot = 14;
    item.m_value = 3;
    net::BitStream full;
    WriteItemRecordBits(full, item);
    seeds.push_back(full.Bytes());
    return seeds;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    WriteFuzzSeeds(*argc, *argv, MakeItemRecordSeeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    net::BitStream stream = net::BitStream::View(data, size);
    InventoryItem item;
    if (!ReadItemRecordBits(stream, item)) return 0;
    net::BitStream again;
    WriteItemRecordBits(again, item);
    InventoryItem back;
    if (!ReadItemRecordBits(again, back) || back.m_itemId != item.m_itemId || back.m_count != item.m_count ||
        back.m_slot != item.m_slot || back.m_value != item.m_value || back.m_secondId != item.m_secondId) {
        std::abort();
    }
    return 0;
}
