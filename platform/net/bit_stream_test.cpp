#include "platform/net/bit_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A bool, then a text of the form "u32 count, bytes", as the game messages write them.
TEST(BitStream, StopEffectMessageBits) {
    net::BitStream stream;
    stream.Write(true);
    stream.Write(std::uint32_t{3});
    stream.WriteBytes("abc", 3);
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 57u);
    EXPECT_EQ(stream.Bytes(), (Bytes{0x81, 0x80, 0x00, 0x00, 0x30, 0xB1, 0x31, 0x80}));

    bool kill = false;
    std::uint32_t count = 0;
    char name[3] = {};
    ASSERT_TRUE(stream.Read(kill));
    ASSERT_TRUE(stream.Read(count));
    ASSERT_TRUE(stream.ReadBytes(name, 3));
    EXPECT_TRUE(kill);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(std::string(name, 3), "abc");
    EXPECT_EQ(stream.GetNumberOfUnreadBits(), 0u);
    EXPECT_FALSE(stream.Failed());
}

TEST(BitStream, ValuesAreLittleEndianBytesMostSignificantBitFirst) {
    net::BitStream stream;
    stream.Write(std::uint32_t{258});
    EXPECT_EQ(stream.Bytes(), (Bytes{0x02, 0x01, 0x00, 0x00}));

    net::BitStream bits;
    bits.Write1();
    bits.Write0();
    bits.Write1();
    EXPECT_EQ(bits.Bytes(), (Bytes{0xA0}));
    bits.Write(std::uint16_t{0x8001});
    // 101 then 00000001 10000000 -> 101 00000 | 001 10000 | 000 00000
    EXPECT_EQ(bits.Bytes(), (Bytes{0xA0, 0x30, 0x00}));
    EXPECT_EQ(bits.GetNumberOfBitsUsed(), 19u);
}

template <typename T>
void ExpectRoundTripAtEveryBitOffset(T value) {
    for (int lead = 0; lead < 8; ++lead) {
        net::BitStream stream;
        for (int i = 0; i < lead; ++i) stream.Write((i & 1) != 0);
        stream.Write(value);
        stream.Write1();
        EXPECT_EQ(stream.GetNumberOfBitsUsed(), static_cast<std::size_t>(lead) + sizeof(T) * 8 + 1);
        ASSERT_TRUE(stream.IgnoreBits(static_cast<std::size_t>(lead)));
        T back{};
        ASSERT_TRUE(stream.Read(back)) << lead;
        EXPECT_EQ(std::memcmp(&back, &value, sizeof(T)), 0) << lead;
        EXPECT_TRUE(stream.ReadBit());
        EXPECT_FALSE(stream.Failed());

        // The same through a view of exactly the written bytes.
        const Bytes bytes = stream.Bytes();
        net::BitStream view = net::BitStream::ViewBits(bytes.data(), stream.GetNumberOfBitsUsed());
        ASSERT_TRUE(view.IgnoreBits(static_cast<std::size_t>(lead)));
        T fromView{};
        ASSERT_TRUE(view.Read(fromView)) << lead;
        EXPECT_EQ(std::memcmp(&fromView, &value, sizeof(T)), 0) << lead;
        EXPECT_TRUE(view.ReadBit());
    }
}

TEST(BitStream, EveryWidthRoundTripsAtEveryBitOffset) {
    ExpectRoundTripAtEveryBitOffset(std::uint8_t{0xA5});
    ExpectRoundTripAtEveryBitOffset(std::int8_t{-2});
    ExpectRoundTripAtEveryBitOffset(std::uint16_t{0xBEEF});
    ExpectRoundTripAtEveryBitOffset(std::int16_t{-12345});
    ExpectRoundTripAtEveryBitOffset(std::uint32_t{0xDEADBEEF});
    ExpectRoundTripAtEveryBitOffset(std::int32_t{-7});
    ExpectRoundTripAtEveryBitOffset(std::uint64_t{0x0123456789ABCDEFull});
    ExpectRoundTripAtEveryBitOffset(std::int64_t{-0x0123456789ABCDEFll});
    ExpectRoundTripAtEveryBitOffset(1.5f);
    ExpectRoundTripAtEveryBitOffset(std::numeric_limits<float>::quiet_NaN());
}

TEST(BitStream, ShortReadsFailWithoutConsumingOrTouchingTheDestination) {
    net::BitStream stream;
    stream.Write1();
    stream.Write(std::uint16_t{0x1234});
    stream.Write0();  // 18 bits
    ASSERT_TRUE(stream.ReadBit());

    std::uint32_t wide = 0xCAFEF00D;
    EXPECT_FALSE(stream.Read(wide));
    EXPECT_EQ(wide, 0xCAFEF00Du);
    EXPECT_EQ(stream.GetReadOffset(), 1u);
    EXPECT_TRUE(stream.Failed());

    std::uint8_t block[3] = {7, 7, 7};
    EXPECT_FALSE(stream.ReadBytes(block, 3));
    EXPECT_EQ(block[0], 7);
    EXPECT_EQ(stream.GetReadOffset(), 1u);
    EXPECT_FALSE(stream.IgnoreBits(18));
    EXPECT_EQ(stream.GetReadOffset(), 1u);

    // The flag stays set through later good reads.
    std::uint16_t value = 0;
    ASSERT_TRUE(stream.Read(value));
    EXPECT_EQ(value, 0x1234);
    EXPECT_TRUE(stream.Failed());
    bool last = true;
    ASSERT_TRUE(stream.Read(last));
    EXPECT_FALSE(last);

    // At the end a single bit reads as 0 and a bool read fails untouched.
    EXPECT_FALSE(stream.ReadBit());
    bool untouched = true;
    EXPECT_FALSE(stream.Read(untouched));
    EXPECT_TRUE(untouched);
    EXPECT_EQ(stream.GetReadOffset(), 18u);

    stream.Reset();
    EXPECT_FALSE(stream.Failed());
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 0u);
}

TEST(BitStream, PositionsAlignAndSkip) {
    net::BitStream stream;
    stream.Write1();
    stream.AlignWriteToByteBoundary();
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 8u);
    stream.AlignWriteToByteBoundary();
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 8u);
    stream.Write(std::uint8_t{0x5A});
    stream.Write1();  // 17 bits

    EXPECT_TRUE(stream.ReadBit());
    stream.AlignReadToByteBoundary();
    EXPECT_EQ(stream.GetReadOffset(), 8u);
    EXPECT_EQ(stream.GetNumberOfUnreadBits(), 9u);
    std::uint8_t byte = 0;
    ASSERT_TRUE(stream.Read(byte));
    EXPECT_EQ(byte, 0x5A);
    EXPECT_TRUE(stream.ReadBit());
    stream.AlignReadToByteBoundary();  // never beyond the end
    EXPECT_EQ(stream.GetReadOffset(), 17u);

    stream.SetReadOffset(100);
    EXPECT_EQ(stream.GetReadOffset(), 17u);
    stream.ResetReadPointer();
    EXPECT_EQ(stream.GetReadOffset(), 0u);
    EXPECT_TRUE(stream.IgnoreBits(16));
    EXPECT_TRUE(stream.ReadBit());
    EXPECT_EQ(stream.GetNumberOfBytesUsed(), 3u);
}

// A section of variable length framed by its bit length: a 16-bit 0 at an
// aligned position S, the body, then the body's length written back at S.
TEST(BitStream, LengthWrittenBackAtAnEarlierPosition) {
    net::BitStream stream;
    stream.Write1();
    stream.AlignWriteToByteBoundary();
    const std::size_t start = stream.GetWriteOffset();
    stream.Write(std::uint16_t{0});
    stream.Write1();
    stream.Write(std::uint32_t{0xFFFFFFFF});
    stream.Write0();
    const std::size_t end = stream.GetWriteOffset();
    ASSERT_TRUE(stream.OverwriteU16At(start, static_cast<std::uint16_t>(end - start - 16)));
    EXPECT_EQ(stream.GetWriteOffset(), end);

    // The same through moving the write position back and forth.
    net::BitStream other;
    other.Write1();
    other.AlignWriteToByteBoundary();
    other.Write(std::uint16_t{0});
    other.Write1();
    other.Write(std::uint32_t{0xFFFFFFFF});
    other.Write0();
    other.SetWriteOffset(start);
    other.Write(static_cast<std::uint16_t>(end - start - 16));
    other.SetWriteOffset(end);
    EXPECT_EQ(other.Bytes(), stream.Bytes());

    stream.ReadBit();
    stream.AlignReadToByteBoundary();
    std::uint16_t length = 0;
    ASSERT_TRUE(stream.Read(length));
    EXPECT_EQ(length, 34);
    EXPECT_EQ(stream.GetNumberOfUnreadBits(), 34u);

    // An overwrite at an unaligned position keeps the neighbouring bits.
    net::BitStream ones;
    for (int i = 0; i < 32; ++i) ones.Write1();
    ASSERT_TRUE(ones.OverwriteU16At(3, 0));
    EXPECT_EQ(ones.Bytes(), (Bytes{0xE0, 0x00, 0x1F, 0xFF}));
    EXPECT_FALSE(ones.OverwriteU16At(17, 0));  // would reach past the bits written
    EXPECT_EQ(ones.Bytes(), (Bytes{0xE0, 0x00, 0x1F, 0xFF}));
}

TEST(BitStream, ViewReadsTheCallersBytesWithoutCopying) {
    const std::uint8_t bytes[] = {0x81, 0x80, 0x00, 0x00, 0x30, 0xB1, 0x31, 0x80};
    net::BitStream view = net::BitStream::View(bytes, sizeof bytes);
    EXPECT_EQ(view.GetData(), bytes);
    EXPECT_EQ(view.GetNumberOfBitsUsed(), 64u);
    EXPECT_TRUE(view.ReadBit());
    std::uint32_t count = 0;
    ASSERT_TRUE(view.Read(count));
    EXPECT_EQ(count, 3u);

    // Writing to a view works on a copy of its own.
    view.Write(std::uint8_t{0xFF});
    EXPECT_NE(view.GetData(), bytes);
    EXPECT_EQ(bytes[7], 0x80);
    EXPECT_EQ(view.GetNumberOfBitsUsed(), 72u);

    net::BitStream bits = net::BitStream::ViewBits(bytes, 57);
    EXPECT_EQ(bits.GetNumberOfUnreadBits(), 57u);
    EXPECT_EQ(bits.GetNumberOfBytesUsed(), 8u);
}

TEST(BitStream, CopiesTheUnreadRestIntoANewStream) {
    net::BitStream stream;
    stream.Write1();
    stream.Write0();
    stream.Write1();
    stream.Write(std::uint32_t{0x12345678});
    stream.Write1();
    ASSERT_TRUE(stream.IgnoreBits(3));

    net::BitStream rest = stream.CopyUnread();
    EXPECT_EQ(rest.GetNumberOfBitsUsed(), 33u);
    EXPECT_EQ(rest.GetReadOffset(), 0u);
    std::uint32_t value = 0;
    ASSERT_TRUE(rest.Read(value));
    EXPECT_EQ(value, 0x12345678u);
    EXPECT_TRUE(rest.ReadBit());
    EXPECT_EQ(stream.GetReadOffset(), 3u);  // the source is not moved

    net::BitStream joined;
    joined.Write0();
    joined.WriteStream(stream);
    EXPECT_EQ(joined.GetNumberOfBitsUsed(), 37u);
    joined.IgnoreBits(4);
    ASSERT_TRUE(joined.Read(value));
    EXPECT_EQ(value, 0x12345678u);

    net::BitStream copy = stream;
    EXPECT_EQ(copy.Bytes(), stream.Bytes());
    EXPECT_EQ(copy.GetReadOffset(), 3u);
    net::BitStream moved = std::move(copy);
    EXPECT_EQ(moved.Bytes(), stream.Bytes());
}

// A stream reused after Reset shows no trace of its earlier content: the
// padding behind the last bit, and bits uncovered by moving the write
// position forward, are zero.
TEST(BitStream, ReuseAfterResetLeavesNoOldBits) {
    net::BitStream stream;
    for (int i = 0; i < 4; ++i) stream.Write(std::uint32_t{0xFFFFFFFF});
    stream.Reset();
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 0u);
    stream.Write(true);
    stream.Write(std::uint32_t{3});
    stream.WriteBytes("abc", 3);
    EXPECT_EQ(stream.Bytes(), (Bytes{0x81, 0x80, 0x00, 0x00, 0x30, 0xB1, 0x31, 0x80}));

    stream.Reset();
    stream.Write1();
    stream.SetWriteOffset(20);
    EXPECT_EQ(stream.Bytes(), (Bytes{0x80, 0x00, 0x00}));
    stream.Reset();
    stream.Write0();
    stream.Write1();
    EXPECT_EQ(stream.Bytes(), (Bytes{0x40}));
}

TEST(BitStream, EmptyBlocksAndEmptyStreams) {
    net::BitStream stream;
    stream.WriteBytes("x", 0);
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 0u);
    EXPECT_TRUE(stream.ReadBytes(nullptr, 0));
    EXPECT_TRUE(stream.Bytes().empty());
    EXPECT_EQ(stream.CopyUnread().GetNumberOfBitsUsed(), 0u);
    EXPECT_FALSE(stream.Failed());
    net::BitStream view = net::BitStream::View(nullptr, 0);
    EXPECT_EQ(view.GetNumberOfUnreadBits(), 0u);
}

}  // namespace
