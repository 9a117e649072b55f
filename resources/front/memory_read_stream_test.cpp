// The engine stream over a file held in memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "resources/front/memory_read_stream.h"

namespace {

std::vector<std::uint8_t> CountingBytes(std::size_t n) {
    std::vector<std::uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(i + 1);
    return bytes;
}

TEST(MemoryReadStreamTest, AnEmptyBlockReadsNothing) {
    MemoryReadStream stream({});
    EXPECT_FALSE(stream.IsUsable());
    std::uint8_t out[4] = {};
    EXPECT_EQ(stream.Read(out, 4), 0u);
    EXPECT_EQ(stream.GetBuffer(), nullptr);
}

TEST(MemoryReadStreamTest, ReadsStopAtTheEnd) {
    MemoryReadStream stream(CountingBytes(16));
    stream.Seek(12, 0);
    std::uint8_t out[10] = {};
    EXPECT_EQ(stream.Read(out, 10), 4u);
    EXPECT_EQ(out[0], 13);
    EXPECT_EQ(stream.Position(), 16);
    EXPECT_EQ(stream.Read(out, 1), 0u);
}

TEST(MemoryReadStreamTest, SeeksOutsideTheDataReadNothing) {
    MemoryReadStream stream(CountingBytes(16));
    std::uint8_t out[4] = {};
    stream.Seek(100, 0);
    EXPECT_EQ(stream.Read(out, 4), 0u);
    stream.Seek(-200, 1);
    EXPECT_EQ(stream.Read(out, 4), 0u);
    stream.Seek(0, 0);
    stream.Seek(5, 2);  // an unknown mode changes nothing
    EXPECT_EQ(stream.Position(), 0);
    stream.Seek(2);  // the base's relative seek
    EXPECT_EQ(stream.Read(out, 1), 1u);
    EXPECT_EQ(out[0], 3);
}

TEST(MemoryReadStreamTest, WritesTransferNothingAndSwappingWorks) {
    MemoryReadStream stream(CountingBytes(4));
    const std::uint8_t in[2] = {9, 9};
    EXPECT_EQ(stream.Write(in, 2), 0u);
    stream.SetEndianSwap(true);
    std::uint32_t value = 0;
    const std::uint32_t size = 4;
    EXPECT_EQ(stream.BinaryRead(&value, 4, &size, 1), 4u);
    EXPECT_EQ(value, 0x01020304u);
}

}  // namespace
