#include "BKR/Source/Storage/stream.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Orvo {
namespace {

TEST(StreamTest, ByteOrderFollowsTheSwapFlag) {
    unsigned char bytes[14] = {};
    Stream big(bytes, sizeof(bytes), true);
    big.WriteUInt16(0x0102).PutUInt32(0x03040506);
    EXPECT_EQ(big.WriteUInt64(0x0708090A0B0C0D0Eull), 8u);
    const unsigned char expected[14] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    EXPECT_EQ(0, std::memcmp(bytes, expected, sizeof(bytes)));

    Stream little(bytes, sizeof(bytes));
    std::uint16_t a = 0;
    std::uint32_t b = 0;
    std::uint64_t c = 0;
    EXPECT_EQ(little.ReadUInt16(a), 2u);
    EXPECT_EQ(little.ReadUInt32(b), 4u);
    EXPECT_EQ(little.ReadUInt64(c), 8u);
    EXPECT_EQ(a, 0x0201);
    EXPECT_EQ(b, 0x06050403u);
    EXPECT_EQ(c, 0x0E0D0C0B0A090807ull);
}

TEST(StreamTest, ValuesPastTheEndReadZeroAndWriteNothing) {
    unsigned char bytes[5] = {9, 9, 9, 9, 9};
    Stream s(bytes, sizeof(bytes));
    s.position = 2;
    std::uint32_t v = 7;
    EXPECT_EQ(s.ReadUInt32(v), 0u);
    EXPECT_EQ(v, 0u);
    EXPECT_EQ(s.position, 2u);
    std::uint64_t w = 7;
    EXPECT_EQ(s.ReadUInt64(w), 0u);
    EXPECT_EQ(w, 0u);
    EXPECT_EQ(s.WriteUInt32(0x01020304), 0u);
    EXPECT_EQ(s.position, 2u);
    EXPECT_EQ(bytes[2], 9);
    std::uint16_t h = 0;
    EXPECT_EQ(s.ReadUInt16(h), 2u);
    EXPECT_EQ(h, 0x0909);
    s.position = 0xFFFFFFFFu;  // a position near the top of the range cannot wrap the bound
    EXPECT_EQ(s.ReadUInt16(h), 0u);
}

}  // namespace
}  // namespace Orvo
