#include "objects/support/delta_bit_stream.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "objects/support/item_record_bits.h"
#include "platform/net/bit_stream.h"

TEST(DeltaBitStream, ValueEqualToItsReferenceIsOneZeroBit) {
    net::BitStream stream;
    WriteDeltaToBitStream(stream, std::uint32_t{77}, std::uint32_t{77});
    ASSERT_EQ(stream.GetNumberOfBitsUsed(), 1u);
    bool bit = true;
    ASSERT_TRUE(stream.Read(bit));
    EXPECT_FALSE(bit);
    stream.ResetReadPointer();
    EXPECT_EQ(ReadDeltaFromBitStream(stream, std::uint32_t{77}), 77u);
}

TEST(DeltaBitStream, ChangedValueIsAOneBitAndTheFullWidth) {
    net::BitStream stream;
    WriteDeltaToBitStream(stream, std::uint16_t{0x1234}, std::uint16_t{0});
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 17u);
    // The read bits replace the reference entirely.
    EXPECT_EQ(ReadDeltaFromBitStream(stream, std::uint16_t{0xFFFF}), 0x1234u);
}

TEST(DeltaBitStream, EveryWidthRoundTrips) {
    net::BitStream stream;
    WriteDeltaToBitStream(stream, std::uint64_t{0x0123456789ABCDEFull}, std::uint64_t{1});
    WriteDeltaToBitStream(stream, std::uint32_t{0xDEADBEEF}, std::uint32_t{0});
    WriteDeltaToBitStream(stream, std::uint16_t{5}, std::uint16_t{5});
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 65u + 33u + 1u);
    EXPECT_EQ(ReadDeltaFromBitStream(stream, std::uint64_t{1}), 0x0123456789ABCDEFull);
    EXPECT_EQ(ReadDeltaFromBitStream(stream, std::uint32_t{0}), 0xDEADBEEFu);
    EXPECT_EQ(ReadDeltaFromBitStream(stream, std::uint16_t{5}), 5u);
    EXPECT_FALSE(stream.Failed());
}

TEST(DeltaBitStream, ShortStreamGivesTheReference) {
    net::BitStream empty;
    EXPECT_EQ(ReadDeltaFromBitStream(empty, std::uint32_t{9}), 9u);

    // A one bit whose value is cut short.
    net::BitStream full;
    WriteDeltaToBitStream(full, std::uint64_t{0xABCDEF}, std::uint64_t{0});
    net::BitStream cut = net::BitStream::ViewBits(full.GetData(), 20);
    EXPECT_EQ(ReadDeltaFromBitStream(cut, std::uint64_t{3}), 3u);
    EXPECT_TRUE(cut.Failed());
}

TEST(ItemRecordBits, RoundTripsAndDefaultsCostOneBitEach) {
    InventoryItem item;
    item.m_itemId = 0x1122334455ull;
    item.m_template = 6086;
    net::BitStream defaults;
    WriteItemRecordBits(defaults, item);
    EXPECT_EQ(defaults.GetNumberOfBitsUsed(), 64u + 32u + 4u);

    item.m_secondId = 42;
    item.m_count = 3;
    item.m_slot = 7;
    item.m_value = 99;
    net::BitStream stream;
    WriteItemRecordBits(stream, item);
    InventoryItem read;
    ASSERT_TRUE(ReadItemRecordBits(stream, read));
    EXPECT_EQ(read.m_itemId, item.m_itemId);
    EXPECT_EQ(read.m_template, 6086);
    EXPECT_EQ(read.m_secondId, 42u);
    EXPECT_EQ(read.m_count, 3u);
    EXPECT_EQ(read.m_slot, 7u);
    EXPECT_EQ(read.m_value, 99u);
}

TEST(ItemRecordBits, ShortStreamLeavesTheRecord) {
    InventoryItem item;
    item.m_itemId = 5;
    item.m_count = 12;
    net::BitStream stream;
    WriteItemRecordBits(stream, item);
    net::BitStream cut = net::BitStream::ViewBits(stream.GetData(), stream.GetNumberOfBitsUsed() - 3);
    InventoryItem read;
    read.m_count = 1;
    EXPECT_FALSE(ReadItemRecordBits(cut, read));
    EXPECT_EQ(read.m_count, 1u);
    EXPECT_EQ(read.m_itemId, 0u);
}
